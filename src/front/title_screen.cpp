/*
 * Runs the title screen until ESC. Each frame draws a walking hopper, a figure of sprites on sine
 * and cosine paths, a mirrored reflection over water, moving stars, a text scroller and a row of
 * six sprites. It then shows the frame and clears the BackBuffer. The figure's state lives in
 * title_animation.title_figure together with angle_a and angle_b; function keys tune it every
 * frame, and every 240 frames the next row of figure_patterns replaces it. The scroller builds its
 * text in title_animation.scroller_strip, taking one glyph every four frames as counted by
 * attract.clock, and ORs the strip into the reflection rows.
 */
#include "front/title_screen.h"

#include <cstring>

#include "clock/frame_clock.h"
#include "front/attract_cycle.h"
#include "gfx/art_data.h"
#include "gfx/backbuffer.h"
#include "gfx/palette.h"
#include "gfx/sprites.h"
#include "input/keyboard.h"
#include "input/scan_codes.h"
#include "play/palette_effects.h"
#include "play/random.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/screens.h"
#include "state/sound_channels.h"

// 128 x sin and 128 x cos of 4-degree steps.
const int16_t title_sine[kTableAngles] = {
    0,    9,    18,   27,   35,   44,   52,   60,   68,   75,   82,   89,   95,   101,  106,
    111,  115,  119,  122,  124,  126,  127,  128,  128,  127,  126,  124,  122,  119,  115,
    111,  106,  101,  95,   89,   82,   75,   68,   60,   52,   44,   35,   27,   18,   9,
    0,    -9,   -18,  -27,  -35,  -44,  -52,  -60,  -68,  -75,  -82,  -89,  -95,  -101, -106,
    -111, -115, -119, -122, -124, -126, -127, -128, -128, -127, -126, -124, -122, -119, -115,
    -111, -106, -101, -95,  -89,  -82,  -75,  -68,  -60,  -52,  -44,  -35,  -27,  -18,  -9,
};

const int16_t title_cosine[kTableAngles] = {
    128,  128,  127,  125,  123,  120,  117,  113,  109,  104,  98,   92,   86,   79,   72,
    64,   56,   48,   40,   31,   22,   13,   4,    -4,   -13,  -22,  -31,  -40,  -48,  -56,
    -64,  -72,  -79,  -86,  -92,  -98,  -104, -109, -113, -117, -120, -123, -125, -127, -128,
    -128, -128, -127, -125, -123, -120, -117, -113, -109, -104, -98,  -92,  -86,  -79,  -72,
    -64,  -56,  -48,  -40,  -31,  -22,  -13,  -4,   4,    13,   22,   31,   40,   48,   56,
    64,   72,   79,   86,   92,   98,   104,  109,  113,  117,  120,  123,  125,  127,  128,
};

// Each row is read by next_pattern as step_a, step_b, count and mode. A row starting with 0 ends
// the list and is never loaded.
const int16_t figure_patterns[7][4] = {
    {5, 5, 12, 0},   {1, 3, 90, 1},   {2, 1, 90, 1}, {2, 3, 90, 3},
    {31, 32, 16, 0}, {59, 29, 16, 0}, {0, 0, 0, 0},
};

// Characters 32..90 only: the strip takes its glyphs from the bold font.
const char scroller_text[kScrollerLength + 1] =
    "                              WELCOME TO PYRAHOP, THE HOPPER ON THE PYRAMID OF TWENTY-EIGH"
    "T CUBES! HOP FROM CUBE TO CUBE AND TURN EVERY TOP TO THE TARGET COLOUR SHOWN AT THE TOP LE"
    "FT. SOME ROUNDS NEED TWO LANDINGS A CUBE, SOME TURN BACK WHEN YOU LAND AGAIN, SO WATCH THE"
    " SAMPLE AND PLAN YOUR ROUTE. RED BALLS BOUNCE DOWN THE PYRAMID - KEEP OUT OF THEIR WAY. ON"
    "E BALL HATCHES INTO THE SNAKE, AND THE SNAKE GOES WHERE YOU WENT. LURE IT TO THE EDGE, HOP"
    " ONTO A SPINNING DISK AND WATCH IT FOLLOW YOU INTO THE DEEP... CATCH THE GREEN BALL AND EV"
    "ERYTHING STANDS STILL FOR A WHILE. THE LITTLE GREEN CREATURES TURN YOUR CUBES BACK, SO CAT"
    "CH THEM QUICKLY. THE SIDE WALKERS CROSS THE PYRAMID FROM ITS BOTTOM CORNERS - THEY DO NOT "
    "PLAY FAIR. EXTRA LIVES COME AT 8000 POINTS AND EVERY 18000 POINTS AFTER THAT. A CLEARED RO"
    "UND PAYS A BONUS, AND EVERY DISK STILL WAITING BESIDE THE PYRAMID ADDS 50 MORE. NINE LEVEL"
    "S OF FOUR ROUNDS WAIT FOR YOU, AND THE LAST LEVEL NEVER ENDS. TWO PLAYERS TAKE TURNS, EACH"
    " WITH THEIR OWN PYRAMID, LIVES AND DISKS. KEYS: K UP-RIGHT, M DOWN-RIGHT, A UP-LEFT, Z DOW"
    "N-LEFT - OR SET YOUR OWN IN THE CONTROLS MENU. A JOYSTICK OR GAMEPAD WORKS TOO: CALIBRATE "
    "IT ONCE AND THE HOPPER IS YOURS. P PAUSES, Q SILENCES THE SOUND, ESC ENDS THE GAME. MAKE I"
    "T INTO THE TOP 23 AND THE NOSER ELITE WILL KNOW YOUR NAME - THREE LETTERS, NINETY-NINE SEC"
    "ONDS! IN THIS SCREEN: F1 TO F4 BEND THE FIGURE, F5 CHANGES ITS PARTS, F6 AND F7 TURN IT, F"
    "9 ADDS ONE MORE. CODE, PICTURES AND NOISES BY THE PYRAHOP TEAM - EVERY PIXEL AND EVERY BEE"
    "P MADE BY HAND. HELLO TO EVERYONE WHO EVER FELL OFF A PYRAMID AT TWO IN THE MORNING. PRESS"
    " ESC TO GO BACK TO THE MENU... THE TEXT STARTS AGAIN IN A MOMENT.                         "
    "       ";
