// The title screen: its pattern schedule, the hand tuning keys, leaving with
// Esc, and the scroller strip.
#include "front/title_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "front/attract_cycle.h"
#include "gfx/art_data.h"
#include "gfx/backbuffer.h"
#include "scores_support.h"
#include "state/screens.h"
#include "state/sound_channels.h"

namespace {

using scores_test::run_headless;

struct Shape {
  int16_t step_a, step_b, count, mode, cell;
  bool operator==(const Shape&) const = default;
};

Shape shape_now() {
  const TitleFigure& f = title_animation.title_figure;
  return {f.step_a, f.step_b, f.count, f.mode, f.cell};
}

// Runs the screen with the script (Esc added at `end`) and records the
// figure's shape as it is at the given ticks.
std::map<uint64_t, Shape> shapes_at(std::string script, uint64_t end,
                                    std::initializer_list<uint64_t> ticks) {
  std::map<uint64_t, Shape> seen;
  script += std::to_string(end) + " press ESC\n";
  run_headless(
      script, [] { title_screen(); },
      [&](uint64_t t) {
        for (uint64_t w : ticks) {
          if (t == w) seen[t] = shape_now();
        }
      });
  return seen;
}

TEST(TitleScreen, PatternsChangeEvery240FramesAndRepeat) {
  auto seen = shapes_at("", 240 * 8, {239, 240, 480, 720, 960, 1200, 1440, 1680});
  EXPECT_EQ(seen[239], (Shape{1, 61, 16, 0, 0}));
  EXPECT_EQ(seen[240], (Shape{5, 5, 12, 0, 0}));
  EXPECT_EQ(seen[480], (Shape{1, 3, 90, 1, 22}));
  EXPECT_EQ(seen[720], (Shape{2, 1, 90, 1, 22}));
  EXPECT_EQ(seen[960], (Shape{2, 3, 90, 3, 26}));
  EXPECT_EQ(seen[1200], (Shape{31, 32, 16, 0, 26}));
  EXPECT_EQ(seen[1440], (Shape{59, 29, 16, 0, 26}));
  EXPECT_EQ(seen[1680], (Shape{5, 5, 12, 0, 26}));
}

TEST(TitleScreen, HandTuningKeys) {
  // A key acts in every frame it is the key pressed.
  auto seen = shapes_at(
      "10 press F5\n11 release F5\n20 press F5\n21 release F5\n"  // balls of cells 22, 24
      "30 press F5\n31 release F5\n40 press F5\n41 release F5\n"  // 26, then hoppers again
      "50 press F1\n140 release F1\n"                             // step A held up past 89
      "141 press F4\n221 release F4\n"                            // step B held down past 0
      "222 press F9\n227 release F9\n",                           // five more sprites
      239, {15, 25, 35, 45, 141, 238});
  EXPECT_EQ(seen[15], (Shape{1, 61, 16, 1, 22}));
  EXPECT_EQ(seen[25], (Shape{1, 61, 16, 2, 24}));
  EXPECT_EQ(seen[35], (Shape{1, 61, 16, 3, 26}));
  EXPECT_EQ(seen[45], (Shape{1, 61, 16, 0, 26}));
  EXPECT_EQ(seen[141], (Shape{89, 61, 16, 0, 26}));
  EXPECT_EQ(seen[238], (Shape{89, 0, 21, 0, 26}));
}

TEST(TitleScreen, EscLeavesWithEveryChannelSilent) {
  sound.channel_a.active = sound.channel_b.active = sound.channel_c.active = 1;
  EXPECT_EQ(run_headless("100 press F3\n150 press ESC\n", [] { title_screen(); }), 152u);
  EXPECT_EQ(sound.channel_a.active, 0);
  EXPECT_EQ(sound.channel_b.active, 0);
  EXPECT_EQ(sound.channel_c.active, 0);
}

TEST(TitleScreen, ScrollerStripAndText) {
  for (const char* p = scroller_text; *p; ++p) {
    ASSERT_GE(*p, 32) << p - scroller_text;
    ASSERT_LE(*p, 90) << p - scroller_text;
  }
  EXPECT_EQ(std::strlen(scroller_text), static_cast<size_t>(kScrollerLength));

  // A character enters at the right of the strip and, four frames on, stands
  // in the last eight shown columns; the whole strip is ORed into row 240.
  clear_strip();
  std::memset(backbuffer, 0, sizeof backbuffer);
  title_animation.scroller_index = 0;
  attract.clock = 0;
  for (int i = 0; i < 4; ++i) scroll_text_step();
  EXPECT_EQ(title_animation.scroller_index, 1);
  const uint8_t first = static_cast<uint8_t>(scroller_text[0] == ' ' ? 'W' : scroller_text[0]);
  clear_strip();
  put_strip_char(first);
  for (int i = 0; i < 8; ++i) shift_strip_left();
  std::memset(backbuffer + 57600, 0x01, 8 * 240);
  or_strip_into_picture(57600);
  bool any_ink = false;
  for (int r = 0; r < 8; ++r) {
    const uint8_t* glyph = art::font_bold + (first % 32) * 8 + (first / 32) * 2048 + 256 * r;
    for (int c = 0; c < 8; ++c) {
      EXPECT_EQ(title_animation.scroller_strip[248 * r + 232 + c], glyph[c]);
      EXPECT_EQ(backbuffer[57600 + 240 * r + 232 + c], glyph[c] | 0x01);
      any_ink = any_ink || glyph[c] != 0;
    }
    for (int c = 240; c < 248; ++c) EXPECT_EQ(title_animation.scroller_strip[248 * r + c], 0);
  }
  EXPECT_TRUE(any_ink);

  // After the last character the text starts again.
  title_animation.scroller_index = kScrollerLength - 1;
  attract.clock = 0;
  for (int i = 0; i < 4; ++i) scroll_text_step();
  EXPECT_EQ(title_animation.scroller_index, 0);
}

}  // namespace
