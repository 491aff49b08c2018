// The calls that the round loop and the hopper make into the enemies and the
// disks, with the names and signatures those files are to have. Nothing is
// defined here. Each group is used only once its own header is in the tree
// (the PYRAHOP_HAVE_* flags below); until then the round loop leaves that
// group's steps out, as marked there.
//
// contact_code, which contact_sound reads and may change, is defined by the
// round loop (play/round_loop.h).
#pragma once

#include <cstdint>

// Actors: red balls, green ball, creature (play/actors, play/balls).
#if __has_include("play/actors.h") && __has_include("play/balls.h")
#define PYRAHOP_HAVE_ACTORS 1
#include "play/actors.h"
#include "play/balls.h"
#else
#define PYRAHOP_HAVE_ACTORS 0
#endif
struct Actor;
extern Actor red_balls[3];
extern Actor green_ball;
extern Actor creature;
extern int16_t ball_speed_code;  // copied from the level table when the balls are spawned
void spawn_balls(int16_t restart);
void draw_actor(Actor& actor, int16_t slot);
void erase_actor(Actor& actor, int16_t slot);
void update_ball(Actor& actor, int16_t speed_code, int16_t kind);  // kind 1 red, 2 green, 3 creature

// Side walkers (play/walkers).
#if __has_include("play/walkers.h")
#define PYRAHOP_HAVE_WALKERS 1
#include "play/walkers.h"
#else
#define PYRAHOP_HAVE_WALKERS 0
#endif
void spawn_walkers();
void draw_walkers();
void erase_walkers();
void update_walkers();

// Snake (play/snake).
#if __has_include("play/snake.h")
#define PYRAHOP_HAVE_SNAKE 1
#include "play/snake.h"
#else
#define PYRAHOP_HAVE_SNAKE 0
#endif
void spawn_snake_ball();
void draw_snake();
void erase_snake();
void update_snake();

// Contacts (play/collisions).
#if __has_include("play/collisions.h")
#define PYRAHOP_HAVE_COLLISIONS 1
#include "play/collisions.h"
#else
#define PYRAHOP_HAVE_COLLISIONS 0
#endif
int16_t contact_test();  // 0, 2 a red ball, 5 a side walker; catches the green ball and creature
bool snake_touches();
void contact_sound();    // sound of contact_code; a 4 from the unhatched snake becomes 2

// Disks and the ride (play/disks).
#if __has_include("play/disks.h")
#define PYRAHOP_HAVE_DISKS 1
#include "play/disks.h"
#else
#define PYRAHOP_HAVE_DISKS 0
#endif
void place_disks();
void draw_disks();
void erase_disks();
int16_t find_disk(int16_t column, int16_t row);  // index, or -1
void ride_disk();
void drop_to_top();
