// The snake: a ball that bounces down to the bottom row, hatches, and then
// hops one cube at a time towards the cube where the hopper last landed.
#pragma once

#include <cstdint>

enum : int16_t {
  kSnakeDropping = 1,  // waiting above the picture, then dropping in
  kSnakeBall = 2,      // bouncing down as a ball
  kSnakeHatching = 9,  // waiting at the bottom to hatch
  kSnakeChasing = 10,
  kSnakeFalling = 11,
};

extern int16_t snake_x;
extern int16_t snake_y;
extern int16_t snake_state;
extern int16_t snake_sprite;   // lower cell; the head above shows snake_sprite + 8
extern int16_t snake_dir;      // 0 choose, 1 down-right, 2 down-left, 3 up-left, 4 up-right;
                               // while falling the drift per frame, +1 or -1
extern int16_t snake_step;     // hop arc index 0..17
extern int16_t snake_substep;  // frame divider
extern int16_t snake_wait;     // frames to wait
extern int16_t snake_speed;    // acceleration of the drop and of the fall

void spawn_snake_ball();
void update_snake();
void draw_snake();
void erase_snake();

// The chase direction from the snake at (sx, sy) towards the target (tx, ty).
int16_t snake_chase_direction(int16_t sx, int16_t sy, int16_t tx, int16_t ty);
// All snake variables back to 0.
void reset_snake();
