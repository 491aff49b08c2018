#include "play/disks.h"

#include <gtest/gtest.h>

#include "enemy_test_support.h"
#include "platform/headless/headless_backend.h"
#include "play/game_flow.h"
#include "play/hopper.h"

namespace {

class Disks : public ::testing::Test {
 protected:
  void SetUp() override { start_enemy_test(0); }
};

TEST_F(Disks, PlacedForTheLevelRoundAndMarkedOnTheMap) {
  place_disks();
  ASSERT_EQ(game.disk_count, 2);
  const DiskRecord l5{2, 4, 48, 146, 1};
  const DiskRecord r5{12, 4, 208, 146, 1};
  for (auto [d, e] : {std::pair{game.disks[0], l5}, std::pair{game.disks[1], r5}}) {
    EXPECT_EQ(d.column, e.column);
    EXPECT_EQ(d.row, e.row);
    EXPECT_EQ(d.x, e.x);
    EXPECT_EQ(d.y, e.y);
    EXPECT_EQ(d.present, 1);
    EXPECT_EQ(map_cell(e.column, e.row), 'S');
  }
}

TEST_F(Disks, LastLevelRoundsUseTheDisksOf31) {
  start_enemy_test(33);
  place_disks();
  ASSERT_EQ(game.disk_count, 5);
  const int16_t cells[5][2] = {{5, 1}, {1, 5}, {8, 0}, {12, 4}, {14, 6}};  // L2 L6 R1 R5 R7
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(game.disks[i].column, cells[i][0]) << i;
    EXPECT_EQ(game.disks[i].row, cells[i][1]) << i;
    EXPECT_EQ(map_cell(cells[i][0], cells[i][1]), 'S') << i;
  }
}

TEST_F(Disks, FindDiskLooksOnlyAtRecordsInUse) {
  place_disks();
  game.disks[1].present = 0;                     // ridden: still found
  game.disks[2] = DiskRecord{6, 0, 112, 50, 1};  // a stale record past the count
  EXPECT_EQ(find_disk(2, 4), 0);
  EXPECT_EQ(find_disk(12, 4), 1);
  EXPECT_EQ(find_disk(6, 0), -1);
  EXPECT_EQ(find_disk(4, 2), -1);
}

TEST_F(Disks, SpinStopsWhileTheHopperFalls) {
  game.disk_spin = 30;
  game.hopper_state = kHopperOnPyramid;
  draw_disks();
  erase_disks();
  draw_disks();
  erase_disks();
  EXPECT_EQ(game.disk_spin, 0);  // 31, then wrapped
  game.hopper_state = kHopperFalling;
  draw_disks();
  erase_disks();
  EXPECT_EQ(game.disk_spin, 0);
}

// The bonus count draws the waiting disks once for each one it pays, but
// they do not turn: the count stops the spin as a fall does.
TEST_F(Disks, SpinHoldsWhileTheBonusIsCounted) {
  place_disks();
  game.disk_spin = 5;
  game.hopper_state = kHopperOnPyramid;
  game.score = 0;
  platform::HeadlessBackend backend({}, 1000);
  int ticks = 0, turned = 0;
  backend.on_tick = [&](uint64_t) {
    ++ticks;
    if (game.disk_spin != 5) ++turned;
  };
  platform::install_backend(&backend);
  bonus_count(1);
  platform::install_backend(nullptr);
  EXPECT_EQ(game.score, 1000 + 2 * 50);  // both disks were counted
  EXPECT_GT(ticks, 80);
  EXPECT_EQ(turned, 0);
  EXPECT_EQ(game.disk_spin, 5);
}

// Boards the disk at drawing position (x, y) as the hopper's landing does,
// then rides until the hopper starts its drop.
struct Ride {
  int16_t dx = 0, dy = 0;
  int glide_frames = 0;  // frames in which the disk glided
  int16_t end_y = 0;
  int frames_after_glide = 0;  // from the frame the glide ended to the drop
};

