// Drawing into the BackBuffer: sprites with their clipping, the save slots,
// presentation, glyphs, text and number formats, and the palette.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/backbuffer.h"
#include "gfx/palette.h"
#include "gfx/sprites.h"
#include "gfx/text.h"
#include "platform/machine.h"

namespace {

// Fill value for the BackBuffer before each draw. No cell built below uses 7, so any byte that
// still reads 7 was left untouched.
constexpr uint8_t kSentinel = 7;

// A sprite sheet with cells whose every pixel says where it came from.
class SpriteFixture : public ::testing::Test {
 protected:
  // Builds a 57,344-byte sheet of seven bands of 8,192 bytes. Each band holds sixteen 16x16 cells:
  // 4,096 bytes of pixels, then 4,096 bytes of mask, 256 bytes to a row. That makes 112 cells, and
  // cells left unfilled stay all zero, mask included.
  void SetUp() override {
    sheet_.assign(57344, 0);
    // Cell 1: opaque, pixel = 100 + column.
    fill_cell(1, [](int, int c) { return std::pair<int, int>{100 + c, 255}; });
    // Cell 2: checkerboard mask, opaque pixels are colour 0 (opaque black).
    fill_cell(2, [](int r, int c) { return std::pair<int, int>{0, (r + c) % 2 ? 255 : 0}; });
    // Cell 3: transparent pixels carry non-zero bytes that must be ignored.
    fill_cell(3, [](int r, int c) {
      // Off-diagonal pixels carry 99 under a zero mask, so a draw that ignored the mask would show
      // 99.
      return std::pair<int, int>{r == c ? 50 : 99, r == c ? 255 : 0};
    });
    // Cell 112, the last one.
    fill_cell(112, [](int, int) { return std::pair<int, int>{33, 255}; });
    // The sheet is passed by pointer, so the vector has to stay alive while sprites are drawn;
    // TearDown hands back nullptr.
    use_sprite_sheet(sheet_.data());
    std::memset(backbuffer, kSentinel, sizeof backbuffer);
  }
  void TearDown() override { use_sprite_sheet(nullptr); }

  // f(r, c) returns the pixel and mask byte for row r, column c, and cell numbers start at 1. Cell
  // 112 gives j = 111, band 6, column block 240 and base 49,392. Its last mask byte then lands at
  // 49,392 + 3,855 + 4,096 = 57,343, the sheet's final byte.
  template <typename F>
  void fill_cell(int cell, F f) {
    int j = cell - 1;
    int base = (j % 16) * 16 + (j / 16) * 8192;
    for (int r = 0; r < 16; ++r) {
      for (int c = 0; c < 16; ++c) {
        auto [pixel, mask] = f(r, c);
        sheet_[static_cast<size_t>(base + 256 * r + c)] = static_cast<uint8_t>(pixel);
        sheet_[static_cast<size_t>(base + 256 * r + c + 4096)] = static_cast<uint8_t>(mask);
      }
    }
  }

