/*
 * Checks the palette effects by reading the headless display's DAC entries after each step or
 * frame. Every fixture test first resets the game state and loads the game palette, so each starts
 * from the same entries.
 */
#include "play/palette_effects.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gfx/palette.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "program/game_state_reset.h"
#include "state/game_vars.h"

namespace {

// Copies the three 6-bit components of DAC entry i.
std::array<int, 3> entry(int i) {
  const auto& d = platform::display().dac[i];
  return {d[0], d[1], d[2]};
}

class PaletteEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    load_game_palette();
  }
};

TEST(PercentToDac, TruncatesOnTheSixBitScale) {
  // The percentages are scaled to 0..63 and truncated: 54 × 63 / 100 = 34.02 gives 34, and 1 gives
  // 0.63, which becomes 0.
  const int cases[][2] = {{100, 63}, {54, 34}, {50, 31}, {10, 6}, {0, 0}, {1, 0}};
  for (const auto& c : cases) EXPECT_EQ(percent_to_dac(static_cast<int16_t>(c[0])), c[1]) << c[0];
}

TEST_F(PaletteEffects, LevelColoursGoToTheirEntries) {
  game.level_round = 1;
  set_level_colours();
  EXPECT_EQ(entry(8), (std::array<int, 3>{27, 10, 0}));   // 43, 16, 0
  EXPECT_EQ(entry(4), (std::array<int, 3>{63, 63, 34}));  // 100, 100, 54: the target colour
  EXPECT_EQ(entry(40), (std::array<int, 3>{50, 50, 0}));  // 80, 80, 0
}

// Starting from 63, each step takes two off, showing 61, 59 … 1 in 31 steps. A last step shows 0,
// for 32 in all, with red equal to green and blue 0 throughout.
TEST_F(PaletteEffects, DiskFlashFadesYellowToBlackIn32Steps) {
  game.disk_flash = 63;
  std::vector<int> seen;
  while (game.disk_flash != 0) {
    disk_flash_step();
    const auto e = entry(0);
    EXPECT_EQ(e[0], e[1]);
    EXPECT_EQ(e[2], 0);
    seen.push_back(e[0]);
  }
  ASSERT_EQ(seen.size(), 32u);
  EXPECT_EQ(seen.front(), 61);
  EXPECT_EQ(seen[30], 1);
  EXPECT_EQ(seen.back(), 0);
}

TEST_F(PaletteEffects, FreezeFlashPulsesThenFadesAndEnds) {
  struct Case {
    int16_t timer;
    std::array<int, 3> colour;
    int16_t active_after;
  } cases[] = {
      {249, {57, 28, 0}, 1}, {192, {0, 0, 0}, 1}, {63, {63, 31, 0}, 1},
      {62, {62, 0, 0}, 1},   {1, {1, 0, 0}, 1},   {0, {0, 0, 0}, 0},
  };
  // From timer 62 down, red equals the timer and green is 0. Timer 0 turns entry 0 black and
  // clears freeze_active.
  for (const Case& c : cases) {
    game.freeze_active = 1;
    game.freeze_timer = c.timer;
    freeze_flash_step();
    EXPECT_EQ(entry(0), c.colour) << c.timer;
    EXPECT_EQ(game.freeze_active, c.active_after) << c.timer;
  }
}

TEST_F(PaletteEffects, ColourCycleStepsEveryFifthFrameAndLeaves39Alone) {
  effects.cycle_timer = 0;
  effects.cycle_phase = 0;
  const auto before39 = entry(39);
  const auto before32 = entry(32);
  // The first four calls only count, so entry 32 is unchanged until the fifth call moves the
  // phase.
  for (int i = 0; i < 4; ++i) colour_cycle_step();
  EXPECT_EQ(entry(32), before32);
  colour_cycle_step();
  EXPECT_EQ(entry(38), (std::array<int, 3>{63, 38, 54}));  // phase 0 ends in C
  EXPECT_EQ(entry(32), (std::array<int, 3>{28, 16, 23}));  // and starts with A
  EXPECT_EQ(effects.cycle_phase, 1);
  // The 25 further calls complete 30 calls in all, which brings the phase back to 0. That is six
  // phases of five frames each.
  for (int i = 0; i < 25; ++i) colour_cycle_step();
  EXPECT_EQ(effects.cycle_phase, 0);  // 30 frames a cycle
  EXPECT_EQ(entry(39), before39);
}

TEST_F(PaletteEffects, ClearedFlashRunsThroughTheTopColours) {
  // A backend of its own gives the on_tick hook, which records entry 4 once per frame. It is
  // removed again afterwards so later tests do not use it.
  platform::HeadlessBackend backend({}, 1000);
  platform::install_backend(&backend);
  game.level_round = 0;
  set_level_colours();
  std::vector<std::array<int, 3>> shown;
  backend.on_tick = [&](uint64_t) { shown.push_back(entry(4)); };
  cleared_flash();
  platform::install_backend(nullptr);
  ASSERT_EQ(shown.size(), 175u);  // 125 frames of flash, 50 of wait
  const std::array<int, 3> top1{0, 31, 63}, top0{50, 50, 0}, top2{31, 6, 0};
  EXPECT_EQ(shown[0], top0);  // the first two frames keep the target colour
  EXPECT_EQ(shown[1], top0);
  EXPECT_EQ(shown[2], top1);
  EXPECT_EQ(shown[6], top0);
  EXPECT_EQ(shown[10], top2);
  EXPECT_EQ(shown[14], top1);
  EXPECT_EQ(shown[124], top1);  // 31 changes, the last at frame 123 back to colour 2
  EXPECT_EQ(shown[125], top0);  // level colours back
  EXPECT_EQ(entry(10), top2);
}

}  // namespace
