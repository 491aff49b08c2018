#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame/game_vars.h"
#include "frame/trace.h"
#include "input/keyboard.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/picture_files.h"
#include "play/actors.h"
#include "play/board.h"
#include "play/disks.h"
#include "play/hopper.h"
#include "play/random.h"
#include "play/round_loop.h"
#include "play/snake.h"
#include "sound/channels.h"

namespace {

// The integer after "key": in the "enemies" object of a trace line, looked
// for after the first "scope": inside it when a scope is given.
int64_t traced(const std::string& line, const char* scope, const char* key) {
  size_t from = line.find("\"enemies\":");
  if (from == std::string::npos) return INT64_MIN;
  if (*scope) {
    from = line.find(std::string("\"") + scope + "\":", from);
    if (from == std::string::npos) return INT64_MIN;
  }
  const std::string k = std::string("\"") + key + "\":";
  const size_t at = line.find(k, from);
  if (at == std::string::npos) return INT64_MIN;
  return std::strtoll(line.c_str() + at + k.size(), nullptr, 10);
}

// Level 1, round 1: the hopper goes down-left to the left end of row 5, waits
// there for the snake, and hops up-left onto the disk beside it when the
// snake has come close. The round is traced a line a frame.
class DiskLure : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_vars();
    reset_enemies();
    std::memset(key_down, 0, sizeof key_down);
    last_scan = previous_scan = 0;
    sound_off = 1;
    reset_random();
    backend_ = new platform::HeadlessBackend({}, 6000);
    platform::install_backend(backend_);
    install_keyboard();
    build_board(players[0].board, 0);
    game.current_map = players[0].board;
    place_disks();
    game.lives = 3;
    game.next_life_score = 8000;
    game.creature_variant = 8;
    reset_hopper();
  }
  void TearDown() override {
    remove_keyboard();
    platform::install_backend(nullptr);
    delete backend_;
    std::memset(key_down, 0, sizeof key_down);
  }

  void play() {
    const char* moves = "LLLLU";
    int next = 0;
    uint8_t held = 0;
    backend_->on_tick = [&, this](uint64_t tick) {
      trace_.emplace_back();
      append_trace_line(trace_.back(), tick);
      hopper_.push_back({game.score, game.hopper_x, game.hopper_y, game.hopper_state});
      // PYRAHOP_SHOTS=DIR keeps a 3x picture every 30 frames, for looking at.
      if (const char* dir = std::getenv("PYRAHOP_SHOTS"); dir && tick % 30 == 0) {
        std::string error;
        platform::write_png(std::string(dir) + "/lure-" + std::to_string(tick) + ".png",
                            platform::display(), 3, error);
      }
      if (held && game.hop_direction != 0) {
        platform::deliver_key_byte(static_cast<uint8_t>(held | 0x80));
        held = 0;
        return;
      }
      if (held || moves[next] == 0 || game.hopper_state != kHopperOnPyramid ||
          game.hop_direction != 0) {
        return;
      }
      // The last move waits for the hatched snake to rest one row away.
      if (moves[next] == 'U' &&
          !(snake_state == kSnakeChasing && snake_dir == 0 && snake_y >= game.hopper_y - 24 &&
            snake_y <= game.hopper_y + 24)) {
        return;
      }
      held = moves[next++] == 'L' ? 44 : 30;  // Z down-left, A up-left
      platform::deliver_key_byte(held);
    };
    try {
      play_round(1, 1, 0);
    } catch (const platform::QuitRequested&) {
    }
    backend_->on_tick = nullptr;
  }

  struct HopperAt {
    int32_t score;
    int16_t x, y, state;
  };
  platform::HeadlessBackend* backend_ = nullptr;
  std::vector<std::string> trace_;
  std::vector<HopperAt> hopper_;  // beside each trace line
};