static_assert(sizeof scroller_text == kScrollerLength + 1, "the message is 1,717 characters");

namespace {

constexpr int16_t kPatternFrames = 240;
constexpr uint16_t kScrollerOffset = 57600;  // BackBuffer row 240, inside the reflection

// Ball cells of figure modes 1..3: 22, 24, 26.
int16_t mode_cell(int16_t mode) {
  return static_cast<int16_t>(20 + 2 * mode);
}

// Angles index the 90-entry tables. While both inputs stay in 0..89, one subtraction is enough: 80
// + 15 = 95 wraps to 5.
int16_t wrap_angle(int16_t a) {
  return a > 89 ? static_cast<int16_t>(a - 90) : a;
}

void set_title_palette() {
  // 16..31: the game's first sixteen colours at half strength, for the reflection.
  for (int i = 0; i < 16; ++i) {
    auto half = [&](int k) {
      return static_cast<int16_t>(GamePalette[static_cast<size_t>(3 * i + k)] / 2);
    };
    set_palette_entry(static_cast<int16_t>(16 + i), half(0), half(1), half(2));
  }
  // The water, darkest at the top.
  for (int16_t i = 128; i <= 175; ++i) set_palette_entry(i, 0, 0, static_cast<int16_t>(i & 63));
  // The star greys.
  set_palette_entry(16, 0, 0, 0);
  set_palette_entry(17, 12, 12, 12);
  set_palette_entry(18, 24, 24, 24);
  set_palette_entry(19, 36, 36, 36);
  set_palette_entry(127, 30, 30, 30);
  set_level_colours();
}

void draw_figure(const TitleFigure& f) {
  int16_t a = title_animation.angle_a;
  int16_t b = title_animation.angle_b;
  for (int16_t i = 0; i < f.count; ++i) {
    // Sprite i sits at angle_a + i × step_a (wrapped). x is 120 + 100 × sin / 128 and y is 120 +
    // 60 × cos / 128; angle 0 gives (120, 180).
    const auto sx = static_cast<int16_t>(((title_sine[a] * 100) >> 7) + 120);
    const auto sy = static_cast<int16_t>(((title_cosine[b] * 60) >> 7) + 120);
    // Hoppers face outward.
    const int16_t cell = f.mode != 0 ? f.cell : (sx > 120 ? 15 : 13);
    draw_sprite(sx, sy, cell);
    a = wrap_angle(static_cast<int16_t>(a + f.step_a));
    b = wrap_angle(static_cast<int16_t>(b + f.step_b));
  }
}

// BackBuffer rows 207, 203, ... 19 mirrored into rows 208..255, squashed four
// to one: the halved colours over blue water.
void draw_reflection() {
  for (int r = 0; r < 48; ++r) {
    uint8_t* dst = backbuffer + kRowBytes * (208 + r);
    const uint8_t* src = backbuffer + kRowBytes * (207 - 4 * r);
    for (int c = 0; c < kRowBytes; ++c) {
      const uint8_t v = src[c];
      // A colour v in 0..15 becomes v + 16, its half-strength copy. An empty pixel takes water
      // colour 128 + r, so water rows darken toward the top of the reflection.
      dst[c] = v != 0 ? static_cast<uint8_t>(v + 16) : static_cast<uint8_t>(128 + r);
    }
  }
}

// Function keys tune the figure; a held key repeats every frame.
void hand_tuning(TitleFigure& f) {
  switch (game.frame_key) {
    case kScanF9:
      // No upper bound: a bigger figure only makes the frame slower.
      f.count = static_cast<int16_t>(f.count + 1);
      break;
    case kScanF5:
      f.mode = static_cast<int16_t>(f.mode + 1);
      // The mode cycles 0, 1, 2, 3, 0. Mode 0 leaves f.cell as it was, but draw_figure picks a
      // hopper facing instead.
      if (f.mode > 3) f.mode = 0;
      if (f.mode != 0) f.cell = mode_cell(f.mode);
      break;
    case kScanF1:
      f.step_a = static_cast<int16_t>(f.step_a + 1);
      break;
    case kScanF2:
      f.step_a = static_cast<int16_t>(f.step_a - 1);
      break;
    case kScanF3:
      f.step_b = static_cast<int16_t>(f.step_b + 1);
      break;
    case kScanF4:
      f.step_b = static_cast<int16_t>(f.step_b - 1);
      break;
    case kScanF6:
      title_animation.angle_a = static_cast<int16_t>(title_animation.angle_a + 1);
      if (title_animation.angle_a > 89) title_animation.angle_a = 0;
      break;
    case kScanF7:
      title_animation.angle_b = static_cast<int16_t>(title_animation.angle_b + 1);
      if (title_animation.angle_b > 89) title_animation.angle_b = 0;
      break;
    default:
      break;
  }
  // Keeping both steps within 0..89 is what lets wrap_angle's single subtraction stay inside the
  // tables.
  if (f.step_a < 0) f.step_a = 0;
  if (f.step_a > 89) f.step_a = 89;
  if (f.step_b < 0) f.step_b = 0;
  if (f.step_b > 89) f.step_b = 89;
}

// Zeroes both angles, loads row pattern_index, and maps a mode outside 1..3 to 0. It then advances
// the index, going back to 0 when the next row starts with 0, so rows 0..5 repeat in turn.
void next_pattern(TitleFigure& f, int16_t& pattern_index) {
  title_animation.angle_a = 0;
  title_animation.angle_b = 0;
  const int16_t* p = figure_patterns[pattern_index];
  f.step_a = p[0];
  f.step_b = p[1];
  f.count = p[2];
  f.mode = (p[3] >= 1 && p[3] <= 3) ? p[3] : 0;
  if (f.mode != 0) f.cell = mode_cell(f.mode);
  pattern_index = static_cast<int16_t>(pattern_index + 1);
  if (figure_patterns[pattern_index][0] == 0) pattern_index = 0;
}

}  // namespace

