/*
 * Draws 8 x 8 glyphs from the selected font into the BackBuffer at draw_offset positions, and
 * builds strings, cursor printing, outlined text and number formats on top of those glyph draws.
 * Fonts are chosen through file-scope pointers that use_fonts and select_font set, so a later
 * use_fonts keeps the current font number. The cursor calls work in character cells of 8 pixels,
 * offset by 16, and share cursor_col, cursor_row and outline_colour with their callers. The number
 * formats write into caller buffers that the draw calls then pass to draw_text or print_at_cursor.
 */
#include "gfx/text.h"

#include "gfx/art_data.h"
#include "gfx/backbuffer.h"

int16_t cursor_col = 0;
int16_t cursor_row = 0;
int16_t outline_colour = 0;

namespace {

const uint8_t* bold_font = art::font_bold;
const uint8_t* thin_font = art::font_thin;
const uint8_t* current_font = art::font_thin;
// Remembered apart from the pointer so use_fonts can reselect the same number after swapping the
// fonts.
int16_t current_font_number = 1;

// Mended: codes 160..255 are not in the fonts (they can come from a damaged file);
// they show the open frame instead of reading past the font. Laid out with the
// font's row stride so glyph_row can treat it alike.
constexpr int kFontStride = 256;
struct OpenFrame {
  uint8_t rows[8][kFontStride];
};
constexpr OpenFrame make_open_frame() {
  OpenFrame f{};
  for (int r = 0; r < 8; ++r) {
    // Only the bottom row and right column are set, to 254; every other byte is 0.
    for (int c = 0; c < 8; ++c) f.rows[r][c] = (r == 7 || c == 7) ? 254 : 0;
  }
  return f;
}
constexpr OpenFrame kOpenFrame = make_open_frame();

const uint8_t* glyph_start(uint8_t code) {
  if (code >= 160) return &kOpenFrame.rows[0][0];
  // A font is 5 bands of 32 glyphs, each band 8 rows of 256 bytes; code 65 starts at 1 * 8 + 2 *
  // 2048 = 4104.
  return current_font + (code % 32) * 8 + (code / 32) * 2048;
}

}  // namespace

void use_fonts(const uint8_t* bold, const uint8_t* thin) {
  bold_font = bold ? bold : art::font_bold;
  thin_font = thin ? thin : art::font_thin;
  select_font(current_font_number);
}

void select_font(int16_t n) {
  current_font_number = n == 1 ? 1 : 0;
  current_font = n == 1 ? thin_font : bold_font;
}

int16_t selected_font() {
  return current_font_number;
}

const uint8_t* glyph_row(uint8_t code, int row) {
  return glyph_start(code) + kFontStride * row;
}

void draw_glyph(int16_t x, int16_t y, int16_t code, int16_t colour) {
  // Kept on purpose: a glyph left of the screen is skipped, not clipped.
  if (x < 16) return;
  uint16_t d = draw_offset(x, y);
  const uint8_t* g = glyph_start(static_cast<uint8_t>(code));
  const uint8_t col = static_cast<uint8_t>(colour);
  for (int r = 0; r < 8; ++r) {
    // Opaque: the glyph byte masks the colour, so wherever the glyph byte is 0 the cell is cleared
    // to 0.
    for (int c = 0; c < 8; ++c) backbuffer[static_cast<uint16_t>(d + c)] = g[c] & col;
    g += kFontStride;
    d = static_cast<uint16_t>(d + kRowBytes);
  }
}

void draw_glyph_transparent(int16_t x, int16_t y, int16_t code, int16_t colour) {
  // Kept on purpose: a glyph left of the screen is skipped, not clipped.
  if (x < 16) return;
  uint16_t d = draw_offset(x, y);
  const uint8_t* g = glyph_start(static_cast<uint8_t>(code));
  const uint8_t col = static_cast<uint8_t>(colour);
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      uint8_t& dst = backbuffer[static_cast<uint16_t>(d + c)];
      // Transparent: bits set in the glyph take the colour's bits and the rest keep the
      // destination, so a glyph byte of 0 leaves the pixel as it was.
      dst = static_cast<uint8_t>((g[c] & col) | (dst & ~g[c]));
    }
    g += kFontStride;
    d = static_cast<uint16_t>(d + kRowBytes);
  }
}

namespace {

template <typename Draw>
void draw_string(const char* text, int16_t x, int16_t y, int16_t colour, Draw draw) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    draw(x, y, static_cast<int16_t>(*p), colour);
    x = static_cast<int16_t>(x + 8);
    // Kept on purpose: the next line only past x = 320, well off the screen.
    if (x > 320) {
      // The wrapped line starts at x 0 and 8, which the glyph draws skip, so its first two
      // characters are not drawn.
      x = 0;
      y = static_cast<int16_t>(y + 8);
    }
  }
}

}  // namespace

void draw_text(const char* text, int16_t x, int16_t y, int16_t colour) {
  draw_string(text, x, y, colour, draw_glyph);
}