  std::vector<uint8_t> sheet_;
};

// Which columns of cell 1 should reach the buffer for a draw at (x, y); its rows go to buffer rows
// y + 1 to y + 16.
struct ClipCase {
  int16_t x, y;
  int first_column;  // of the cell, drawn at screen column x - 16 + c
  int last_column;   // -1: nothing drawn
};

// Cell column c lands on screen column x - 16 + c. So x = 1 leaves only column 15, at screen
// column 0, and x = 255 only column 0, at screen column 239. (5, 0) puts columns 11 to 15 at
// screen columns 0 to 4. Cases with x of 0 or 256, or y of -1 or 256, expect no write at all.
TEST_F(SpriteFixture, DrawSpriteClipsAtEveryEdge) {
  const ClipCase cases[] = {
      {0, 100, 0, -1},  {256, 100, 0, -1}, {100, -1, 0, -1},  {100, 256, 0, -1},
      {1, 100, 15, 15}, {15, 100, 1, 15},  {16, 100, 0, 15},  {239, 100, 0, 15},
      {255, 100, 0, 0}, {100, 0, 0, 15},   {100, 255, 0, 15}, {5, 0, 11, 15},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE("x=" + std::to_string(k.x) + " y=" + std::to_string(k.y));
    std::memset(backbuffer, kSentinel, sizeof backbuffer);
    draw_sprite(k.x, k.y, 1);
    // The expected picture starts all sentinel, and only the clipped block is filled in, with 100
    // + c, the value cell 1 stores in column c.
    std::vector<uint8_t> expected(kBackBufferSize, kSentinel);
    for (int r = 0; r < 16 && k.last_column >= 0; ++r) {
      for (int c = k.first_column; c <= k.last_column; ++c) {
        const int col = k.x - 16 + c;
        // Guards the table itself: a case whose expected column fell outside 0 to 239 would build
        // a wrong expectation.
        ASSERT_GE(col, 0);
        ASSERT_LE(col, 239);
        expected[static_cast<size_t>(240 * (k.y + 1 + r) + col)] = static_cast<uint8_t>(100 + c);
      }
    }
    // Comparing the whole buffer also catches writes spilling past a clipped edge.
    EXPECT_EQ(0, std::memcmp(expected.data(), backbuffer, kBackBufferSize));
  }
}

// present shows buffer rows 17 to 256 as the 240 screen rows. A draw at y = 0 fills rows 1 to 16,
// all above that window. A draw at y = 255 fills rows 256 to 271, and only row 256, screen row
// 239, is shown.
TEST_F(SpriteFixture, RowsOutsideTheWindowStayOffScreen) {
  std::memset(backbuffer, 0, sizeof backbuffer);
  present();
  // Snapshot of the 57,600 visible bytes (240 x 240) after presenting a zero buffer.
  std::vector<uint8_t> before(platform::display().video, platform::display().video + 57600);
  draw_sprite(100, 0, 1);        // rows 1..16
  draw_sprite(100, 256 - 1, 1);  // rows 256..271: only row 256 shows
  present();
  const uint8_t* video = platform::display().video;
  for (int i = 0; i < 57600; ++i) {
    const int row = i / 240;
    // x = 100 puts cell columns 0 to 15 at screen columns 84 to 99.
    if (row == 239 && i % 240 >= 84 && i % 240 < 100) {
      EXPECT_EQ(video[i], 100 + (i % 240 - 84)) << i;
    } else {
      EXPECT_EQ(video[i], before[static_cast<size_t>(i)]) << i;
    }
  }
}

// Cell 2's opaque pixels are colour 0, so 0 gets written rather than treated as transparent; the
// mask alone decides.
TEST_F(SpriteFixture, MaskDecidesAndOpaqueBlackIsDrawn) {
  draw_sprite(50, 50, 2);
  // draw_offset gives the block's top-left byte, and row r, column c of the cell sits at +240 * r
  // + c.
  const uint16_t d = draw_offset(50, 50);
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      EXPECT_EQ(backbuffer[d + 240 * r + c], (r + c) % 2 ? 0 : kSentinel);
    }
  }
  std::memset(backbuffer, kSentinel, sizeof backbuffer);
  draw_sprite(50, 50, 3);  // only the diagonal is opaque
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) EXPECT_EQ(backbuffer[d + 240 * r + c], r == c ? 50 : kSentinel);
  }
}

// draw_sprite_behind writes a sprite pixel only where the buffer holds 0. The left half (0)
// therefore takes cell 1's colours, and the right half (9) keeps the scenery.
TEST_F(SpriteFixture, DrawBehindWritesOnlyOverColourZero) {
  std::memset(backbuffer, 0, sizeof backbuffer);
  const uint16_t d = draw_offset(80, 80);
  for (int r = 0; r < 16; ++r) {
    for (int c = 8; c < 16; ++c) backbuffer[d + 240 * r + c] = 9;  // right half is scenery
  }
  draw_sprite_behind(80, 80, 1);
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) EXPECT_EQ(backbuffer[d + 240 * r + c], c < 8 ? 100 + c : 9);
  }
  // Over a block that is entirely non-zero nothing changes; transparent
  // pixels leave a zero background at zero.
  std::memset(backbuffer, 4, sizeof backbuffer);
  // Every byte is 4, so no pixel qualifies.
  draw_sprite_behind(80, 80, 1);
  EXPECT_EQ(backbuffer[d], 4);
  // Cell 3 over zero: off-diagonal bytes of 99 under a zero mask must leave 0. The diagonal pixel
  // at row 1, column 1 (d + 241) takes 50.
  std::memset(backbuffer, 0, sizeof backbuffer);
  draw_sprite_behind(80, 80, 3);
  EXPECT_EQ(backbuffer[d + 1], 0);
  EXPECT_EQ(backbuffer[d + 241], 50);
}

