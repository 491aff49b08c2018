// Plays the hopper from a plan of hops, the way a player at the keyboard
// would: each hop's key goes down once the hopper has stood still for the
// planned number of frames, and comes up as soon as the hop has started.
// Call tick() once a frame (HeadlessBackend::on_tick).
#pragma once

#include <cstdint>
#include <vector>

#include "input/scan_codes.h"
#include "platform/machine.h"
#include "state/game_vars.h"

struct PlannedHop {
  int16_t wait;  // frames to stand before the key goes down
  char move;     // 'U' up-left, 'R' up-right, 'D' down-right, 'L' down-left
};

class HopDriver {
 public:
  explicit HopDriver(std::vector<PlannedHop> plan) : plan_(std::move(plan)) {}

  void tick() {
    if (!in_round_) {
      // The round loop is the only one that counts frames.
      if (!seen_counter_) {
        start_counter_ = game.frame_counter;
        seen_counter_ = true;
      }
      if (game.frame_counter == start_counter_) return;
      in_round_ = true;
    }
    const bool standing = game.hopper_state == kHopperOnPyramid && game.hop_direction == 0;
    if (held_ && !standing) {
      platform::deliver_key_byte(static_cast<uint8_t>(held_ | kScanReleased));
      held_ = 0;
    }
    if (!standing) {
      stood_ = 0;
      return;
    }
    if (held_ || next_ >= plan_.size()) return;
    if (stood_++ < plan_[next_].wait) return;
    held_ = key_for(plan_[next_++].move);
    platform::deliver_key_byte(held_);
  }

  size_t hops_started() const { return next_; }
  bool done() const { return next_ >= plan_.size() && held_ == 0; }

  static uint8_t key_for(char move) {
    switch (move) {
      case 'R':
        return kScanK;
      case 'D':
        return kScanM;
      case 'U':
        return kScanA;
      default:
        return kScanZ;
    }
  }

 private:
  std::vector<PlannedHop> plan_;
  size_t next_ = 0;
  uint8_t held_ = 0;
  int stood_ = 0;
  bool in_round_ = false;
  bool seen_counter_ = false;
  uint16_t start_counter_ = 0;
};