void init_stars() {
  for (int16_t& x : title_animation.star_x) {
    // The & 255 gives 0..255, and values 241..255 fold down to 1..15, so every star starts in
    // columns 0..240.
    x = static_cast<int16_t>(draw_random() & 255);
    if (x > 240) x = static_cast<int16_t>(x - 240);
  }
}

void draw_stars() {
  for (int16_t i = 0; i < kStars; ++i) {
    // Faster rows are brighter; colour 16 is black.
    plot_pixel(title_animation.star_x[i], i, static_cast<int16_t>(16 + (i & 3)));
    // Star i lives on row i and moves left 1 + (i & 3) pixels a frame. It wraps by adding 240 once
    // it goes below 0.
    title_animation.star_x[i] = static_cast<int16_t>(title_animation.star_x[i] - (1 + (i & 3)));
    if (title_animation.star_x[i] < 0)
      title_animation.star_x[i] = static_cast<int16_t>(title_animation.star_x[i] + 240);
  }
}

void advance_figure_angles() {
  // From 89 the figure goes on at 1.
  title_animation.angle_a = static_cast<int16_t>(title_animation.angle_a + 1);
  if (title_animation.angle_a > 89)
    title_animation.angle_a = static_cast<int16_t>(title_animation.angle_a - 89);
  title_animation.angle_b = static_cast<int16_t>(title_animation.angle_b + 1);
  if (title_animation.angle_b > 89)
    title_animation.angle_b = static_cast<int16_t>(title_animation.angle_b - 89);
}

void clear_strip() {
  std::memset(title_animation.scroller_strip, 0, sizeof title_animation.scroller_strip);
}

// Copies one 8-byte glyph row into each strip row at column 240. The font is laid out as 32 glyphs
// of 8 bytes in each 256-byte row, with 2048 bytes per band of 32 codes, so code 65 starts at 1 ×
// 8 + 2 × 2048 = 4104.
void put_strip_char(uint8_t code) {
  // The bold font holds codes 0..159; anything else enters as a gap.
  for (int r = 0; r < kStripRows; ++r) {
    uint8_t* dst = title_animation.scroller_strip + kStripWidth * r + 240;
    if (code >= 160) {
      std::memset(dst, 0, 8);
      continue;
    }
    std::memcpy(dst, art::font_bold + (code % 32) * 8 + (code / 32) * 2048 + 256 * r, 8);
  }
}

