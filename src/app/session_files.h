// The program's side of recorded sessions: the saved files a session starts
// from, a scratch directory for replays, and reading a recording made by
// this version of the program.
#pragma once

#include <string>
#include <vector>

#include "platform/shared/recording_file.h"

namespace app {

// pzhigh.dat and pzkeys.dat as they stand in `dir` now.
std::vector<platform::SavedFile> read_saved_files(const std::string& dir);

// Reads the recording and refuses one from another version. `error` is one
// line.
bool load_recording(const std::string& path, const std::string& version, platform::Recording& out,
                    std::string& error);

// A fresh private directory for a replay's saved files, so a replay never
// touches the player's own; removed with its contents by remove_scratch.
bool make_scratch_dir(std::string& dir, std::string& error);
void remove_scratch(const std::string& dir);

}  // namespace app
