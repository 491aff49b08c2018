#include "play/snake.h"

#include <gtest/gtest.h>

#include "enemy_test_support.h"
#include "play/walkers.h"
#include "state/enemies.h"

namespace {

class Snake : public ::testing::Test {
 protected:
  void SetUp() override { start_enemy_test(0); }
  static void place_snake(int16_t x, int16_t y, int16_t state) {
    snake.snake_x = x;
    snake.snake_y = y;
    snake.snake_state = state;
    snake.snake_dir = 0;
    snake.snake_wait = 0;
    snake.snake_substep = 0;
    snake.snake_step = 0;
  }
  // Updates until the hop under way has ended (a new direction is due).
  static int finish_hop() {
    int frames = 0;
    do {
      update_snake();
      ++frames;
    } while (snake.snake_dir != 0 && snake.snake_state == kSnakeChasing && frames < 200);
    return frames;
  }
};

TEST(SnakeDirection, TowardsTheTarget) {
  struct Case {
    int16_t tx, ty;
    int16_t dir;
    const char* what;
  };
  // The snake stands at (128, 72).
  const Case cases[] = {
      {144, 96, 1, "right and below"},     {112, 96, 2, "left and below"},
      {112, 48, 3, "left and above"},      {144, 48, 4, "right and above"},
      {128, 120, 2, "same column, below"}, {128, 24, 4, "same column, above"},
      {96, 72, 3, "same row, left"},       {160, 72, 4, "same row, right"},
      {128, 72, 1, "same position"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(snake_chase_direction(128, 72, c.tx, c.ty), c.dir) << c.what;
  }
}

TEST_F(Snake, SpawnWaitsTheLevelDelayAQuarterInTheDemo) {
  force_next_draw(1);
  spawn_snake_ball();
  EXPECT_EQ(snake.snake_wait, 500);
  EXPECT_EQ(snake.snake_x, 144);
  EXPECT_EQ(snake.snake_y, -32);
  EXPECT_EQ(snake.snake_state, kSnakeDropping);
  EXPECT_EQ(snake.snake_sprite, 26);
  EXPECT_EQ(snake.snake_speed, 1);
  game.demo_mode = 1;
  force_next_draw(0);
  spawn_snake_ball();
  EXPECT_EQ(snake.snake_wait, 125);
  EXPECT_EQ(snake.snake_x, 112);
}

TEST_F(Snake, BallDropsBouncesDownAndHatchesAtTheBottom) {
  force_next_draw(0);
  spawn_snake_ball();
  snake.snake_wait = 0;
  int frames = 0;
  while (snake.snake_state == kSnakeDropping) {
    update_snake();
    ++frames;
  }
  EXPECT_EQ(frames, 27);  // full frame rate, the balls' heights
  EXPECT_EQ(snake.snake_y, 48);
  EXPECT_EQ(snake.snake_sprite, 27);
  EXPECT_EQ(snake.snake_wait, 10);
  // Hops down to the bottom row, then 100 frames to hatch.
  while (snake.snake_state == kSnakeBall && frames < 2000) {
    update_snake();
    ++frames;
  }
  EXPECT_EQ(snake.snake_state, kSnakeHatching);
  EXPECT_EQ(snake.snake_y, 168);
  EXPECT_EQ(snake.snake_wait, 100);
  EXPECT_EQ(cell_at(snake.snake_x, snake.snake_y), '1');
  for (int i = 0; i < 99; ++i) update_snake();
  EXPECT_EQ(snake.snake_state, kSnakeHatching);
  update_snake();
  EXPECT_EQ(snake.snake_state, kSnakeChasing);
  EXPECT_EQ(snake.snake_sprite, 29);
}

TEST_F(Snake, BallHopsTwoFramesInThree) {
  place_snake(128, 48, kSnakeBall);
  force_next_draw(1);  // lowest bit 1: down-right
  int frames = 0;
  do {
    update_snake();
    ++frames;
  } while (snake.snake_dir != 0);
  EXPECT_EQ(frames, 27);  // 18 steps, the frame of the choice moving
  EXPECT_EQ(snake.snake_x, 144);
  EXPECT_EQ(snake.snake_y, 72);
  EXPECT_EQ(snake.snake_wait, 10);
}

TEST_F(Snake, ChaseHopsUpTowardsTheLastLanding) {
  place_snake(96, 168, kSnakeChasing);
  snake.snake_sprite = 29;
  game.last_landing_x = 128;
  game.last_landing_y = 24;
  const int frames = finish_hop();
  EXPECT_EQ(frames, 35);  // 18 steps in every other frame, the first at once
  EXPECT_EQ(snake.snake_x, 112);
  EXPECT_EQ(snake.snake_y, 144);
  EXPECT_EQ(snake.snake_sprite, 35);  // landed up-right
  EXPECT_EQ(snake.snake_wait, 15);
  EXPECT_EQ(snake.snake_state, kSnakeChasing);
}

// The hopper rode a disk from (112, 24) at L1: its landing there, on the
// disk's cell, is the last one, and the cell is now empty.
TEST_F(Snake, LuredOffThePyramidFallsForFiveHundred) {
  place_snake(128, 24, kSnakeChasing);
  game.last_landing_x = 112;
  game.last_landing_y = 0;
  game.score = 1000;
  enemies.red_balls[0].state = kActorAbsent;
  finish_hop();
  // It left from (112, 0), and the fall test of the same frame moved it once.
  EXPECT_EQ(snake.snake_state, kSnakeFalling);
  EXPECT_EQ(snake.snake_x, 111);
  EXPECT_EQ(snake.snake_y, 2);
  EXPECT_EQ(snake.snake_dir, -1);
  EXPECT_EQ(snake.snake_speed, 9);
  // The other enemies started again at once.
  EXPECT_EQ(enemies.red_balls[0].state, kActorEntering);
  EXPECT_EQ(enemies.red_balls[0].delay, 180);
  EXPECT_EQ(game.snake_lured, 0);
  int frames = 0;
  while (game.score == 1000 && frames < 200) {
    update_snake();
    ++frames;
  }
  EXPECT_EQ(game.score, 1500);
  EXPECT_EQ(game.snake_lured, 1);
  EXPECT_EQ(snake.snake_state, kSnakeDropping);
  EXPECT_EQ(snake.snake_y, -32);
  EXPECT_EQ(snake.snake_wait, 500);
}

TEST_F(Snake, FallAccelerates) {
  place_snake(112, 0, kSnakeFalling);
  snake.snake_speed = 8;
  snake.snake_dir = 1;
  const int16_t ys[] = {2, 4, 6, 8, 11, 14, 17, 20, 24};
  for (int16_t y : ys) {
    update_snake();
    EXPECT_EQ(snake.snake_y, y);
  }
  EXPECT_EQ(snake.snake_x, 121);
}

TEST_F(Snake, SamePlaceOnTheBottomRowJumpsOff) {
  place_snake(96, 168, kSnakeChasing);
  game.last_landing_x = 96;
  game.last_landing_y = 168;
  finish_hop();
  EXPECT_EQ(snake.snake_state, kSnakeFalling);
  EXPECT_EQ(snake.snake_dir, 1);
}

}  // namespace
