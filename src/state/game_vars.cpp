#include "state/game_vars.h"

#include <cstring>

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
