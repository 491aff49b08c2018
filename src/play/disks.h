// The spinning disks beside the pyramid and the ride on one of them to the
// top: placing them for a level-round, drawing and erasing, the lookup by
// BoardMap cell, the ride (HopperState 6) and the drop onto the top cube (7).
// The records and ride variables live in GameVars.
#pragma once

#include <cstdint>

// Where the ride on a disk stands (game.ride_state); 0 is no ride.
enum RideState : int16_t {
  kRideOver = 1,  // disk gone, hopper about to drop, and afterwards
  kRideBoarded = 2,
  kRideLifting = 3,
  kRideGliding = 4,
  kRideHovering = 5,
};

// Fills the disk table for game.level_round and marks their cells 'S' in
// the current map.
void place_disks();
void draw_disks();
void erase_disks();
// Index of the first record in use with that cell, present or not; else -1.
int16_t find_disk(int16_t column, int16_t row);
void ride_disk();
void drop_to_top();
