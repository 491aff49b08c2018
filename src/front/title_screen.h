// The title screen after the about pages: drifting stars, a figure of sprites
// on sine and cosine curves, a hopper riding a disk beside the logo, a blue
// reflection of it all and a scrolling message through the reflection.
#pragma once

#include <cstdint>

#include "state/screens.h"

inline constexpr int kTableAngles = 90;  // 4 degrees apart
inline constexpr int kScrollerLength = 1717;

extern const int16_t title_sine[kTableAngles];
extern const int16_t title_cosine[kTableAngles];
// Step A, step B, figure count, figure mode; ended by an entry of zeros.
extern const int16_t figure_patterns[7][4];
extern const char scroller_text[kScrollerLength + 1];

// Runs until Esc; all three sound channels are silent afterwards.
void title_screen();

void init_stars();
void draw_stars();
void advance_figure_angles();
void scroll_text_step();
void clear_strip();
void put_strip_char(uint8_t code);
void shift_strip_left();
void or_strip_into_picture(uint16_t offset);
