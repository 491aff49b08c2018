// The demo round: where its two scripts take the hopper, that it plays the
// same every time, and how Enter and Esc stop it.
#include "play/demo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "attract_support.h"
#include "play/collisions.h"
#include "play/snake.h"
#include "play/walkers.h"
#include "program/game_state_reset.h"
#include "state/enemies.h"
#include "state/sound_channels.h"

namespace {

using attract_test::AttractMachine;

using Demo = AttractMachine;

// What a demo round showed, tick by tick.
struct Course {
  std::vector<std::string> frames;
  int ride_step = -1;  // demo_step when the hopper boarded a disk
  int ride_x = 0, ride_y = 0;
  bool ended = false;  // play_demo returned before the frame limit
};

std::string snapshot() {
  // Built with += throughout: GCC 12 warns falsely about "text" + string.
  std::string s;
  auto add = [&s](int64_t v, char after) {
    s += std::to_string(v);
    s += after;
  };
  add(game.hopper_x, ',');
  add(game.hopper_y, ',');
  add(game.hopper_state, ',');
  add(game.hopper_sprite, ' ');
  s += 's';
  add(snake.snake_x, ',');
  add(snake.snake_y, ',');
  add(snake.snake_state, ' ');
  for (const Actor* a : {&enemies.red_balls[0], &enemies.red_balls[1], &enemies.red_balls[2],
                         &enemies.green_ball, &enemies.creature, &enemies.walkers[0],
                         &enemies.walkers[1], &enemies.walkers[2], &enemies.walkers[3]}) {
    add(a->x, ',');
    add(a->y, ',');
    add(a->state, ' ');
  }
  if (game.current_map) {
    s.append(game.current_map, 136);
    s += ' ';
  }
  s += std::to_string(game.score);
  return s;
}

Course play(platform::HeadlessBackend& m, bool hold_enemies = false) {
  Course c;
  m.on_tick = [&](uint64_t) {
    if (!game.demo_mode) return;
    // A freeze that never runs out keeps every enemy still and harmless.
    if (hold_enemies) {
      game.freeze_active = 1;
      game.freeze_timer = 250;
    }
    if (c.ride_step < 0 && game.hopper_state == kHopperRiding) {
      c.ride_step = game.demo_step;
      c.ride_x = game.last_landing_x;
      c.ride_y = game.last_landing_y;
    }
    c.frames.push_back(snapshot());
  };
  try {
    play_demo();
    c.ended = true;
  } catch (const platform::QuitRequested&) {
  }
  m.on_tick = nullptr;
  return c;
}

TEST_F(Demo, ScriptsTakeTheHopperToTheirDisks) {
  // Script 0: the left disk (column 2, row 4) with its 23rd move; after its
  // 33rd and last move the hopper stands on column 5, row 5 for good.
  game.demo_script = 0;
  Course c = play(machine("", 4000), true);
  EXPECT_FALSE(c.ended);
  EXPECT_EQ(c.ride_step, 23);
  EXPECT_EQ(c.ride_x, 16 * (2 + 1));
  EXPECT_EQ(c.ride_y, 24 * 4);
  EXPECT_EQ(game.demo_step, 33);
  EXPECT_EQ(game.hopper_x, 16 * (5 + 1));
  EXPECT_EQ(game.hopper_y, 24 * 5);
  EXPECT_EQ(game.hopper_state, kHopperOnPyramid);

  // Script 1: the right disk (column 12, row 4) with its 19th move; its 32nd
  // and last move leaves the pyramid.
  reset_game_state();
  game.demo_script = 1;
  c = play(machine("", 4000), true);
  EXPECT_TRUE(c.ended);
  EXPECT_EQ(c.ride_step, 19);
  EXPECT_EQ(c.ride_x, 16 * (12 + 1));
  EXPECT_EQ(c.ride_y, 24 * 4);
  EXPECT_EQ(game.round_outcome, kOutcomeFell);
  EXPECT_EQ(game.demo_step, 32);
}

TEST_F(Demo, WithTheEnemiesScriptOneStillRidesAndFalls) {
  game.demo_script = 1;
  const Course c = play(machine());
  ASSERT_TRUE(c.ended);
  EXPECT_EQ(c.ride_step, 19);
  EXPECT_EQ(c.ride_x, 16 * (12 + 1));
  EXPECT_EQ(game.round_outcome, kOutcomeFell);
  EXPECT_EQ(game.demo_step, 32);
}

TEST_F(Demo, WithTheEnemiesScriptZeroMeetsTheSnakeWaitingToHatch) {
  // Seed 2145 decides the whole course: the snake's ball drops on column 6,
  // row 2 and bounces right, left, left, left, right (the red balls' first
  // choices come between its third and fourth) down to column 5, row 7. It
  // waits there 100 frames to hatch; the script's 12th move lands on it first.
  game.demo_script = 0;
  platform::HeadlessBackend& m = machine("", 4000);
  std::vector<std::pair<int, int>> snake_cells;
  int hatching_frames = 0;
  m.on_tick = [&](uint64_t) {
    if (!game.demo_mode) return;
    const std::pair<int, int> cell{snake.snake_x / 16 - 1, snake.snake_y / 24};
    const bool resting = (snake.snake_state == kSnakeBall && snake.snake_dir == 0) ||
                         snake.snake_state == kSnakeHatching;
    if (resting && (snake_cells.empty() || snake_cells.back() != cell)) snake_cells.push_back(cell);
    if (snake.snake_state == kSnakeHatching && enemies.contact_code == 0) ++hatching_frames;
  };
  play_demo();
  m.on_tick = nullptr;
  const std::vector<std::pair<int, int>> route = {{6, 2}, {7, 3}, {6, 4}, {5, 5}, {4, 6}, {5, 7}};
  EXPECT_EQ(snake_cells, route);
  EXPECT_EQ(enemies.contact_code, kContactSnake);
  EXPECT_EQ(game.demo_step, 12);
  EXPECT_EQ(game.hopper_x, snake.snake_x);
  EXPECT_EQ(game.hopper_y, snake.snake_y);
  EXPECT_EQ(snake.snake_state, kSnakeHatching);
  EXPECT_GT(snake.snake_wait, 0);
  EXPECT_LT(hatching_frames, 100);
  EXPECT_EQ(game.demo_script, 1);  // it ran to its end
}

TEST_F(Demo, SameScriptSameCourseAndScriptsAlternate) {
  platform::HeadlessBackend& m = machine("", 100000);
  const int16_t divider = game.move_divider;
  const Course first = play(m);
  ASSERT_TRUE(first.ended);
  EXPECT_EQ(game.demo_script, 1);
  EXPECT_EQ(game.demo_mode, 0);
  // Between the demos: the other script and more draws from the generator,
  // as a game would leave them. The hopper's frame divider runs on from game
  // to game as it did in the original; at the same phase the demo is the same.
  const Course other = play(m);
  ASSERT_TRUE(other.ended);
  EXPECT_EQ(game.demo_script, 0);
  for (int i = 0; i < 777; ++i) draw_random();
  game.move_divider = divider;
  const Course again = play(m);
  ASSERT_TRUE(again.ended);
  EXPECT_EQ(game.demo_script, 1);
  ASSERT_EQ(again.frames.size(), first.frames.size());
  for (size_t i = 0; i < first.frames.size(); ++i) {
    ASSERT_EQ(again.frames[i], first.frames[i]) << "frame " << i;
  }
  EXPECT_NE(other.frames, first.frames);
}

TEST_F(Demo, EnterAndEscStopItOnReleaseAndKeepTheScript) {
  struct Case {
    const char* key;
    int16_t outcome;
    int32_t frame_key;
  };
  for (const Case& k : {Case{"ENTER", kOutcomeDemoStopped, 28}, Case{"ESC", kOutcomeQuit, 1}}) {
    SetUp();
    game.demo_script = 1;
    // Sounds still playing when the demo is stopped.
    sound.channel_a.active = sound.channel_b.active = sound.channel_c.active = 1;
    // Pressed at 100 and held until 300: the demo goes on until the release.
    const std::string keys = std::string("100 press ") + k.key + "\n300 release " + k.key + "\n";
    platform::HeadlessBackend& m = machine(keys, 5000);
    uint64_t last_demo_tick = 0;
    m.on_tick = [&](uint64_t t) {
      if (game.demo_mode) last_demo_tick = t;
    };
    play_demo();
    m.on_tick = nullptr;
    EXPECT_EQ(game.round_outcome, k.outcome) << k.key;
    EXPECT_EQ(game.frame_key, k.frame_key) << k.key;
    EXPECT_GE(platform::tick_count(), 300u) << k.key;
    EXPECT_LE(platform::tick_count(), 303u) << k.key;
    EXPECT_GE(last_demo_tick, 299u) << k.key;
    EXPECT_EQ(game.demo_script, 1) << k.key;  // a stopped demo does not hand over
    if (k.outcome == kOutcomeDemoStopped) {
      EXPECT_EQ(sound.channel_a.active + sound.channel_b.active + sound.channel_c.active, 0);
    }
    TearDown();
  }
}

}  // namespace
