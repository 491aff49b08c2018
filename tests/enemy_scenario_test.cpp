#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "input/keyboard.h"
#include "platform/headless/headless_backend.h"
#include "play/actors.h"
#include "play/board.h"
#include "play/disks.h"
#include "play/hopper.h"
#include "play/random.h"
#include "play/round_loop.h"
#include "play/snake.h"
#include "play_support.h"
#include "program/game_state_reset.h"
#include "sound/channels.h"
#include "state/enemies.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

namespace {

// Contacts through the round loop's real frame order, level 1 round 3 (the
// green ball and the creature come, no red balls): at one frame a red ball
// and a catchable enemy are put onto the standing hopper together.
class SameFrameContacts : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    sound.sound_off = 1;
    game.lives = 3;
    game.next_life_score = 8000;
    game.creature_variant = 8;
  }
  void TearDown() override { machine_.reset(); }
  void play_with(void (*place)(), uint64_t frame_limit) {
    machine_.emplace(frame_limit);
    platform::HeadlessBackend* backend = &machine_->backend();
    build_board(players[0].board, 2);
    game.level_round = 2;
    game.current_map = players[0].board;
    place_disks();
    reset_hopper();
    backend->on_tick = [this, place](uint64_t tick) {
      if (tick == kAt) {
        score_before_ = game.score;
        place();
      }
      if (tick == kAt + 3) freeze_after_ = game.freeze_active;
      if (watch_) watch_(tick);
    };
    try {
      play_round(1, 1, 0);
      ended_ = true;
    } catch (const platform::QuitRequested&) {
      ended_ = false;
    }
    backend->on_tick = nullptr;
  }
  static void on_hopper(Actor& a) {
    a.state = kActorOnPyramid;
    a.x = 128;
    a.y = 24;
    a.delay = 5;
  }
  static constexpr uint64_t kAt = 150;  // well after the round's start
  std::optional<PlayMachine> machine_;
  int32_t score_before_ = 0;
  int16_t freeze_after_ = 0;
  bool ended_ = false;
  std::function<void(uint64_t)> watch_;  // called at every tick after the above
};

// Everything the enemy updates may change: the actors and the snake.
std::vector<int16_t> enemy_records() {
  std::vector<int16_t> v;
  auto actor = [&v](const Actor& a) {
    v.insert(v.end(),
             {a.substep, a.delay, a.state, a.x, a.y, a.step, a.dir, a.sprite, a.anim, a.speed});
  };
  for (const Actor& a : enemies.red_balls) actor(a);
  actor(enemies.green_ball);
  actor(enemies.creature);
  for (const Actor& a : enemies.walkers) actor(a);
  v.insert(v.end(),
           {snake.snake_x, snake.snake_y, snake.snake_state, snake.snake_sprite, snake.snake_dir,
            snake.snake_step, snake.snake_substep, snake.snake_wait, snake.snake_speed});
  return v;
}

TEST_F(SameFrameContacts, GreenBallCaughtWithARedBallFreezesAndSavesTheHopper) {
  play_with(
      [] {
        on_hopper(enemies.red_balls[0]);
        on_hopper(enemies.green_ball);
      },
      kAt + 30);
  EXPECT_FALSE(ended_) << "outcome " << game.round_outcome;
  EXPECT_EQ(freeze_after_, 1);
  EXPECT_EQ(game.score - score_before_, 100);
  EXPECT_EQ(enemies.contact_code, 0);
}

TEST_F(SameFrameContacts, CreatureCaughtWhileARedBallHitsPaysAndCostsTheLife) {
  play_with(
      [] {
        on_hopper(enemies.red_balls[1]);
        on_hopper(enemies.creature);
      },
      kAt + 30);
  EXPECT_TRUE(ended_);
  EXPECT_EQ(game.round_outcome, kOutcomeContact);
  EXPECT_EQ(game.score - score_before_, 300);
  EXPECT_EQ(freeze_after_, 0);
}

// The caught green ball holds every enemy, waits included, for 250 frames:
// from the frame of the catch until the frame in which the timer runs out.
TEST_F(SameFrameContacts, FreezeHoldsEveryEnemyForTwoHundredFiftyFrames) {
  std::vector<int16_t> frozen;
  int frozen_ticks = 0, held_ticks = 0;
  std::vector<int16_t> after;
  watch_ = [&](uint64_t tick) {
    if (tick <= kAt) return;
    if (tick == kAt + 1) frozen = enemy_records();
    if (game.freeze_active) {
      ++frozen_ticks;
      if (enemy_records() == frozen) ++held_ticks;
    } else if (after.empty()) {
      after = enemy_records();
    }
  };
  play_with([] { on_hopper(enemies.green_ball); }, kAt + 260);
  EXPECT_FALSE(ended_) << "outcome " << game.round_outcome;
  EXPECT_EQ(game.score - score_before_, 100);
  EXPECT_EQ(frozen_ticks, 250);
  EXPECT_EQ(held_ticks, 250);
  // The snake's and the walkers' waits count down again at once.
  ASSERT_FALSE(after.empty());
  EXPECT_NE(after, frozen);
  EXPECT_EQ(enemies.green_ball.state, kActorEntering);  // waiting to drop again
}

}  // namespace
