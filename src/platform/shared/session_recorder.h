// Writes what the game receives (key bytes and joystick readings, each with
// its tick) to a recording in the runner's key script format, line by line
// and flushed at once, so a session cut short is complete up to its last
// tick.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace platform {

// A saved file as it stood when the session began (absent: not there).
struct SavedFile {
  std::string name;
  bool present = false;
  std::vector<uint8_t> bytes;
};

class SessionRecorder final : public InputWatcher {
 public:
  ~SessionRecorder() override;
  // Creates the file and writes the header: program version, date, and the
  // saved files the game starts from. False with `error` set on failure.
  bool open(const std::string& path, const std::string& version,
            const std::vector<SavedFile>& saved, std::string& error);
  // Notes the tick at which the session ended and closes the file.
  void finish(uint64_t end_tick);

  void key_byte(uint64_t tick, uint8_t scan_byte) override;
  void joystick(uint64_t tick, bool present, uint16_t x, uint16_t y, bool fire) override;
  void sound_missing() override { line("# sound none\n"); }

 private:
  void line(const char* text);

  std::FILE* file_ = nullptr;
  bool joystick_seen_ = false;
  bool joy_present_ = false;
  uint16_t joy_x_ = 0;
  uint16_t joy_y_ = 0;
  bool joy_fire_ = false;
};

}  // namespace platform
