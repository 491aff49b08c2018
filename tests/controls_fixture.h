// Shared by the menu, key and joystick tests: the game's front-end state at
// program start, a headless machine fed with a key and joystick script, and
// a scratch directory for the files the screens write.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "front/options_menus.h"
#include "gfx/text.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "platform/headless/headless_backend.h"
#include "play/player_keys.h"
#include "program/game_state_reset.h"
#include "run_support.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

namespace controls_test {

inline void reset_front_state() {
  reset_game_state();
  sound.sound_off = 1;
}

// Key strokes (press, release two ticks later), one every `gap` ticks from `start`.
inline std::string strokes(std::initializer_list<const char*> keys, uint64_t start = 10,
                           uint64_t gap = 10) {
  std::ostringstream s;
  uint64_t t = start;
  for (const char* k : keys) {
    s << t << " press " << k << "\n" << t + 2 << " release " << k << "\n";
    t += gap;
  }
  return s.str();
}

// Runs the game's routines on the headless machine with a script; the frame
// limit turns a screen that never returns into a failed test.
class ScriptedMachine {
 public:
  explicit ScriptedMachine(const std::string& script, uint64_t frame_limit = 100000) {
    platform::Script parsed;
    std::istringstream in(script);
    std::string error;
    EXPECT_TRUE(platform::parse_script(in, parsed, error)) << error;
    backend_ = std::make_unique<platform::HeadlessBackend>(std::move(parsed), frame_limit);
    platform::install_backend(backend_.get());
    install_keyboard();
  }
  ~ScriptedMachine() {
    remove_keyboard();
    platform::install_backend(nullptr);
  }
  platform::HeadlessBackend& backend() { return *backend_; }
  ScriptedMachine(const ScriptedMachine&) = delete;
  ScriptedMachine& operator=(const ScriptedMachine&) = delete;

 private:
  std::unique_ptr<platform::HeadlessBackend> backend_;
};

// A fresh directory made current for the test, removed afterwards.
class ScratchDir : public run_support::WorkDir {
 public:
  ScratchDir() : WorkDir("pyrahop-controls") {}
};

}  // namespace controls_test
