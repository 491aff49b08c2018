// One round of one player: the start of the round, the frame loop that draws,
// presents, erases, moves and tests everything in a fixed order, and the end
// of the round with its RoundOutcome in game.round_outcome.
#pragma once

#include <cstdint>

// The hidden key sequence that turns the cheat mode on.
extern const int16_t cheat_keys[7];

// GameVars are loaded for the player (1 or 2), current_map points at their
// board, their disks are restored and the hopper is placed.
void play_round(int16_t player, int16_t number_of_players, int16_t previous_outcome);
// Its three parts. The start draws the board, the panel and the turn banner;
// one frame draws, shows, tests, erases and moves everything in a fixed order
// and returns false when the round ended inside it (game.round_outcome says
// how); the end follows a cleared board or Esc.
void start_round(int16_t player, int16_t number_of_players, int16_t previous_outcome);
bool round_frame(int16_t player);
void end_round();

// The pieces of a frame, exposed for the game flow and tests.
void show_level_and_round();
void cheat_step();