TEST_F(DiskLure, SnakeFollowsTheRideOffThePyramid) {
  play();
  int boarded = -1, jumped = -1, paid = -1, landed = -1;
  for (int t = 0; t < static_cast<int>(trace_.size()); ++t) {
    const std::string& l = trace_[t];
    if (boarded < 0 && traced(l, "ride", "state") == 2) boarded = t;
    if (jumped < 0 && traced(l, "snake", "state") == kSnakeFalling) jumped = t;
    if (paid < 0 && traced(l, "", "snake_lured") == 1) paid = t;
    if (paid >= 0 && landed < 0 && traced(l, "", "snake_lured") == 0) landed = t;
  }
  ASSERT_GE(boarded, 0) << "no disk was boarded";
  ASSERT_GT(jumped, boarded) << "the snake did not jump off after the boarding";
  ASSERT_GT(paid, jumped) << "the fall was not paid";
  ASSERT_GT(landed, paid) << "the hopper never stood again";

  // The snake reached the ridden disk's row at (80, 96); the target (48, 96)
  // lay left on the same row, so it hopped up-left into the void above and
  // fell from (64, 72). Every other enemy started again with its level-round
  // delay.
  const std::string& jump = trace_[jumped];
  EXPECT_EQ(traced(jump, "snake", "x"), 63);
  EXPECT_EQ(traced(jump, "snake", "y"), 74);
  EXPECT_EQ(traced(jump, "snake", "dir"), -1);
  EXPECT_EQ(traced(jump, "red_balls", "state"), kActorEntering);
  EXPECT_EQ(traced(jump, "red_balls", "delay"), 180);
  EXPECT_EQ(traced(jump, "red_balls", "y"), -32);
  EXPECT_EQ(hopper_[jumped].state, kHopperRiding);  // the hopper is still on its way up

  // 500 points as the snake passes y = 240, a new snake ball, and the lure.
  EXPECT_EQ(hopper_[paid].score - hopper_[paid - 1].score, 500);
  EXPECT_GT(traced(trace_[paid - 1], "snake", "y"), 240);
  EXPECT_EQ(traced(trace_[paid], "snake", "state"), kSnakeDropping);
  EXPECT_EQ(traced(trace_[paid], "snake", "y"), -32);
  EXPECT_EQ(traced(trace_[paid], "snake", "wait"), 500);

  // While lured nothing moves or counts down, until the hopper has dropped
  // onto the top cube.
  auto enemies = [&](int t) {
    const std::string& l = trace_[t];
    const size_t from = l.find("\"red_balls\"");
    return l.substr(from, l.find("\"disk_count\"", from) - from);
  };
  for (int t = paid + 1; t < landed; ++t) {
    ASSERT_EQ(enemies(t), enemies(paid)) << "frame " << t;
  }
  EXPECT_EQ(hopper_[landed].x, 128);
  EXPECT_EQ(hopper_[landed].y, 24);
  EXPECT_EQ(hopper_[landed].state, kHopperOnPyramid);
  EXPECT_EQ(traced(trace_[landed], "snake", "wait"), 499);  // moving again at once
  EXPECT_EQ(traced(trace_[landed], "disks", "present"), 0);  // the ridden disk is gone
}

// Contacts through the round loop's real frame order, level 1 round 3 (the
// green ball and the creature come, no red balls): at one frame a red ball
// and a catchable enemy are put onto the standing hopper together.
class SameFrameContacts : public DiskLure {
 protected:
  void play_with(void (*place)(), uint64_t frame_limit) {
    delete backend_;
    backend_ = new platform::HeadlessBackend({}, frame_limit);
    platform::install_backend(backend_);
    build_board(players[0].board, 2);
    game.level_round = 2;
    game.current_map = players[0].board;
    place_disks();
    reset_hopper();
    backend_->on_tick = [this, place](uint64_t tick) {
      if (tick == kAt) {
        score_before_ = game.score;
        place();
      }
      if (tick == kAt + 3) freeze_after_ = game.freeze_active;
    };
    try {
      play_round(1, 1, 0);
      ended_ = true;
    } catch (const platform::QuitRequested&) {
      ended_ = false;
    }
    backend_->on_tick = nullptr;
  }
  static void on_hopper(Actor& a) {
    a.state = kActorOnPyramid;
    a.x = 128;
    a.y = 24;
    a.delay = 5;
  }
  static constexpr uint64_t kAt = 150;  // well after the round's start
  int32_t score_before_ = 0;
  int16_t freeze_after_ = 0;
  bool ended_ = false;
};

TEST_F(SameFrameContacts, GreenBallCaughtWithARedBallFreezesAndSavesTheHopper) {
  play_with(
      [] {
        on_hopper(red_balls[0]);
        on_hopper(green_ball);
      },
      kAt + 30);
  EXPECT_FALSE(ended_) << "outcome " << game.round_outcome;
  EXPECT_EQ(freeze_after_, 1);
  EXPECT_EQ(game.score - score_before_, 100);
  EXPECT_EQ(contact_code, 0);
}

TEST_F(SameFrameContacts, CreatureCaughtWhileARedBallHitsPaysAndCostsTheLife) {
  play_with(
      [] {
        on_hopper(red_balls[1]);
        on_hopper(creature);
      },
      kAt + 30);
  EXPECT_TRUE(ended_);
  EXPECT_EQ(game.round_outcome, kOutcomeContact);
  EXPECT_EQ(game.score - score_before_, 300);
  EXPECT_EQ(freeze_after_, 0);
}

}  // namespace
