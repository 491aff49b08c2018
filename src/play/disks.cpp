/*
 * Places each level-round's disks, draws and erases them with one background slot per record, and
 * carries the hopper on a disk to the top cube before dropping it there. ride_x and ride_y are in
 * sixteenths of a pixel, so shifting right by 4 gives screen pixels. ride_disk moves ride_state
 * from boarded through lifting, gliding and hovering to over, then hands the hopper to drop_to_top
 * by setting kHopperDropping. erase_disks restores the backgrounds that draw_disks saved in the
 * same slots.
 */
#include "play/disks.h"

#include <cstdlib>

#include "gfx/sprites.h"
#include "play/actors.h"
#include "play/board.h"
#include "play/hopper.h"
#include "play/level_table.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

namespace {

// Records in use; the count never exceeds the table.
int16_t disks_in_use() {
  // Clamping keeps a negative or oversized disk_count from indexing past game.disks.
  if (game.disk_count < 0) return 0;
  return game.disk_count > kDiskRecords ? static_cast<int16_t>(kDiskRecords) : game.disk_count;
}

int16_t disk_cell() {
  // disk_spin runs from 0 to 31, so the sprite cycles through 9 to 12 and changes every 8 frames.
  return static_cast<int16_t>(9 + game.disk_spin / 8);
}

}  // namespace

void place_disks() {
  const int16_t L = game.level_round;
  game.disk_count = level_disk_count(L);
  const int16_t n = disks_in_use();
  for (int16_t i = 0; i < n; ++i) {
    const DiskPlace p = level_disk_place(L, i);
    DiskRecord& d = game.disks[i];
    d.column = p.column;
    d.row = p.row;
    // Example: column 2, row 3 gives x 48 and y 122.
    d.x = static_cast<int16_t>(16 * p.column + 16);
    d.y = static_cast<int16_t>(24 * p.row + 50);
    d.present = 1;
    // The 'S' makes the cell read as a disk rather than a cube or an empty cell.
    set_cell(p.column, p.row, 'S');
  }
}

void draw_disks() {
  const int16_t n = disks_in_use();
  for (int16_t i = 0; i < n; ++i) {
    const DiskRecord& d = game.disks[i];
    if (!d.present) continue;
    save_background(d.x, d.y, static_cast<int16_t>(kSlotDisk1 + i));
    draw_sprite(d.x, d.y, disk_cell());
  }
  // The disks stand still while the hopper falls and while the bonus counts.
  if (game.hopper_state != kHopperFalling) {
    game.disk_spin = static_cast<int16_t>((game.disk_spin + 1) & 31);
  }
  // Stages 2 to 5 draw the ridden disk. At kRideOver the disk is gone, and the hopper waits
  // without it.
  if (game.ride_state > kRideOver) {
    const int16_t x = static_cast<int16_t>(game.ride_x >> 4);
    const int16_t y = static_cast<int16_t>(game.ride_y >> 4);
    save_background(x, y, kSlotRiddenDisk);
    draw_sprite(x, y, disk_cell());
  }
}

void erase_disks() {
  if (game.ride_state > kRideOver) {
    restore_background(static_cast<int16_t>(game.ride_x >> 4),
                       static_cast<int16_t>(game.ride_y >> 4), kSlotRiddenDisk);
  }
  const int16_t n = disks_in_use();
  for (int16_t i = 0; i < n; ++i) {
    const DiskRecord& d = game.disks[i];
    if (d.present) restore_background(d.x, d.y, static_cast<int16_t>(kSlotDisk1 + i));
  }
}

int16_t find_disk(int16_t column, int16_t row) {
  const int16_t n = disks_in_use();
  for (int16_t i = 0; i < n; ++i) {
    if (game.disks[i].column == column && game.disks[i].row == row) return i;
  }
  return -1;
}

void ride_disk() {
  // Each block sees the state left by the one before it.
  if (game.ride_state == kRideBoarded) {
    game.ride_state = kRideLifting;
    // A disk at or left of x 128 gets 8, which is subtracted below, so it moves further left. A
    // disk on the right moves further right.
    game.ride_dx = (game.ride_x >> 4) <= 128 ? 8 : -8;
    play_sample(sound.channel_a, kSampleSpinner);
  }
  if (game.ride_state == kRideLifting) {
    // Outwards and up by half a pixel a frame.
    game.ride_x = static_cast<int16_t>(game.ride_x - game.ride_dx);
    game.ride_y = static_cast<int16_t>(game.ride_y - 8);
    if (--game.ride_count == 0) {
      game.ride_state = kRideGliding;
      // 2048 is x = 128, the top cube's column, in sixteenths.
      game.ride_dx = static_cast<int16_t>((2048 - game.ride_x) / 112);
      game.ride_dy = static_cast<int16_t>(std::abs(game.ride_dx + game.ride_dx / 2));
    }
  }
  if (game.ride_state == kRideGliding) {
    // hopper_x comes from the previous call's ride_x. The glide stops once ride_x lies in 2048 to
    // 2063.
    if (game.hopper_x == 128) {
      game.ride_state = kRideHovering;
      game.ride_timer = 25;
    } else {
      game.ride_x = static_cast<int16_t>(game.ride_x + game.ride_dx);
      game.ride_y = static_cast<int16_t>(game.ride_y - game.ride_dy);
    }
  }
  if (game.ride_state == kRideHovering) {
    // The hopper hovers for 25 frames, then waits 12 more at kRideOver before it drops.
    if (--game.ride_timer == 0) {
      game.ride_state = kRideOver;
      game.ride_timer = 12;
    }
  }
  if (game.ride_state == kRideOver) {
    if (--game.ride_timer == 0) {
      game.fall_speed = 1;
      game.hopper_state = kHopperDropping;
      play_sample(sound.channel_a, kSamplePzDrops);
    }
  }
  // The hopper stands 8 pixels above the disk's drawing position.
  game.hopper_x = static_cast<int16_t>(game.ride_x >> 4);
  game.hopper_y = static_cast<int16_t>((game.ride_y >> 4) - 40);
}

void drop_to_top() {
  // Moves every other frame.
  if (game.move_divider < 1) {
    ++game.move_divider;
    return;
  }
  game.move_divider = 0;
  // fall_speed / 2 adds 0, 1, 1, 2, 2, … when starting from 1. The & 15 wraps the speed back to 0
  // after 15.
  game.hopper_y = static_cast<int16_t>(game.hopper_y + game.fall_speed / 2);
  game.fall_speed = static_cast<int16_t>((game.fall_speed + 1) & 15);
  // Row 24 is the top cube's y. The landing there is recorded as the last landing, and snake_lured
  // is cleared, before land_hopper runs.
  if (game.hopper_y < 24) return;
  reset_hopper();
  game.hopper_y = 24;
  game.hopper_state = kHopperOnPyramid;
  game.last_landing_x = game.hopper_x;
  game.last_landing_y = 24;
  game.snake_lured = 0;
  land_hopper();
  play_sample(sound.channel_a, kSamplePzJump);
}
