// A recorded session: a key script with a header of comments naming the
// program version, the date, the saved files the game started from and the
// tick at which the session ended. The runner reads it as any key script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/shared/key_script.h"
#include "platform/shared/session_recorder.h"

namespace platform {

struct Recording {
  bool marked = false;  // carries the recording header at all
  std::string version;
  std::vector<SavedFile> saved;
  bool has_end = false;
  uint64_t end_tick = 0;
  bool silent = false;  // the session's sound device would not open
  Script script;
};

// The header lines a recorder writes first (without the date).
std::string recording_header(const std::string& version, const std::vector<SavedFile>& saved);

bool read_recording(const std::string& path, Recording& out, std::string& error);

// False, with the reason, when a recording comes from another version of the
// program: its replay would drift from what was played.
bool recording_fits(const Recording& recording, const std::string& version, std::string& error);

// The frame limit that replays all of it: its end, or just past its last
// input when it was cut short.
uint64_t recording_frames(const Recording& recording);

// Puts the saved files back in `dir` as they stood when the session began.
bool restore_saved_files(const Recording& recording, const std::string& dir, std::string& error);

}  // namespace platform