void draw_text_transparent(const char* text, int16_t x, int16_t y, int16_t colour) {
  draw_string(text, x, y, colour, draw_glyph_transparent);
}

void set_text_cursor(int16_t col, int16_t row) {
  cursor_col = col;
  cursor_row = row;
}

void print_at_cursor(const char* text, int16_t colour) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    draw_glyph(static_cast<int16_t>(8 * cursor_col + 16), static_cast<int16_t>(8 * cursor_row + 16),
               static_cast<int16_t>(*p), colour);
    cursor_col = static_cast<int16_t>(cursor_col + 1);
    if (cursor_col >= 30) {
      cursor_col = 0;
      cursor_row = static_cast<int16_t>(cursor_row + 1);
    }
  }
}

namespace {

// The eight outline offsets, in drawing order, then the text itself.
constexpr int8_t kOutline[8][2] = {{0, 1},  {0, -1},  {-1, 0}, {1, 0},
                                   {-1, 1}, {-1, -1}, {1, 1},  {1, -1}};

template <typename Draw>
void draw_outlined(int16_t col, int16_t row, int16_t colour, Draw draw) {
  const int16_t x = static_cast<int16_t>(8 * col + 16);
  const int16_t y = static_cast<int16_t>(8 * row + 16);
  for (const auto& o : kOutline) {
    // Eight copies one pixel off in outline_colour form the outline; the text in its own colour
    // goes on top last, so it covers their middles.
    draw(static_cast<int16_t>(x + o[0]), static_cast<int16_t>(y + o[1]), outline_colour);
  }
  draw(x, y, colour);
}

int16_t string_length(const char* text) {
  int16_t n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace

void draw_outlined_text(const char* text, int16_t col, int16_t row, int16_t colour) {
  draw_outlined(col, row, colour,
                [text](int16_t x, int16_t y, int16_t c) { draw_text_transparent(text, x, y, c); });
}

void print_outlined_at_cursor(const char* text, int16_t colour) {
  draw_outlined_text(text, cursor_col, cursor_row, colour);
  // Kept on purpose: the cursor moves on without wrapping.
  cursor_col = static_cast<int16_t>(cursor_col + string_length(text));
}

void print_outlined_char_at_cursor(int16_t code, int16_t colour) {
  draw_outlined(cursor_col, cursor_row, colour,
                [code](int16_t x, int16_t y, int16_t c) { draw_glyph_transparent(x, y, code, c); });
  // Kept on purpose: the cursor moves on without wrapping.
  cursor_col = static_cast<int16_t>(cursor_col + 1);
}

void format_number(uint32_t value, char out[11]) {
  // Digits are written from the right end of a ten-character field and only the used tail is
  // copied, so 305 gives "305" and 0 gives "0"; ten places hold any uint32_t.
  char field[11] = "0000000000";
  int pos = 9;
  do {
    field[pos--] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && pos >= 0);
  int n = 0;
  for (int i = pos + 1; i <= 9; ++i) out[n++] = field[i];
  out[n] = '\0';
}

void format_two_digits(int32_t value, char out[3]) {
  // Only two places: 7 gives " 7", and 123 stops after writing 3 and 2, giving "23". A negative
  // value is cast to unsigned, so -1 gives "95".
  char field[7] = "      ";
  uint32_t v = static_cast<uint32_t>(value);
  int pos = 1;
  do {
    field[pos--] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0 && pos >= 0);
  out[0] = field[0];
  out[1] = field[1];
  out[2] = '\0';
}

void format_signed6(int32_t value, char out[7]) {
  char field[7] = "      ";
  const bool negative = value < 0;
  // Negated in unsigned arithmetic so the most negative value does not overflow.
  uint32_t v = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  int pos = 5;
  do {
    field[pos--] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0 && pos >= 0);
  // The minus goes just left of the digits, so -42 gives "   -42"; a six-digit negative leaves no
  // room and loses its sign.
  if (negative && pos >= 0) field[pos] = '-';
  // Copies all seven bytes, the field's terminating zero included, so the result is always six
  // characters.
  for (int i = 0; i < 7; ++i) out[i] = field[i];
}

void draw_number(uint32_t value, int16_t x, int16_t y, int16_t colour) {
  char text[11];
  format_number(value, text);
  draw_text(text, x, y, colour);
}

void draw_two_digits(int32_t value, int16_t x, int16_t y, int16_t colour) {
  char text[3];
  format_two_digits(value, text);
  draw_text(text, x, y, colour);
}

void draw_signed6(int32_t value, int16_t x, int16_t y, int16_t colour) {
  char text[7];
  format_signed6(value, text);
  draw_text(text, x, y, colour);
}

void print_signed6_at_cursor(int32_t value, int16_t colour) {
  char text[7];
  format_signed6(value, text);
  // Goes through the cursor, so unlike draw_signed6 it wraps after column 29 and moves the cursor
  // six cells.
  print_at_cursor(text, colour);
}
