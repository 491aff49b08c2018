/*
 * Runs the front-end menus on a ScriptedMachine that replays timed key presses and releases, then
 * checks the option and game globals the menus leave. The fixture clears the shared front state
 * before and after every test, and the table-driven tests clear it again for each case because the
 * menus read and write those globals directly. The cases cover how each option wraps, keys that do
 * nothing without a sound card or a joystick, the key that ends the main menu, its limit on
 * unrecognised strokes, the timing of the picture reveal and the clamping of the brighten helper.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "controls_fixture.h"
#include "front/attract_cycle.h"
#include "front/main_menu.h"
#include "front/menu_screen.h"
#include "front/options_menus.h"
#include "gfx/backbuffer.h"
#include "input/joystick.h"
#include "input/scan_codes.h"
#include "platform/machine.h"
#include "state/options.h"
#include "state/screens.h"
#include "state/sound_channels.h"

namespace {

using controls_test::reset_front_state;
using controls_test::ScriptedMachine;
using controls_test::strokes;

class Menus : public ::testing::Test {
 protected:
  // Resetting in both SetUp and TearDown keeps one test's option values from leaking into the next
  // test.
  void SetUp() override { reset_front_state(); }
  void TearDown() override { reset_front_state(); }
};

// F1 steps lives and wraps from 5 to 1, so three presses from 3 give 4, 5, then 1. F2 steps the
// start level-round, and 35 goes to 1, not 0. F3 toggles the mute unless sound.sound_off is set.
TEST_F(Menus, GameOptionsCycleAndWrap) {
  const struct {
    const char* what;
    int16_t lives, level_round, muted, no_card;
    std::initializer_list<const char*> keys;
    int16_t want_lives, want_level_round, want_muted;
  } cases[] = {
      {"lives 5 wraps to 1", 5, 0, 0, 0, {"F1", "ESC"}, 1, 0, 0},
      {"lives 3 to 5 to 1", 3, 0, 0, 0, {"F1", "F1", "F1", "F4"}, 1, 0, 0},
      {"level-round 35 (9/4) goes to 1 (1/2)", 3, 35, 0, 0, {"F2", "ESC"}, 3, 1, 0},
      {"level-round counts up", 3, 0, 0, 0, {"F2", "F2", "F2", "F2", "F2", "ESC"}, 3, 5, 0},
      {"sound off", 3, 0, 0, 0, {"F3", "ESC"}, 3, 0, 1},
      {"sound back on", 3, 0, 1, 0, {"F3", "F3", "F3", "ESC"}, 3, 0, 0},
      {"no sound card: F3 does nothing", 3, 0, 0, 1, {"F3", "F3", "ESC"}, 3, 0, 0},
      {"other keys do nothing", 2, 7, 0, 0, {"A", "F5", "ENTER", "F4"}, 2, 7, 0},
  };
  for (const auto& c : cases) {
    // The menu works on the globals, so each case starts from cleared state before its own
    // starting values go in.
    reset_front_state();
    options.lives_option = c.lives;
    options.start_level_round = c.level_round;
    game.sound_muted = c.muted;
    sound.sound_off = c.no_card;
    ScriptedMachine machine(strokes(c.keys, 100, 20));
    game_options_menu();
    EXPECT_EQ(options.lives_option, c.want_lives) << c.what;
    EXPECT_EQ(options.start_level_round, c.want_level_round) << c.what;
    EXPECT_EQ(game.sound_muted, c.want_muted) << c.what;
  }
}

// Each case sets whether a joystick is present, the joystick-off flag and the sensitivity, replays
// its keys and checks the flag and sensitivity after controls_options_menu returns.
TEST_F(Menus, ControlsOptionsNeedACalibratedJoystick) {
  const struct {
    const char* what;
    int16_t present, off, sensitivity;
    std::initializer_list<const char*> keys;
    int16_t want_off, want_sensitivity;
  } cases[] = {
      {"sensitivity 9 wraps to 3", 1, 0, 9, {"F5", "ESC"}, 0, 3},
      {"sensitivity counts up", 1, 0, 5, {"F5", "F5", "F6"}, 0, 7},
      {"joystick on", 1, 1, 5, {"F4", "ESC"}, 0, 5},
      {"joystick on and off again", 1, 1, 5, {"F4", "F4", "ESC"}, 1, 5},
      {"no joystick: F4 and F5 do nothing", 0, 1, 5, {"F4", "F5", "F5", "ESC"}, 1, 5},
  };
  for (const auto& c : cases) {
    reset_front_state();
    options.joystick_present = c.present;
    game.joystick_off = c.off;
    options.joystick_sensitivity = c.sensitivity;
    ScriptedMachine machine(strokes(c.keys, 100, 20));
    controls_options_menu();
    EXPECT_EQ(game.joystick_off, c.want_off) << c.what;
    EXPECT_EQ(options.joystick_sensitivity, c.want_sensitivity) << c.what;
  }
}

// main_menu leaves the scan code of the key that ended it in game.frame_key: 1 for Esc, 64 for F6.
// A, ENTER and F7 are passed over.
TEST_F(Menus, MainMenuLeavesWithTheKeyThatEndedIt) {
  const struct {
    const char* what;
    std::string script;
    int32_t want_key;
  } cases[] = {
      {"Esc", strokes({"ESC"}, 100), 1},
      {"F6", strokes({"F6"}, 100), 64},
      {"unknown keys first", strokes({"A", "ENTER", "F7", "ESC"}, 100), 1},
  };
  for (const auto& c : cases) {
    reset_front_state();
    // A nonzero clock shows that leaving the main menu sets attract.clock back to 0.
    attract.clock = 77;
    ScriptedMachine machine(c.script);
    main_menu();
    EXPECT_EQ(game.frame_key, c.want_key) << c.what;
    EXPECT_EQ(attract.clock, 0) << c.what;
  }
}

TEST_F(Menus, LeavingASubmenuReturnsToTheMainMenu) {
  // Esc leaves the controls options and the game options, not the main menu:
  // the F1 in the game options after the controls options still counts.
  ScriptedMachine machine(strokes({"F3", "ESC", "F4", "F1", "ESC", "ESC"}, 100, 100));
  main_menu();
  EXPECT_EQ(options.lives_option, 4);
  EXPECT_EQ(game.frame_key, kScanEsc);
}

TEST_F(Menus, MainMenuGivesUpAfter3600UnrecognisedStrokes) {
  // Builds n presses of A five ticks apart from tick 100, each held two ticks, with an optional
  // Esc five ticks after the last.
  auto many = [](int n, bool esc_after) {
    std::string script;
    uint64_t t = 100;
    for (int i = 0; i < n; ++i, t += 5) {
      script += std::to_string(t) + " press A\n" + std::to_string(t + 2) + " release A\n";
    }
    if (esc_after) script += strokes({"ESC"}, t + 5);
    return script;
  };
  {
    // 3600 are still borne: the Esc after them leaves.
    reset_front_state();
    ScriptedMachine machine(many(3600, true));
    main_menu();
    EXPECT_EQ(game.frame_key, kScanEsc);
  }
  {
    reset_front_state();
    // One stroke more than the limit, with no Esc, makes the menu return on its own with frame_key
    // 0.
    ScriptedMachine machine(many(3601, false));
    main_menu();
    EXPECT_EQ(game.frame_key, 0);
  }
}

// Whether screen rows 150..191 (the last menu lines, above the panel's
// lower edge) show what the BackBuffer holds.
bool lower_rows_shown() {
  const platform::Display& d = platform::display();
  // Rows are 240 bytes wide, so this compares 42 rows starting at row 150 of video memory with the
  // same rows of the BackBuffer's visible part.
  return std::memcmp(d.video + 150 * 240, backbuffer + kVisibleOffset + 150 * 240, 42 * 240) == 0;
}

TEST_F(Menus, RevealTakes62FramesAndAKeyCutsItShort) {
  {
    ScriptedMachine machine("");
    // Filling the BackBuffer with 9 and video memory with 0 means the comparison passes only once
    // the rows have been copied.
    std::memset(backbuffer, 9, sizeof backbuffer);
    std::memset(platform::display().video, 0, platform::kVideoMemorySize);
    const uint64_t before = platform::tick_count();
    reveal_picture();
    EXPECT_EQ(platform::tick_count() - before, 62u);
    EXPECT_TRUE(lower_rows_shown());
  }
  {
    // The stick of rows is half way when F4 goes down; the rest shows at
    // once, and the release of F4 is taken as the choice (the game options,
    // where F1 adds a life).
    reset_front_state();
    // Each flag starts at the opposite of the expected value, so the test fails if the hook never
    // samples that tick.
    bool shown_at_35 = true;
    bool shown_at_42 = false;
    ScriptedMachine machine("40 press F4\n150 release F4\n" +
                            strokes({"F1", "ESC", "ESC"}, 300, 100));
    // The hook samples the screen at tick 35, before F4 goes down at tick 40, and at tick 42, just
    // after it.
    machine.backend().on_tick = [&](uint64_t tick) {
      if (tick == 35) shown_at_35 = lower_rows_shown();
      if (tick == 42) shown_at_42 = lower_rows_shown();
    };
    main_menu();
    EXPECT_FALSE(shown_at_35);
    EXPECT_TRUE(shown_at_42);
    EXPECT_EQ(options.lives_option, 4);
  }
}

// brighten_rect(32, 56, 176, 136, 12) adds 12 to screen columns 32..207 of screen rows 56..191. A
// value of 60 goes to 72 and is clamped to 63, while 10 becomes 22. The bytes just left of, above,
// right of and below the rectangle stay 0.
TEST_F(Menus, BrightenStopsAt63AndStaysInItsRectangle) {
  std::memset(backbuffer, 0, sizeof backbuffer);
  // BackBuffer row y + 16: one row above screen row y.
  const int top = (56 + 16) * 240 + 32;
  backbuffer[top] = 60;
  backbuffer[top + 1] = 10;
  brighten_rect(32, 56, 176, 136, 12);
  EXPECT_EQ(backbuffer[top], 63);
  EXPECT_EQ(backbuffer[top + 1], 22);
  EXPECT_EQ(backbuffer[top - 1], 0);
  EXPECT_EQ(backbuffer[top - 240], 0);
  EXPECT_EQ(backbuffer[top + 175], 12);
  EXPECT_EQ(backbuffer[top + 176], 0);
  EXPECT_EQ(backbuffer[top + 135 * 240], 12);
  EXPECT_EQ(backbuffer[top + 136 * 240], 0);
}

}  // namespace
