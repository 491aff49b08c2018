// The four movement keys of each player, as scan codes, in the order
// right-up, right-down, left-up, left-down. Player 1's keys also act in demos.
#pragma once

#include <cstdint>

// The built-in keys K, M, A, Z of both players.
extern const int16_t default_player_keys[4];