Ride ride_from(int16_t x, int16_t y) {
  game.ride_x = static_cast<int16_t>(x * 16);
  game.ride_y = static_cast<int16_t>(y * 16);
  game.ride_state = 2;
  game.ride_count = 4;
  game.hopper_state = kHopperRiding;
  game.hopper_x = x;
  Ride r;
  int frames = 0;
  while (game.hopper_state == kHopperRiding && frames < 1000) {
    const int16_t before = game.ride_state;
    ride_disk();
    ++frames;
    // The glide moves in every frame that ends in its state, the first being
    // the frame in which the lift-off ends.
    if (game.ride_state == kRideGliding) {
      ++r.glide_frames;
      r.dx = game.ride_dx;
      r.dy = game.ride_dy;
    }
    if (before == kRideGliding && game.ride_state != kRideGliding) r.end_y = game.ride_y >> 4;
    if (r.end_y != 0) ++r.frames_after_glide;
  }
  return r;
}

TEST_F(Disks, RideTable) {
  struct Case {
    const char* place;
    int16_t x, y;
    int16_t dx, dy;
    int glide_frames;
    int16_t end_y;
  };
  const Case cases[] = {
      {"L1", 112, 50, 2, 3, 144, 21},     {"L4", 64, 122, 9, 13, 118, 24},
      {"L7", 16, 194, 16, 24, 114, 21},   {"R1", 144, 50, -2, 3, 137, 22},
      {"R5", 208, 146, -11, 16, 118, 26}, {"R7", 240, 194, -16, 24, 114, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    start_enemy_test(0);
    const Ride r = ride_from(c.x, c.y);
    EXPECT_EQ(r.dx, c.dx);
    EXPECT_EQ(r.dy, c.dy);
    EXPECT_EQ(r.glide_frames, c.glide_frames);
    EXPECT_EQ(r.end_y, c.end_y);
    // 25 frames of hover counting the one the glide ended in, then 12 waiting.
    EXPECT_EQ(r.frames_after_glide, 25 + 12 - 1);
    EXPECT_EQ(game.hopper_state, kHopperDropping);
    EXPECT_EQ(game.ride_state, kRideOver);
    EXPECT_EQ(game.fall_speed, 1);
    EXPECT_EQ(game.hopper_x, 128);
    EXPECT_EQ(game.hopper_y, c.end_y - 40);
  }
}

TEST_F(Disks, LiftOffMovesOutwardsAndUp) {
  game.ride_x = 112 * 16;
  game.ride_y = 50 * 16;
  game.ride_state = 2;
  game.ride_count = 4;
  ride_disk();
  EXPECT_EQ(game.ride_state, kRideLifting);
  EXPECT_EQ(game.ride_x, 112 * 16 - 8);
  EXPECT_EQ(game.ride_y, 50 * 16 - 8);
  EXPECT_EQ(game.hopper_x, 111);
  EXPECT_EQ(game.hopper_y, 49 - 40);
}

TEST_F(Disks, DropOntoTheTopCubeTakesFourteenMoves) {
  reset_hopper();
  game.hopper_y = -19;
  game.hopper_state = kHopperDropping;
  game.fall_speed = 1;
  game.move_divider = 0;
  game.snake_lured = 1;
  game.score = 0;
  int frames = 0, moves = 0;
  while (game.hopper_state == kHopperDropping && frames < 100) {
    const int16_t divider = game.move_divider;
    drop_to_top();
    ++frames;
    if (divider >= 1) ++moves;
  }
  EXPECT_EQ(moves, 14);
  EXPECT_EQ(frames, 28);
  EXPECT_EQ(game.hopper_state, kHopperOnPyramid);
  EXPECT_EQ(game.hopper_x, 128);
  EXPECT_EQ(game.hopper_y, 24);
  EXPECT_EQ(game.last_landing_x, 128);
  EXPECT_EQ(game.last_landing_y, 24);
  EXPECT_EQ(game.snake_lured, 0);
  EXPECT_EQ(map_cell(7, 1), '0');  // landed like any hop: the top cube changed
  EXPECT_EQ(game.score, 25);
}

}  // namespace
