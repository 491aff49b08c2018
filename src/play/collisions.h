// Contacts between the hopper and the enemies: red balls, side walkers and
// the snake cost a life; the green ball and the creature are caught.
#pragma once

#include <cstdint>

enum ContactCode : int16_t {
  kContactNone = 0,
  kContactBall = 2,  // a red ball, or the snake before it has hatched
  kContactSnake = 4,
  kContactWalker = 5,
};

// The contact of the current frame; the round loop keeps it and
// contact_sound reads and may change it.

// Catches first, then 2 for a red ball on the hopper's exact position, 5 for
// a side walker, else 0.
int16_t contact_test();
// The green ball (freeze, 100 points) and the creature (300 points), both
// caught anywhere in the hopper's 8 x 8 cell; not while riding a disk.
void catch_test();
int16_t walker_touches();
bool snake_touches();
// Plays the sound of contact_code on channel B; a 4 from the unhatched snake
// becomes 2.
void contact_sound();

inline constexpr int16_t kFreezeFrames = 250;
