// Shared by the attract-cycle and demo tests: the program-start state of the
// cycle, play and enemies, on a headless machine without sound.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "front/attract_cycle.h"
#include "gfx/backbuffer.h"
#include "input/keyboard.h"
#include "platform/headless/headless_backend.h"
#include "play/actors.h"
#include "play/game_flow.h"
#include "play/random.h"
#include "program/game_state_reset.h"
#include "scores/high_scores.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

namespace attract_test {

class AttractMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    default_high_scores();
    sound.sound_off = 1;
  }
  void TearDown() override {
    if (backend_) {
      remove_keyboard();
      platform::install_backend(nullptr);
    }
    std::memset(key_down, 0, sizeof key_down);
    last_scan = previous_scan = 0;
  }

  // A machine fed with a key script ("TICK press KEY" lines); the frame limit
  // ends a run that would never return.
  platform::HeadlessBackend& machine(const std::string& script = "", uint64_t frame_limit = 20000) {
    platform::Script parsed;
    std::istringstream in(script);
    std::string error;
    EXPECT_TRUE(platform::parse_script(in, parsed, error)) << error;
    if (backend_) platform::install_backend(nullptr);
    backend_ = std::make_unique<platform::HeadlessBackend>(std::move(parsed), frame_limit);
    platform::install_backend(backend_.get());
    install_keyboard();
    return *backend_;
  }

  // Ticks taken by one call of the cycle.
  static uint64_t timed_frame() {
    const uint64_t before = platform::tick_count();
    attract_frame();
    return platform::tick_count() - before;
  }

  std::unique_ptr<platform::HeadlessBackend> backend_;
};

// The colours other than 0 in text cell (column, row) of the BackBuffer.
inline std::set<int> cell_colours(int column, int row) {
  std::set<int> found;
  const uint16_t start =
      draw_offset(static_cast<int16_t>(8 * column + 16), static_cast<int16_t>(8 * row + 16));
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      const uint8_t v = bb_at(static_cast<uint16_t>(start + r * kRowBytes + c));
      if (v != 0) found.insert(v);
    }
  }
  return found;
}

}  // namespace attract_test
