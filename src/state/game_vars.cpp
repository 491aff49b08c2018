/*
 * Moves a player's level-round, score, lives and next extra-life score between their record and
 * GameVars, and the disk table alongside. store_player_record also saves the disks, while
 * load_player_record leaves them to restore_player_disks.
 */
#include "state/game_vars.h"

#include <cstring>

void load_player_record(int16_t player) {
  // Player 2 uses players[1]; any other value, 0 included, uses players[0].
  const PlayerVars& p = players[player == 2 ? 1 : 0];
  game.level_round = p.level_round;
  game.score = p.score;
  game.lives = p.lives;
  game.next_life_score = p.next_life_score;
}

void store_player_record(int16_t player) {
  PlayerVars& p = players[player == 2 ? 1 : 0];
  p.score = game.score;
  p.level_round = game.level_round;
  p.next_life_score = game.next_life_score;
  p.lives = game.lives;
  save_player_disks(player);
}

void save_player_disks(int16_t player) {
  PlayerVars& p = players[player == 2 ? 1 : 0];
  std::memcpy(p.disks, game.disks, sizeof p.disks);
  p.disk_count = game.disk_count;
}

void restore_player_disks(int16_t player) {
  const PlayerVars& p = players[player == 2 ? 1 : 0];
  std::memcpy(game.disks, p.disks, sizeof game.disks);
  game.disk_count = p.disk_count;
}
