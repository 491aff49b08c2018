#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "frame/game_vars.h"
#include "input/keyboard.h"
#include "platform/headless/headless_backend.h"
#include "play/actors.h"
#include "play/collisions.h"
#include "play/demo.h"
#include "play/snake.h"
#include "sound/channels.h"

namespace {

class Demo : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_vars();
    reset_enemies();
    std::memset(key_down, 0, sizeof key_down);
    last_scan = previous_scan = 0;
    sound_off = 1;
    contact_code = 0;
    backend_ = new platform::HeadlessBackend({}, 20000);
    platform::install_backend(backend_);
    install_keyboard();
  }
  void TearDown() override {
    remove_keyboard();
    platform::install_backend(nullptr);
    delete backend_;
    std::memset(key_down, 0, sizeof key_down);
    last_scan = previous_scan = 0;
  }
  platform::HeadlessBackend* backend_ = nullptr;
};

TEST_F(Demo, CompletedDemosTakeTheScriptsInTurnAndPlayAlike) {
  // The course, frame by frame: first red ball, snake and hopper.
  std::vector<int> course[3];
  for (int run = 0; run < 3; ++run) {
    const int16_t script = game.demo_script;
    // The hopper's frame divider runs on from round to round; from the same
    // phase the same script plays out the same way.
    game.move_divider = 0;
    backend_->on_tick = [&](uint64_t) {
      if (game.demo_mode)
        course[run].push_back(((red_balls[0].x * 256 + red_balls[0].y) * 256 + snake_x) * 256 + game.hopper_x);
    };
    play_demo();
    EXPECT_EQ(game.demo_mode, 0);
    EXPECT_EQ(game.demo_script, 1 - script) << "run " << run;
    EXPECT_GT(game.demo_step, 0);
  }
  ASSERT_GT(course[0].size(), 300u);
  EXPECT_EQ(course[2], course[0]);  // script 0 again
  EXPECT_NE(course[1], course[0]);
}

TEST_F(Demo, EnterReleasedStopsItAndKeepsTheScript) {
  backend_->on_tick = [](uint64_t tick) {
    if (tick == 200) platform::deliver_key_byte(28);
    if (tick == 205) platform::deliver_key_byte(28 | 0x80);
  };
  play_demo();
  EXPECT_EQ(game.round_outcome, kOutcomeDemoStopped);
  EXPECT_EQ(game.demo_script, 0);
  EXPECT_EQ(channel_a.active + channel_b.active + channel_c.active, 0);
}

}  // namespace
