// Shared set-up of the enemy tests: fresh game state on a built board, sound
// off, and a way to choose what the next random draw returns.
#pragma once

#include <cstdint>

#include "play/actors.h"
#include "play/board.h"
#include "play/random.h"
#include "program/game_state_reset.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

inline void start_enemy_test(int16_t level_round) {
  reset_game_state();
  sound.sound_off = 1;
  game.level_round = level_round;
  build_board(players[0].board, level_round);
  game.current_map = players[0].board;
  seed_random(2145);
}

// Makes the next draw_random() return v (the word at the index is XORed with
// its partner 103 ahead or 147 behind).
inline void force_next_draw(uint16_t v) {
  const int i = random_index;
  const int j = i < 147 ? i + 103 : i - 147;
  random_table[i] = static_cast<uint16_t>(v ^ random_table[j]);
}

inline char map_cell(int16_t column, int16_t row) {
  return game.current_map[row * 15 + column];
}
