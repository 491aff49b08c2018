// The two 8 x 8 fonts (0 bold, 1 thin), glyph and string draws, the text
// cursor, outlined text and the number formats of the panels and menus.
#pragma once

#include <cstdint>

extern int16_t cursor_col;
extern int16_t cursor_row;
extern int16_t outline_colour;

// The fonts the draws read: the game's art unless a test supplies its own
// (10,240 bytes each in the same layout).
void use_fonts(const uint8_t* bold, const uint8_t* thin);

// Font 1 if n is 1, else font 0.
void select_font(int16_t n);
int16_t selected_font();
// The glyph bytes of a code in the selected font (an open frame for codes
// the fonts do not hold).
const uint8_t* glyph_row(uint8_t code, int row);

void draw_glyph(int16_t x, int16_t y, int16_t code, int16_t colour);
void draw_glyph_transparent(int16_t x, int16_t y, int16_t code, int16_t colour);
void draw_text(const char* text, int16_t x, int16_t y, int16_t colour);
void draw_text_transparent(const char* text, int16_t x, int16_t y, int16_t colour);

void set_text_cursor(int16_t col, int16_t row);
void print_at_cursor(const char* text, int16_t colour);
void draw_outlined_text(const char* text, int16_t col, int16_t row, int16_t colour);
void print_outlined_at_cursor(const char* text, int16_t colour);
void print_outlined_char_at_cursor(int16_t code, int16_t colour);

void draw_number(uint32_t value, int16_t x, int16_t y, int16_t colour);
void draw_two_digits(int32_t value, int16_t x, int16_t y, int16_t colour);
void draw_signed6(int32_t value, int16_t x, int16_t y, int16_t colour);
void print_signed6_at_cursor(int32_t value, int16_t colour);

// The text the number formats draw, for reuse and tests.
void format_number(uint32_t value, char out[11]);
void format_two_digits(int32_t value, char out[3]);
void format_signed6(int32_t value, char out[7]);
