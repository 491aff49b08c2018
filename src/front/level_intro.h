// The level intro screen: the title logo, the level's sign, and the hopper
// showing on four cubes how the level's cubes change.
#pragma once

#include <cstdint>

// The level intro screen of level index 0..8.
void level_intro(int16_t level, int16_t number_of_players, int16_t player);
// The block-letter PYRAHOP of the intro screen.
void draw_title_logo();
