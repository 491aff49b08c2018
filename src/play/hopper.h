// The player's hopper: hops along a fixed arc between neighbouring cubes,
// pauses after each hop, changes the cube it lands on, falls off empty cells
// and boards disks. State lives in GameVars.
#pragma once

#include <cstdint>

inline constexpr int kArcSteps = 18;
inline constexpr int kArcRoom = 24;
extern const int16_t hop_arc_dx[kArcRoom];
extern const int16_t hop_arc_dy[kArcRoom];

// The two demo move scripts, 36 bytes each, one after the other, ended by '.'.
extern const char demo_scripts[72];

// Standing on the top cube (128, 24); move_divider is left alone.
void reset_hopper();
// One frame by hopper_state; player 1 or 2 picks the key table.
void update_hopper(int16_t player);
void control_hopper(int16_t player);
void land_hopper();
// Moves the hopper (or the name entry's ball: game.hopper_x, hopper_y,
// arc_step) one step along an arc in game.hop_direction, no frame divider:
// forwards through the tables for the downward hops, backwards for the
// upward ones. Nothing happens while no hop is under way.
void apply_arc_step(const int16_t* arc_dx, const int16_t* arc_dy);
// The same along the pyramid's arc (play and the level intro).
void apply_hop_arc_step();
void fall_step();
void draw_hopper();
void erase_hopper();
