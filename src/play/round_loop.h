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

// The pieces of a frame, exposed for the game flow and tests.
void show_level_and_round();
void cheat_step();