// Uses slots from 1 to 40 and x values far off screen. The values 2000 and -300 give offsets that
// wrap within the 16-bit buffer index.
TEST_F(SpriteFixture, SaveAndRestoreGiveBackExactlyWhatWasThere) {
  const struct {
    int16_t x, y, slot;
  } cases[] = {{100, 100, 1}, {5, 50, 2}, {255, 255, 40}, {2000, 255, 17}, {-300, 10, 3}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y));
    // i * 31 + 7 gives neighbouring bytes different values, so restoring from a shifted place
    // would not match.
    for (int i = 0; i < kBackBufferSize; ++i) backbuffer[i] = static_cast<uint8_t>(i * 31 + 7);
    std::vector<uint8_t> before(backbuffer, backbuffer + kBackBufferSize);
    save_background(k.x, k.y, k.slot);
    draw_sprite(k.x, k.y, 1);
    draw_sprite(k.x, k.y, 112);
    // Scribble over the whole block, wrapping offsets included.
    uint16_t d = draw_offset(k.x, k.y);
    for (int r = 0; r < 16; ++r) {
      // The uint16_t cast wraps the index into 0 to 65,535, so offsets past the end come back to
      // the start.
      for (int c = 0; c < 16; ++c) backbuffer[static_cast<uint16_t>(d + 240 * r + c)] = 1;
    }
    restore_background(k.x, k.y, k.slot);
    // The restore must undo both sprites and the scribble, leaving every byte as it was.
    EXPECT_EQ(0, std::memcmp(before.data(), backbuffer, kBackBufferSize));
  }
}

// The save area is 640 bytes wide, and slot n takes the 16 columns starting at (n - 1) * 16. Slot
// 40 therefore sits at column 624 and slot 1 at column 0, while column 16 (slot 2) stays 0.
TEST_F(SpriteFixture, SlotsSitSideBySideInTheSaveArea) {
  std::memset(save_area, 0, sizeof save_area);
  std::memset(backbuffer, 0, sizeof backbuffer);
  draw_sprite(100, 100, 1);
  save_background(100, 100, 40);
  save_background(100, 100, 1);
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      EXPECT_EQ(save_area[640 * r + 624 + c], 100 + c);
      EXPECT_EQ(save_area[640 * r + c], 100 + c);
    }
    EXPECT_EQ(save_area[640 * r + 16], 0);
  }
}

// Rows 16 and 257 lie just outside the window and must not show; row 17 becomes screen row 0.
TEST(BackBuffer, PresentShowsRows17To256) {
  std::memset(backbuffer, 0, sizeof backbuffer);
  std::memset(backbuffer + 240 * 16, 2, 240);   // row 16, above the window
  std::memset(backbuffer + 240 * 17, 1, 240);   // row 17, the top screen row
  std::memset(backbuffer + 240 * 257, 3, 240);  // row 257, below the window
  present();
  const uint8_t* video = platform::display().video;
  for (int c = 0; c < 240; ++c) EXPECT_EQ(video[c], 1);
  for (int i = 240; i < 57600; ++i) ASSERT_EQ(video[i], 0) << i;
  // The copy wraps: its last 2,544 bytes come from the start of the buffer.
  backbuffer[0] = 42;
  // The copy starts at buffer offset 240 * 17 = 4,080. After 61,456 bytes it reaches 65,536 and
  // carries on from offset 0, so video byte 61,456 (64,000 - 2,544) shows backbuffer[0].
  present();
  EXPECT_EQ(video[64000 - 2544], 42);
}

TEST(BackBuffer, PresentRowClearAndPlot) {
  std::memset(backbuffer, 0, sizeof backbuffer);
  present();
  std::memset(backbuffer + 240 * 256, 5, 240);
  std::memset(backbuffer + 240 * 255, 6, 240);
  // present_row(o) copies one 240-byte row to video offset o from buffer offset o + 4,080. So 240
  // * 239 takes buffer row 256 (value 5), not row 255 (value 6).
  present_row(240 * 239);
  const uint8_t* video = platform::display().video;
  for (int i = 0; i < 57600; ++i) ASSERT_EQ(video[i], i >= 240 * 239 ? 5 : 0) << i;

  std::memset(backbuffer, 9, sizeof backbuffer);
  // clear_backbuffer zeroes the first 65,000 bytes and leaves the last 536 as they were.
  clear_backbuffer();
  for (int i = 0; i < 65000; ++i) ASSERT_EQ(backbuffer[i], 0);
  for (int i = 65000; i < 65536; ++i) ASSERT_EQ(backbuffer[i], 9);

  // Like sprites, plot_pixel writes to buffer row y + 1, so y = 16 is row 17, the top screen row.
  plot_pixel(10, 16, 77);
  EXPECT_EQ(backbuffer[240 * 17 + 10], 77);  // screen row 0
  plot_pixel(10, 0, 78);
  EXPECT_EQ(backbuffer[240 * 1 + 10], 78);  // off screen
  // Only the low byte of y counts: 0x1234 + 16 = 0x1244, whose low byte 0x44 gives row 0x45 = 0x34
  // + 17.
  plot_pixel(10, 0x1234 + 16, 79);          // y taken modulo 256
  EXPECT_EQ(backbuffer[240 * (0x34 + 17) + 10], 79);
}

