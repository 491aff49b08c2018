// Where the game's text lines go on Windows: the console the game was
// started from, if any, and always the log file pyrahop.log in the player's
// folder, so a double-clicked game leaves its messages somewhere to read.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform::win32 {

class Console {
 public:
  // Attaches to the console of the parent process when there is one.
  Console();
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Starts the log afresh at `path` (each run replaces the last one's).
  void open_log(const std::wstring& path);
  void write(std::string_view text);
  bool attached() const { return output_ != nullptr; }
  // Waits for a key on the console; returns at once without one.
  void wait_key();

 private:
  void* output_ = nullptr;  // the console's screen buffer, when attached
  void* input_ = nullptr;
  std::FILE* log_ = nullptr;
};

}  // namespace platform::win32
