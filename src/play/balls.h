// The three red balls, the green ball and the cube-reverting creature: the
// drop onto the second row, the hops down the pyramid, the fall off the bottom
// and the respawn.
#pragma once

#include <cstdint>

struct Actor;

enum : int16_t {
  kKindRedBall = 1,
  kKindGreenBall = 2,
  kKindCreature = 3,
};

// One frame of movement. speed_code: red balls the level's ball_speed_code
// (1, 2 or 5), the green ball 1, the creature 2.
void update_ball(Actor& a, int16_t speed_code, int16_t kind);
// The creature's landing: turns the cube under it one step back.
void revert_cube(Actor& c);