void shift_strip_left() {
  // Moving the whole buffer by one byte shifts every row left, but also carries each row's first
  // byte into the end of the row above. The loop below zeroes those last bytes.
  std::memmove(title_animation.scroller_strip, title_animation.scroller_strip + 1,
               sizeof title_animation.scroller_strip - 1);
  for (int r = 0; r < kStripRows; ++r)
    title_animation.scroller_strip[kStripWidth * r + kStripWidth - 1] = 0;
}

void or_strip_into_picture(uint16_t offset) {
  for (int r = 0; r < kStripRows; ++r) {
    const uint8_t* src = title_animation.scroller_strip + kStripWidth * r;
    const auto row = static_cast<uint16_t>(offset + kRowBytes * r);
    // OR adds the strip's bits to the reflection pixels already there, so the text takes colours
    // mixed with the water.
    for (int c = 0; c < kRowBytes; ++c) bb_at(static_cast<uint16_t>(row + c)) |= src[c];
  }
}

void scroll_text_step() {
  // A character enters every 4 frames and the line moves 2 pixels a frame.
  if (attract.clock == 0)
    put_strip_char(static_cast<uint8_t>(scroller_text[title_animation.scroller_index]));
  attract.clock = static_cast<int16_t>(attract.clock + 1);
  if (attract.clock == 4) {
    attract.clock = 0;
    title_animation.scroller_index = static_cast<int16_t>(title_animation.scroller_index + 1);
    // Returns to the start at the terminating NUL, so the 1,717 characters loop forever.
    if (scroller_text[title_animation.scroller_index] == '\0') title_animation.scroller_index = 0;
  }
  or_strip_into_picture(kScrollerOffset);
  shift_strip_left();
  // Two shifts a frame over four frames move the strip 8 pixels, one glyph width, so each new
  // character lands next to the last.
  shift_strip_left();
}

void title_screen() {
  title_animation.scroller_index = 0;
  attract.clock = 0;
  title_animation.angle_a = 1;
  title_animation.angle_b = 61;
  game.level_round = 0;
  title_animation.walker_animation = 0;
  TitleFigure& figure = title_animation.title_figure;
  // Every visit starts from a default figure, and the pattern timer and index start at 0.
  figure = TitleFigure{};
  int16_t walker_x = 1;
  int16_t walker_dx = 1;
  int16_t pattern_timer = 0;
  int16_t pattern_index = 0;

  init_stars();
  clear_backbuffer();
  present();
  load_game_palette();
  clear_strip();
  set_title_palette();

  do {
    game.frame_key = pressed_key();
    // pressed_key only decides whether a key is down; frame_key then takes the byte read from the
    // keyboard port, and that byte is what ESC and the tuning keys are matched against.
    if (game.frame_key != 0) game.frame_key = keyboard_data_port();

    draw_sprite(static_cast<int16_t>(walker_x - walker_dx), 24,
                static_cast<int16_t>(9 + title_animation.walker_animation / 4));
    draw_sprite(walker_x, 16, walker_dx > 0 ? 15 : 13);
    draw_figure(figure);
    draw_reflection();
    draw_stars();
    scroll_text_step();
    for (int16_t i = 0; i < 6; ++i) {
      draw_sprite(static_cast<int16_t>(16 + 16 * i), 16, static_cast<int16_t>(101 + i));
    }

    // The rider leaves the screen and comes back the other way.
    walker_x = static_cast<int16_t>(walker_x + walker_dx);
    title_animation.walker_animation =
        static_cast<int16_t>((title_animation.walker_animation + 1) & 15);
    if (walker_x > 288 || walker_x < -32) walker_dx = static_cast<int16_t>(-walker_dx);

    wait_retrace();
    present();
    // Clearing after presenting means every frame is drawn from an empty buffer; the reflection
    // mirrors only what this frame drew above it.
    clear_backbuffer();
    advance_figure_angles();
    // Tuning runs after the frame is shown, so a change appears on the next frame. Because
    // frame_key is read again each frame, a held key repeats.
    hand_tuning(figure);

    pattern_timer = static_cast<int16_t>(pattern_timer + 1);
    // After 240 frames the next pattern replaces whatever the tuning keys had set.
    if (pattern_timer == kPatternFrames) {
      pattern_timer = 0;
      next_pattern(figure, pattern_index);
    }
  } while (game.frame_key != kScanEsc);

  // Whatever was still playing stops with the screen.
  sound.channel_a.active = 0;
  sound.channel_b.active = 0;
  sound.channel_c.active = 0;
}
