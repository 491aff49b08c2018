/*
 * Draws the disks, every enemy actor, the walkers and the snake over a built board and erases them
 * again, checking that the back buffer ends up byte for byte as it started. draw_all and erase_all
 * run the same objects in mirror order, and at() builds the actor records placed for each case.
 * The cases vary the snake's state and height and the disk ride's state, so that different draw
 * paths are covered.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "enemy_test_support.h"
#include "gfx/backbuffer.h"
#include "play/disks.h"
#include "play/snake.h"
#include "play/walkers.h"
#include "state/enemies.h"

namespace {

// The snake is drawn last and so lies over everything else; erase_all must start with it.
void draw_all() {
  draw_disks();
  for (int i = 0; i < kRedBalls; ++i)
    draw_actor(enemies.red_balls[i], static_cast<int16_t>(kSlotRedBall1 + i));
  draw_actor(enemies.green_ball, kSlotGreenBall);
  draw_actor(enemies.creature, kSlotCreature);
  draw_walkers();
  draw_snake();
}

// The red-ball loop counts down so that it undoes the draw loop exactly. Erasing out of order
// would put back a background that a later object had already covered.
void erase_all() {
  erase_snake();
  erase_walkers();
  erase_actor(enemies.creature, kSlotCreature);
  erase_actor(enemies.green_ball, kSlotGreenBall);
  for (int i = kRedBalls - 1; i >= 0; --i)
    erase_actor(enemies.red_balls[i], static_cast<int16_t>(kSlotRedBall1 + i));
  erase_disks();
}

// Actor a{} zeroes every field that is not set here, so fields such as delay or anim carry no
// leftovers into drawing.
Actor at(int16_t state, int16_t x, int16_t y, int16_t sprite) {
  Actor a{};
  a.state = state;
  a.x = x;
  a.y = y;
  a.sprite = sprite;
  return a;
}

// Everything drawn over the pyramid, overlapping, and erased in the reverse
// order leaves the picture exactly as it was: each object is put back where
// it was drawn, from its own slot.
TEST(EnemyDrawing, EraseRestoresThePictureExactly) {
  struct Case {
    const char* what;
    int16_t snake_state, snake_y;
    int16_t ride_state;
  };
  const Case cases[] = {
      {"snake ball", kSnakeBall, 48, 0},
      {"snake chasing, ridden disk over a standing one", kSnakeChasing, 96, kRideGliding},
      {"snake falling, head still drawn", kSnakeFalling, 200, kRideHovering},
      {"snake falling low, head left out", kSnakeFalling, 230, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resetting the state in each case keeps the previous case's snake and ride settings from
    // leaking in.
    start_enemy_test(4);
    clear_backbuffer();
    draw_board(game.current_map);
    place_disks();
    game.hopper_state = kHopperOnPyramid;
    enemies.red_balls[0] = at(kActorOnPyramid, 112, 48, 25);
    enemies.red_balls[1] = at(kActorOnPyramid, 120, 52, 24);  // overlapping the first
    enemies.red_balls[2] = at(kActorEntering, 144, -32, 24);  // waiting above the picture
    enemies.green_ball = at(kActorLeaving, 96, 200, 22);
    enemies.creature = at(kActorOnPyramid, 128, 72, 63);
    enemies.walker_count = 4;
    enemies.walkers[0] = at(kActorOnPyramid, 32, 168, 48);
    enemies.walkers[1] = at(kActorOnPyramid, 224, 168, 53);
    enemies.walkers[2] = at(kActorEntering, 10, 168, 47);  // clipped at the left edge
    enemies.walkers[3] = at(kActorAbsent, 200, 100, 52);
    snake.snake_state = c.snake_state;
    snake.snake_x = 104;
    snake.snake_y = c.snake_y;
    snake.snake_sprite = 30;
    game.ride_state = c.ride_state;
    // Ride coordinates are in sixteenths of a pixel, as ride_from also scales them. (64, 122) is
    // the L4 disk in the ride table.
    game.ride_x = 64 * 16;  // over the L4 disk
    game.ride_y = 122 * 16 - 40;

    // The copy is taken after the board and the standing disks are in place, so only the drawing
    // done by draw_all counts as a change.
    const std::vector<uint8_t> before(backbuffer, backbuffer + kBackBufferSize);
    draw_all();
    // Without this check, a draw_all that drew nothing would let the test pass trivially.
    EXPECT_FALSE(std::equal(before.begin(), before.end(), backbuffer)) << "nothing was drawn";
    erase_all();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), backbuffer));
  }
}

}  // namespace