// Fonts whose glyphs are known patterns.
class TextFixture : public ::testing::Test {
 protected:
  // Each font is five bands of 2,048 bytes, each band holding 32 glyphs of 8x8 with a 256-byte
  // row. That covers codes 0 to 159, and the frame test below draws codes from 160 on.
  void SetUp() override {
    bold_.assign(10240, 0);
    thin_.assign(10240, 0);
    // 'A' in the thin font: a cross of 255 with a 254 corner; space stays 0.
    set_glyph(thin_, 'A',
              [](int r, int c) { return r == 3 || c == 3 ? 255 : (r == 0 && c == 0 ? 254 : 0); });
    set_glyph(thin_, '.', [](int r, int c) { return r == 3 && c == 3 ? 255 : 0; });
    set_glyph(bold_, 'A', [](int, int) { return 255; });
    for (int d = 0; d < 10; ++d) {
      // Each digit's only mark is pixel (0, 0) = 10 + d, and '-' gets 9, so that one byte tells
      // which character was drawn.
      set_glyph(thin_, '0' + d, [d](int r, int c) { return r == 0 && c == 0 ? 10 + d : 0; });
    }
    set_glyph(thin_, '-', [](int r, int c) { return r == 0 && c == 0 ? 9 : 0; });
    use_fonts(bold_.data(), thin_.data());
    // select_font(1) picks the thin font; select_font(2) later picks the bold one.
    select_font(1);
    std::memset(backbuffer, kSentinel, sizeof backbuffer);
    // outline_colour is shared state, and OutlinedText sets it to 5, so each test starts again
    // from 0.
    outline_colour = 0;
  }
  void TearDown() override { use_fonts(nullptr, nullptr); }

  template <typename F>
  void set_glyph(std::vector<uint8_t>& font, int code, F f) {
    // 'A' (65) gives base 1 * 8 + 2 * 2,048 = 4,104.
    int base = (code % 32) * 8 + (code / 32) * 2048;
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c)
        font[static_cast<size_t>(base + 256 * r + c)] = static_cast<uint8_t>(f(r, c));
    }
  }
  // Reads row r, column c of the 8x8 cell drawn at (x, y), with the index wrapped to 16 bits.
  uint8_t at(int16_t x, int16_t y, int r, int c) const {
    return backbuffer[static_cast<uint16_t>(draw_offset(x, y) + 240 * r + c)];
  }

  std::vector<uint8_t> bold_, thin_;
};

// An opaque glyph writes the glyph byte AND the colour: 255 gives 0x0F, 254 gives 0x0E and 0 gives
// 0.
TEST_F(TextFixture, OpaqueAndTransparentGlyphs) {
  draw_glyph(40, 40, 'A', 0x0F);
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      const int g = r == 3 || c == 3 ? 255 : (r == 0 && c == 0 ? 254 : 0);
      EXPECT_EQ(at(40, 40, r, c), g & 0x0F);
    }
  }
  std::memset(backbuffer, 0xF0, sizeof backbuffer);
  // Transparent drawing skips 0 bytes and writes the colour for 255. For 254 it keeps bit 0 of the
  // background and takes the other bits from the colour, here 0x00 | 0x0E.
  draw_glyph_transparent(40, 40, 'A', 0x0F);
  EXPECT_EQ(at(40, 40, 3, 5), 0x0F);               // stroke
  EXPECT_EQ(at(40, 40, 1, 1), 0xF0);               // background kept
  EXPECT_EQ(at(40, 40, 0, 0), (0xF0 & 1) | 0x0E);  // 254 keeps bit 0 of the background
  // A space clears its cell when opaque and changes nothing when transparent.
  draw_glyph_transparent(80, 40, ' ', 255);
  EXPECT_EQ(at(80, 40, 4, 4), 0xF0);
  draw_glyph(80, 40, ' ', 255);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(at(80, 40, r, r), 0);
  // The selected font decides.
  select_font(2);
  // The bold 'A' is solid, so (1, 1), which is empty in the thin 'A', shows 200.
  draw_glyph(120, 40, 'A', 200);
  EXPECT_EQ(at(120, 40, 1, 1), 200);
}

