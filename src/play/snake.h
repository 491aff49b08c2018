// The snake: a ball that bounces down to the bottom row, hatches, and then
// hops one cube at a time towards the cube where the hopper last landed.
#pragma once

#include <cstdint>

#include "state/enemies.h"

void spawn_snake_ball();
void update_snake();
void draw_snake();
void erase_snake();

// The chase direction from the snake at (sx, sy) towards the target (tx, ty).
int16_t snake_chase_direction(int16_t sx, int16_t sy, int16_t tx, int16_t ty);
// The snake record back to 0, for a new round attempt.
void reset_snake();
