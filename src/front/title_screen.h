// The title screen after the about pages: drifting stars, a figure of sprites
// on sine and cosine curves, a hopper riding a disk beside the logo, a blue
// reflection of it all and a scrolling message through the reflection.
#pragma once

#include <cstdint>

inline constexpr int kStars = 200;
inline constexpr int kTableAngles = 90;  // 4 degrees apart
inline constexpr int kStripRows = 8;
inline constexpr int kStripWidth = 248;  // 240 shown, 8 for the next character
inline constexpr int kScrollerLength = 1717;

extern const int16_t title_sine[kTableAngles];
extern const int16_t title_cosine[kTableAngles];
// Step A, step B, figure count, figure mode; ended by an entry of zeros.
extern const int16_t figure_patterns[7][4];
extern const char scroller_text[kScrollerLength + 1];

extern int16_t star_x[kStars];
extern int16_t angle_a;
extern int16_t angle_b;
extern int16_t walker_animation;
extern int16_t scroller_index;
extern uint8_t scroller_strip[kStripRows * kStripWidth];

// The figure's shape: how far the angles advance from sprite to sprite, how
// many sprites, hoppers (mode 0) or balls of one cell (modes 1..3).
struct TitleFigure {
  int16_t step_a = 1;
  int16_t step_b = 61;
  int16_t count = 16;
  int16_t mode = 0;
  int16_t cell = 0;
};
extern TitleFigure title_figure;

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
