// How the balls and the creature are
// (re)spawned above the pyramid.
#pragma once

#include <cstdint>

#include "state/enemies.h"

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