// Unlike sprites, a glyph is not clipped: with x below 16 its first column would fall left of the
// screen, and the whole glyph is dropped.
TEST_F(TextFixture, GlyphsLeftOfTheScreenAreSkipped) {
  draw_glyph(15, 40, 'A', 255);
  draw_glyph_transparent(-100, 40, 'A', 255);
  for (int i = 0; i < kBackBufferSize; ++i) ASSERT_EQ(backbuffer[i], kSentinel);
  draw_glyph(16, 40, 'A', 255);
  // x = 16, y = 40 start at buffer row 41, column 0, and column 3 is on the cross.
  EXPECT_EQ(backbuffer[240 * 41 + 3], 255);  // starts at screen column 0
}

// Codes from 160 up lie past the five bands and draw a frame: 254 along row 7 and column 7, and 0
// elsewhere.
TEST_F(TextFixture, CodesBeyondTheFontDrawTheOpenFrame) {
  for (int code : {160, 200, 255}) {
    draw_glyph(40, 40, static_cast<int16_t>(code), 255);
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c) EXPECT_EQ(at(40, 40, r, c), (r == 7 || c == 7) ? 254 : 0);
    }
  }
}

TEST_F(TextFixture, StringsAdvanceAndWrap) {
  // Each character advances x by 8: 'A' at 40, '.' at 48 with only (3, 3) set, then 'A' at 56.
  draw_text("A.A", 40, 40, 255);
  EXPECT_EQ(at(40, 40, 3, 0), 255);
  EXPECT_EQ(at(48, 40, 3, 3), 255);
  EXPECT_EQ(at(48, 40, 3, 0), 0);
  EXPECT_EQ(at(56, 40, 3, 0), 255);
  // Past x = 320 the next character goes to x = 0 of the next line, where
  // the left-of-screen rule skips it; the one after lands at x = 8, also
  // skipped, and the third at x = 16.
  std::memset(backbuffer, kSentinel, sizeof backbuffer);
  draw_text("AAAA", 320, 40, 255);
  EXPECT_EQ(at(16, 48, 3, 0), 255);
  // 31 characters from cell (0, 5) put the 31st at cell (0, 6).
  std::memset(backbuffer, kSentinel, sizeof backbuffer);
  // Cursor cell (col, row) maps to x = 8 * col + 16, y = 8 * row + 16, and a line holds 30 cells.
  // Characters 1 to 30 therefore fill row 5, and the 31st wraps to (0, 6).
  set_text_cursor(0, 5);
  print_at_cursor("...............................", 255);
  EXPECT_EQ(cursor_col, 1);
  EXPECT_EQ(cursor_row, 6);
  EXPECT_EQ(at(16, 16 + 48, 3, 3), 255);
  // The 30th character, in cell 29 of row 5.
  EXPECT_EQ(at(16 + 8 * 29, 16 + 40, 3, 3), 255);
}

// Each stroke pixel of '.' gets colour 5 in its eight neighbours. The 3x3 block around (3, 3) is
// therefore 5 with 9 in the middle, and (1, 3), two rows up, stays 0.
TEST_F(TextFixture, OutlinedText) {
  std::memset(backbuffer, 0, sizeof backbuffer);
  outline_colour = 5;
  // draw_outlined_text takes cursor cells, so (4, 4) is pixel (48, 48), matching x and y.
  draw_outlined_text(".", 4, 4, 9);
  const int16_t x = 8 * 4 + 16, y = 8 * 4 + 16;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      EXPECT_EQ(at(x, y, 3 + dr, 3 + dc), dr == 0 && dc == 0 ? 9 : 5);
    }
  }
  EXPECT_EQ(at(x, y, 1, 3), 0);
  // Outline colour 0 on black looks like plain transparent text.
  std::vector<uint8_t> plain(kBackBufferSize, 0);
  std::memset(backbuffer, 0, sizeof backbuffer);
  draw_text_transparent("A.A", x, y, 9);
  std::memcpy(plain.data(), backbuffer, kBackBufferSize);
  std::memset(backbuffer, 0, sizeof backbuffer);
  outline_colour = 0;
  draw_outlined_text("A.A", 4, 4, 9);
  EXPECT_EQ(0, std::memcmp(plain.data(), backbuffer, kBackBufferSize));
  // The cursor forms advance the column by the length, without wrapping.
  set_text_cursor(28, 2);
  // 28 + 4 = 32 runs past the 30-cell line, yet the row stays 2.
  print_outlined_at_cursor("AAAA", 9);
  EXPECT_EQ(cursor_col, 32);
  print_outlined_char_at_cursor('A', 9);
  EXPECT_EQ(cursor_col, 33);
  EXPECT_EQ(cursor_row, 2);
}

