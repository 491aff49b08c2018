/*
 * Checks contact_test, walker_touches, snake_touches and contact_sound with the hopper at (128,
 * 24) and each enemy placed by hand. A red ball returns code 2 and a touching walker code 5. A
 * green ball starts a 250-frame freeze for 100 points, and a creature scores 300 and is sent back
 * to entering, both without a code of their own. contact_sound turns a snake contact into 2 before
 * hatching and 4 after.
 */
#include "play/collisions.h"

#include <gtest/gtest.h>

#include "enemy_test_support.h"
#include "play/hopper.h"
#include "play/round_loop.h"
#include "play/snake.h"
#include "state/enemies.h"
#include "state/sound_channels.h"

namespace {

class Collisions : public ::testing::Test {
 protected:
  void SetUp() override {
    start_enemy_test(2);
    reset_hopper();  // (128, 24)
    // Everyone far away until a test places them.
    for (Actor& b : enemies.red_balls) b.y = -32;
    enemies.green_ball.y = -32;
    enemies.creature.y = -32;
    snake.snake_y = -32;
  }
};

// Each of the three balls is tried alone; one pixel off on either axis already means no contact.
TEST_F(Collisions, RedBallOnlyOnTheExactPixel) {
  struct Case {
    int16_t dx, dy;
    int16_t code;
  };
  const Case cases[] = {{0, 0, 2}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  for (const Case& c : cases) {
    for (int ball = 0; ball < 3; ++ball) {
      for (Actor& b : enemies.red_balls) b.y = -32;
      enemies.red_balls[ball].state = kActorOnPyramid;
      enemies.red_balls[ball].x = static_cast<int16_t>(128 + c.dx);
      enemies.red_balls[ball].y = static_cast<int16_t>(24 + c.dy);
      EXPECT_EQ(contact_test(), c.code) << "ball " << ball << " off by " << c.dx << ", " << c.dy;
    }
  }
}

// Caught means the same x / 8 and y / 8: 135 and 128 share cell 16, 136 is in 17, and 23 falls in
// row cell 2 against 24's 3. SetUp runs again per case so score and freeze start from zero.
TEST_F(Collisions, GreenBallCaughtAnywhereInTheSameEightPixelCell) {
  struct Case {
    int16_t x, y;
    bool caught;
  };
  // The hopper's cell spans x 128..135, y 24..31.
  const Case cases[] = {{135, 31, true}, {128, 24, true}, {136, 24, false}, {128, 23, false}};
  for (const Case& c : cases) {
    SetUp();
    enemies.green_ball.state = kActorOnPyramid;
    enemies.green_ball.x = c.x;
    enemies.green_ball.y = c.y;
    EXPECT_EQ(contact_test(), 0);
    EXPECT_EQ(game.freeze_active, c.caught ? 1 : 0) << c.x << ", " << c.y;
    if (c.caught) {
      EXPECT_EQ(game.freeze_timer, 250);
      EXPECT_EQ(game.score, 100);
      EXPECT_EQ(enemies.green_ball.state,
                kActorEntering);  // 900 at level-round 2, random during a round
      EXPECT_GE(enemies.green_ball.delay, 700);
    }
  }
}

// The freeze cuts channel C's sound off but keeps its lock.
TEST_F(Collisions, GreenBallAndRedBallInOneFrameFreezeWins) {
  enemies.green_ball.x = 128;
  enemies.green_ball.y = 24;
  enemies.red_balls[0].x = 128;
  enemies.red_balls[0].y = 24;
  sound.channel_c.active = 1;
  sound.channel_c.lock = 1;
  // The test still reports the ball; the freeze it set makes the round loop
  // drop the code in the same frame.
  EXPECT_EQ(contact_test(), 2);
  EXPECT_EQ(game.freeze_active, 1);
  EXPECT_EQ(sound.channel_c.active, 0);  // whatever played on C is cut off
  EXPECT_EQ(sound.channel_c.lock, 1);    // but its lock stays
}

// (130, 26) shares the hopper's eight-pixel cell, so the creature scores 300 while the red ball
// still returns 2, with no freeze.
TEST_F(Collisions, CreatureCaughtWhileABallHitsScoresAndStillCosts) {
  enemies.creature.x = 130;
  enemies.creature.y = 26;
  enemies.red_balls[2].x = 128;
  enemies.red_balls[2].y = 24;
  game.score = 1000;
  EXPECT_EQ(contact_test(), 2);
  EXPECT_EQ(game.score, 1300);
  EXPECT_EQ(game.freeze_active, 0);
  EXPECT_EQ(enemies.creature.state, kActorEntering);
}

TEST_F(Collisions, NothingIsCaughtFromARidingDisk) {
  game.hopper_state = kHopperRiding;
  enemies.creature.x = enemies.green_ball.x = 128;
  enemies.creature.y = enemies.green_ball.y = 24;
  contact_test();
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.freeze_active, 0);
}

// A left-entering walker (index 0) touches a hopper 16 pixels left and 24 below; a right-entering
// one (index 1) touches one 16 pixels right. x is compared in four-pixel columns: 48 and 51 give
// 12, 47 gives 11. An absent walker never touches.
TEST_F(Collisions, WalkersTouchOneColumnAsideAndOneRowDown) {
  struct Case {
    int i;
    int16_t wx, wy;  // walker
    int16_t hx, hy;  // hopper
    int16_t touches;
  };
  const Case cases[] = {
      {0, 64, 144, 48, 168, 1},  // left-entering: hopper 16 left, 24 below
      {0, 64, 144, 51, 168, 1},  // same 4-pixel column
      {0, 64, 144, 47, 168, 0},   {0, 64, 144, 48, 172, 0},
      {0, 64, 144, 80, 168, 0},    // the other side
      {1, 160, 144, 176, 168, 1},  // right-entering: hopper 16 right
      {1, 160, 144, 144, 168, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    enemies.walker_count = 2;
    enemies.walkers[c.i].state = kActorLeaving;  // any state but absent counts
    enemies.walkers[c.i].x = c.wx;
    enemies.walkers[c.i].y = c.wy;
    game.hopper_x = c.hx;
    game.hopper_y = c.hy;
    EXPECT_EQ(walker_touches(), c.touches)
        << "walker " << c.i << " hopper " << c.hx << ", " << c.hy;
    EXPECT_EQ(contact_test(), c.touches ? 5 : 0);
    enemies.walkers[c.i].state = kActorAbsent;
    EXPECT_EQ(walker_touches(), 0);
  }
}

// Cells are eight pixels square, as for the green ball.
TEST_F(Collisions, SnakeTouchesInTheSameEightPixelCell) {
  snake.snake_x = 135;
  snake.snake_y = 31;
  EXPECT_TRUE(snake_touches());
  snake.snake_x = 136;
  EXPECT_FALSE(snake_touches());
  // Division truncates toward zero: -7..7 share a cell at 0.
  snake.snake_x = 128;
  snake.snake_y = 5;
  game.hopper_y = -5;
  EXPECT_TRUE(snake_touches());
}

// Channel B's lock is cleared in every snake state.
TEST_F(Collisions, SnakeContactBeforeHatchingCountsAsABall) {
  struct Case {
    int16_t state;
    int16_t code_after;
  };
  for (const Case c : {Case{kSnakeDropping, 2}, Case{kSnakeBall, 2}, Case{kSnakeHatching, 4},
                       Case{kSnakeChasing, 4}, Case{kSnakeFalling, 4}}) {
    snake.snake_state = c.state;
    enemies.contact_code = kContactSnake;
    sound.channel_b.lock = 1;
    contact_sound();
    EXPECT_EQ(enemies.contact_code, c.code_after) << "snake state " << c.state;
    EXPECT_EQ(sound.channel_b.lock, 0);
  }
}

}  // namespace
