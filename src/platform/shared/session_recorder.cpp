/*
 * Writes a recording as the session runs. open writes the header with the UTC date. Each key byte
 * and each joystick change then becomes a script line, and finish appends the end tick and closes
 * the file. Every line is flushed at once, so a session cut short keeps what it recorded.
 */
#include "platform/shared/session_recorder.h"

#include <ctime>

#include "platform/file_sync.h"
#include "platform/shared/recording_file.h"

namespace platform {

SessionRecorder::~SessionRecorder() {
  if (file_) std::fclose(file_);
}

bool SessionRecorder::open(const std::string& path, const std::string& version,
                           const std::vector<SavedFile>& saved, std::string& error) {
  // Binary: the same bytes on every system, so a recording made on Windows
  // replays anywhere.
  file_ = open_file(path.c_str(), "wb");
  // On failure file_ stays null, so every later call writes nothing.
  if (!file_) {
    error = "cannot write the recording " + path;
    return false;
  }
  std::string header = recording_header(version, saved);
  char date[64];
  const std::time_t now = std::time(nullptr);
  const std::tm* utc = std::gmtime(&now);
  // The date line is left out when the time cannot be converted or formatted.
  if (utc && std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", utc)) {
    header += std::string("# date ") + date + "\n";
  }
  line(header.c_str());
  return true;
}

void SessionRecorder::finish(uint64_t end_tick) {
  // A second finish, or one after a failed open, does nothing.
  if (!file_) return;
  char text[48];
  std::snprintf(text, sizeof text, "# end %llu\n", static_cast<unsigned long long>(end_tick));
  line(text);
  std::fclose(file_);
  file_ = nullptr;
}

void SessionRecorder::line(const char* text) {
  if (!file_) return;
  std::fputs(text, file_);
  std::fflush(file_);
}

void SessionRecorder::key_byte(uint64_t tick, uint8_t scan_byte) {
  char text[48];
  // Tick 5 and byte 0x9E give "5 0x9E", a form that parse_script reads back as a byte.
  std::snprintf(text, sizeof text, "%llu 0x%02X\n", static_cast<unsigned long long>(tick),
                scan_byte);
  line(text);
}

void SessionRecorder::joystick(uint64_t tick, bool present, uint16_t x, uint16_t y, bool fire) {
  // Only changes are written: the game reads the stick many times a tick.
  if (joystick_seen_ && present == joy_present_ &&
      (!present || (x == joy_x_ && y == joy_y_ && fire == joy_fire_))) {
    return;
  }
  // Before any reading the runner's stick is absent, as here.
  if (!joystick_seen_ && !present) {
    joystick_seen_ = true;
    joy_present_ = false;
    return;
  }
  joystick_seen_ = true;
  joy_present_ = present;
  joy_x_ = x;
  joy_y_ = y;
  joy_fire_ = fire;
  char text[64];
  if (present) {
    std::snprintf(text, sizeof text, "%llu joy %u %u %d\n", static_cast<unsigned long long>(tick),
                  static_cast<unsigned>(x), static_cast<unsigned>(y), fire ? 1 : 0);
  } else {
    std::snprintf(text, sizeof text, "%llu joy none\n", static_cast<unsigned long long>(tick));
  }
  line(text);
}

}  // namespace platform