TEST(NumberFormats, FieldsAndDigits) {
  // Room for the ten digits of 4,294,967,295 plus the terminator.
  char n[11];
  const struct {
    uint32_t value;
    const char* text;
  } numbers[] = {{0, "0"}, {7, "7"}, {12345, "12345"}, {4294967295u, "4294967295"}};
  for (const auto& k : numbers) {
    format_number(k.value, n);
    EXPECT_STREQ(n, k.text);
  }
  char two[3];
  const struct {
    int32_t value;
    const char* text;
  } twos[] = {{7, " 7"}, {123, "23"}, {0, " 0"}, {10, "10"}, {100, "00"}};
  for (const auto& k : twos) {
    // Keeps the last two digits and pads a single digit with a space: 123 gives "23", 100 gives
    // "00".
    format_two_digits(k.value, two);
    EXPECT_STREQ(two, k.text) << k.value;
  }
  char six[7];
  const struct {
    int32_t value;
    const char* text;
  } sixes[] = {{-45, "   -45"},    {1234567, "234567"}, {0, "     0"},  {-123456, "123456"},
               {-12345, "-12345"}, {999999, "999999"},  {-1, "    -1"}, {INT32_MIN, "483648"}};
  for (const auto& k : sixes) {
    // Right-aligns in six characters and keeps only the last six of a longer text. "-123456" gives
    // "123456", and INT32_MIN, "-2147483648", gives "483648".
    format_signed6(k.value, six);
    EXPECT_STREQ(six, k.text) << k.value;
  }
}

TEST_F(TextFixture, NumbersDrawThroughTheFont) {
  // "   -45" puts '-' in the fourth place, at x + 24; each reading is the glyph's (0, 0) byte.
  draw_signed6(-45, 40, 40, 255);
  EXPECT_EQ(at(40 + 8 * 3, 40, 0, 0), 9);   // '-'
  EXPECT_EQ(at(40 + 8 * 4, 40, 0, 0), 14);  // '4'
  EXPECT_EQ(at(40 + 8 * 5, 40, 0, 0), 15);  // '5'
  draw_number(4294967295u, 40, 60, 255);
  EXPECT_EQ(at(40, 60, 0, 0), 14);          // '4'
  EXPECT_EQ(at(40 + 8 * 9, 60, 0, 0), 15);  // '5'
}

TEST(Palette, GamePaletteAndTheDac) {
  // DAC components run from 0 to 63, six bits each.
  load_game_palette();
  const auto& dac = platform::display().dac;
  const struct {
    int index, r, g, b;
  } entries[] = {
      {0, 0, 0, 0},      {255, 63, 63, 63}, {31, 63, 63, 63}, {8, 21, 21, 21},  {16, 0, 0, 0},
      {1, 57, 20, 0},    {4, 63, 63, 31},   {12, 21, 41, 41}, {32, 35, 20, 29}, {38, 63, 38, 54},
      {40, 63, 0, 63},   {41, 14, 28, 24},  {42, 63, 31, 0},  {52, 0, 63, 63},  {64, 0, 24, 60},
      {68, 9, 43, 0},    {69, 55, 63, 31},  {80, 45, 45, 63}, {104, 0, 0, 28},  {176, 0, 0, 16},
      {238, 54, 63, 45}, {247, 11, 12, 16}, {248, 0, 0, 0},   {253, 42, 21, 0}, {254, 54, 63, 45},
  };
  for (const auto& e : entries) {
    EXPECT_EQ(dac[e.index][0], e.r) << e.index;
    EXPECT_EQ(dac[e.index][1], e.g) << e.index;
    EXPECT_EQ(dac[e.index][2], e.b) << e.index;
  }
  // Components above 63 reach the DAC, which keeps their low 6 bits.
  set_palette_entry(300, 70, 64, 63);
  EXPECT_EQ(dac[44][0], 6);
  EXPECT_EQ(dac[44][1], 0);
  EXPECT_EQ(dac[44][2], 63);
}

}  // namespace
