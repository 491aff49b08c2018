// Side walkers: creatures that walk on the cubes' side faces. Even-numbered
// ones enter at the bottom-left cube and go right or up-right; odd-numbered
// ones enter at the bottom-right cube and go left or up-left.
#pragma once

#include <cstdint>

struct Actor;

inline constexpr int kSideWalkSteps = 20;
inline constexpr int kDiagWalkSteps = 24;
extern const int16_t side_walk[kSideWalkSteps];  // sums to -32: two columns
extern const int16_t diag_walk[kDiagWalkSteps];  // sums to 16: one column, with y -1 a step

void spawn_walkers();
void init_walker(Actor& w, int16_t delay, bool from_left);
void update_walkers();
void draw_walkers();
void erase_walkers();
void walker_arrival_sound();
// Drawing position of walker i: 12 pixels in from its side, 56 below y.
int16_t walker_draw_x(int i);
