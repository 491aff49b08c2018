// The headless machine for tests that run play in-process: the key state
// cleared, the backend and the game's keyboard handler installed, and all of
// it taken down again when the machine goes out of scope.
#pragma once

#include <cstdint>
#include <cstring>

#include "input/keyboard.h"
#include "platform/headless/headless_backend.h"

class PlayMachine {
 public:
  explicit PlayMachine(uint64_t frame_limit, platform::Script script = {})
      : backend_(std::move(script), frame_limit) {
    clear_keys();
    platform::install_backend(&backend_);
    install_keyboard();
  }
  ~PlayMachine() {
    remove_keyboard();
    platform::install_backend(nullptr);
    clear_keys();
  }
  PlayMachine(const PlayMachine&) = delete;
  PlayMachine& operator=(const PlayMachine&) = delete;

  platform::HeadlessBackend& backend() { return backend_; }

 private:
  static void clear_keys() {
    std::memset(key_down, 0, sizeof key_down);
    last_scan = previous_scan = 0;
  }
  platform::HeadlessBackend backend_;
};
