// The enemies' records: the Actor shared by the red balls, the green ball,
// the cube-reverting creature and the side walkers, and the snake. Owned by
// play (play/actors, balls, walkers, snake, collisions); the trace writes
// them under their own names (play/enemy_trace.cpp).
#pragma once

#include <cstdint>

// All fields 16-bit signed, in this order.
struct Actor {
  int16_t substep;  // frame divider of a movement cycle
  int16_t delay;    // frames to wait; while above 0 an update only counts it down
  int16_t state;    // kActorAbsent .. kActorLeaving
  int16_t x;        // board coordinates
  int16_t y;
  int16_t step;    // index into the hop or walk table under way
  int16_t dir;     // 0 = choose a new direction, else 1 or 2
  int16_t sprite;  // sprite cell shown
  int16_t anim;    // walking animation counter 0..11
  int16_t speed;   // acceleration counter of a drop, entry or exit
};

enum ActorState : int16_t {
  kActorAbsent = 0,
  kActorEntering = 1,
  kActorOnPyramid = 2,
  kActorLeaving = 3,
};

inline constexpr int kRedBalls = 3;
inline constexpr int kWalkers = 4;

struct Enemies {
  Actor red_balls[kRedBalls];
  Actor green_ball;
  Actor creature;
  Actor walkers[kWalkers];
  int16_t walker_count;       // walkers taking part in this round attempt
  int16_t ball_speed_code;    // red balls' speed code, taken at each spawn_balls
  int16_t walker_sound_turn;  // which arrival sample plays next; never reset in play
  // 0, or the contact found this frame: 2 a ball (or the unhatched snake),
  // 4 the snake, 5 a side walker. Ends the round in the next frame.
  int16_t contact_code;
};

// What the snake is doing (snake.snake_state); 3..8 are the ball's bounces
// down the rows, 0 is no snake.
enum SnakeState : int16_t {
  kSnakeDropping = 1,  // waiting above the picture, then dropping in
  kSnakeBall = 2,      // bouncing down as a ball
  kSnakeHatching = 9,  // waiting at the bottom to hatch
  kSnakeChasing = 10,
  kSnakeFalling = 11,
};

struct Snake {
  int16_t snake_x;
  int16_t snake_y;
  int16_t snake_state;
  int16_t snake_sprite;   // lower cell; the head above shows snake_sprite + 8
  int16_t snake_dir;      // 0 choose, 1 down-right, 2 down-left, 3 up-left, 4 up-right;
                          // while falling the drift per frame, +1 or -1
  int16_t snake_step;     // hop arc index 0..17
  int16_t snake_substep;  // frame divider
  int16_t snake_wait;     // frames to wait
  int16_t snake_speed;    // acceleration of the drop and of the fall
};

extern Enemies enemies;
extern Snake snake;
