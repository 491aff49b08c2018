// The look the menu and about screens share: the title picture in grey as
// backdrop, a brightened panel behind the text, and a top-to-bottom reveal.
#pragma once

#include <cstdint>

// Palette entries 0..63 := (i, i, i).
void grey_ramp_palette();
// The top 240 rows of the title picture into the visible BackBuffer, each
// grey level divided by 4 to fit the ramp.
void menu_backdrop();
// Adds `amount` to a rectangle of the BackBuffer, stopping at 63. It starts
// at BackBuffer row y + 16, column x: one row above screen row y.
void brighten_rect(uint16_t x, uint16_t y, uint16_t width, uint16_t height, uint16_t amount);
// Shows the BackBuffer row by row from the top, four rows a frame; a key
// pressed meanwhile shows the rest at once. frame_key := the key held on entry.
void reveal_picture();
