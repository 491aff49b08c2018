// The Actor record shared by the balls, the cube-reverting creature and the
// side walkers, their fixed instances, and how the balls and the creature are
// (re)spawned above the pyramid.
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

enum : int16_t {
  kActorAbsent = 0,
  kActorEntering = 1,
  kActorOnPyramid = 2,
  kActorLeaving = 3,
};

inline constexpr int kRedBalls = 3;
inline constexpr int kWalkers = 4;

extern Actor red_balls[kRedBalls];
extern Actor green_ball;
extern Actor creature;
extern Actor walkers[kWalkers];
extern int16_t walker_count;     // walkers taking part in this round attempt
extern int16_t ball_speed_code;  // red balls' speed code, taken at each spawn_balls

// Background-save slots; each drawn object of play always uses its own.
inline constexpr int16_t kSlotHopper = 1;
inline constexpr int16_t kSlotSnakeLower = 2;
inline constexpr int16_t kSlotSnakeUpper = 3;
inline constexpr int16_t kSlotRedBall1 = 4;  // red balls 1..3: 4, 5, 6
inline constexpr int16_t kSlotGreenBall = 7;
inline constexpr int16_t kSlotRiddenDisk = 9;
inline constexpr int16_t kSlotDisk1 = 10;    // standing disks 1..6: 10..15
inline constexpr int16_t kSlotWalker1 = 16;  // walkers 1..4: 16..19
inline constexpr int16_t kSlotCreature = 20;

// Puts the actor above one of the two second-row cubes, waiting `delay`
// frames; a negative delay makes it absent (and draws no random number).
void spawn_actor(Actor& a, int16_t delay, int16_t sprite);
// restart_flag 1 at the start of a round attempt, 0 during a round.
void spawn_balls(int16_t restart_flag);
void spawn_green_ball(int16_t restart_flag);
void spawn_creature(int16_t restart_flag);
// One of 700, 800, 900, 1000, 1100, 1200, 1189, 1178.
int16_t random_spawn_delay();
void draw_actor(Actor& a, int16_t slot);
void erase_actor(Actor& a, int16_t slot);

// Every enemy record back to its program-start zeros.
void reset_enemies();
