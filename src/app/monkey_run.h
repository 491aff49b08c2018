// The runner's --monkey mode: at every tick it looks at the screen, checks
// the saved files, and hands the monkey's key bytes and joystick reading to
// the headless machine. At the end it prints where the monkey has been.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/monkey.h"
#include "app/saved_files_check.h"
#include "app/screen_watch.h"
#include "platform/headless/headless_backend.h"

class MonkeyRun {
 public:
  MonkeyRun(uint64_t seed, uint64_t frames, platform::HeadlessBackend& backend);
  // Called at the start of every tick, before the script's key bytes. Ends
  // the run (through the normal shutdown) when a saved file went bad.
  void on_tick(uint64_t tick);
  // Prints the screens seen and the verdict; the runner's exit status.
  int finish(int status, uint64_t ticks);

 private:
  uint64_t seed_;
  uint64_t frames_;
  platform::HeadlessBackend& backend_;
  Monkey monkey_;
  ScreenWatch screens_;
  SavedFilesCheck files_;
  MonkeyJoystick joystick_;
  std::vector<uint8_t> bytes_;
  std::string file_error_;
  uint64_t failed_at_ = 0;
};
