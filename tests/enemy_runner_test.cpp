// A round of level 1 played through the whole program on the headless
// runner: the hopper hops down-left to the left end of row 5 and, when the
// hatched snake rests two columns to its right, hops up-left onto the disk
// beside it. The snake follows it off the pyramid. Checked through the trace.
//
// To look at it: pyrahop-run --dir DIR --input (the script below) --frames 1750
// --shots SHOTS --shot-every 30 --scale 3, with DIR holding the samples.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "controls_fixture.h"
#include "play/actors.h"
#include "play/snake.h"
#include "run_support.h"
#include "store/samples.h"

namespace {

// The enemies' records, from the red balls to the snake.
std::string enemy_records(const std::string& line) {
  const size_t from = line.find("\"red_balls\"");
  return line.substr(from, line.find("\"disks\"", from) - from);
}

TEST(EnemyRunner, SnakeFollowsTheDiskRideOffThePyramidForFiveHundred) {
  controls_test::ScratchDir dir;
  // Silent samples of one length, so no wait on a sound moves the ticks.
  for (const char* name : sample_file_names) {
    std::ofstream(name, std::ios::binary) << std::string(256, '\x80');
  }
  // Enter opens the menu, F1 starts a one-player game; the round's frames
  // begin at tick 586. Z hops down-left, A up-left.
  std::ofstream("keys.txt") << "20 press ENTER\n22 release ENTER\n100 press F1\n102 release F1\n"
                               "600 press Z\n602 release Z\n640 press Z\n642 release Z\n"
                               "680 press Z\n682 release Z\n720 press Z\n722 release Z\n"
                               "1485 press A\n1487 release A\n";
  const run_support::RunResult run = run_support::run_program(
      "--dir " + dir.path().string() + " --input keys.txt --frames 1750 --trace trace.jsonl");
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> trace = run_support::read_trace("trace.jsonl");
  ASSERT_EQ(trace.size(), 1750u);

  auto at = [&](int t, std::initializer_list<std::string_view> path) {
    return run_support::trace_field(trace[t], path);
  };
  ASSERT_EQ(at(760, {"hopper_x"}), 64) << "the hops down-left no longer reach row 5";
  ASSERT_EQ(at(1484, {"snake_x"}), 96) << "the snake no longer rests beside the hopper";

  int boarded = -1, jumped = -1, paid = -1, landed = -1;
  for (int t = 0; t < static_cast<int>(trace.size()); ++t) {
    if (boarded < 0 && at(t, {"ride_state"}) == 2) boarded = t;
    if (jumped < 0 && at(t, {"snake_state"}) == kSnakeFalling) jumped = t;
    if (paid < 0 && at(t, {"snake_lured"}) == 1) paid = t;
    if (paid >= 0 && landed < 0 && at(t, {"snake_lured"}) == 0) landed = t;
  }
  ASSERT_GE(boarded, 0) << "no disk was boarded";
  ASSERT_GT(jumped, boarded) << "the snake did not jump off after the boarding";
  ASSERT_GT(paid, jumped) << "the fall was not paid";
  ASSERT_GT(landed, paid) << "the hopper never stood again";
  EXPECT_EQ(at(boarded, {"disks", "present"}), 0);  // the ridden disk, L5
  EXPECT_EQ(at(boarded, {"last_landing_x"}), 48);   // its cell is the target
  EXPECT_EQ(at(boarded, {"last_landing_y"}), 96);

  // The snake reached the disk's row at (80, 96); the target lay left on the
  // same row, so it hopped up-left into the void and fell from (64, 72),
  // already moved once by the fall. Every other enemy started again with its
  // level-round delay (red balls 180 and 400; no green ball, no creature).
  EXPECT_EQ(at(jumped, {"snake_x"}), 63);
  EXPECT_EQ(at(jumped, {"snake_y"}), 74);
  EXPECT_EQ(at(jumped, {"snake_dir"}), -1);
  EXPECT_EQ(at(jumped, {"red_balls", "state"}), kActorEntering);
  EXPECT_EQ(at(jumped, {"red_balls", "delay"}), 180);
  EXPECT_EQ(at(jumped, {"red_balls", "delay", "delay"}), 400);
  EXPECT_EQ(at(jumped, {"green_ball", "state"}), kActorAbsent);
  EXPECT_EQ(at(jumped, {"hopper_state"}), 6);  // still riding

  // 500 points as it passes y = 240, a new snake ball, the lure.
  EXPECT_GT(at(paid - 1, {"snake_y"}), 240);
  EXPECT_EQ(at(paid, {"score"}) - at(paid - 1, {"score"}), 500);
  EXPECT_EQ(at(paid, {"snake_state"}), kSnakeDropping);
  EXPECT_EQ(at(paid, {"snake_y"}), -32);
  EXPECT_EQ(at(paid, {"snake_wait"}), 500);

  // Lured, nothing moves or counts down until the hopper has dropped onto the
  // top cube; then the top cube scores as any landing and all moves again.
  for (int t = paid + 1; t < landed; ++t) {
    ASSERT_EQ(enemy_records(trace[t]), enemy_records(trace[paid])) << "tick " << t;
  }
  EXPECT_EQ(at(landed, {"hopper_state"}), 1);
  EXPECT_EQ(at(landed, {"hopper_x"}), 128);
  EXPECT_EQ(at(landed, {"hopper_y"}), 24);
  EXPECT_EQ(at(landed, {"score"}) - at(paid, {"score"}), 25);
  EXPECT_EQ(at(landed, {"snake_wait"}), 499);
  EXPECT_EQ(at(1749, {"round_outcome"}), 0);  // and the round goes on
}

}  // namespace
