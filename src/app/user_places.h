// Where an installed or a source-built PyraHop finds its samples and keeps
// the player's files, screenshots and settings. Plain C++: the few system
// calls live in executable_path.cpp.
#pragma once

#include <string>

namespace app {

struct Places {
  std::string samples;  // empty: the current directory
  std::string saved;    // empty: the current directory
  std::string pictures;
  std::string config_file;
};

// The directory of the running program ("" when unknown).
std::string executable_dir();

// Where the game's files are found when no directory is given:
// - the current directory, when it holds the samples (a build's run/ directory, as always);
// - the run/ directory beside the program (a build started from elsewhere), which then
//   also keeps the saved files;
// - the install's data directory ../share/pyrahop beside the program, with the saved
//   files in $XDG_DATA_HOME/pyrahop (~/.local/share/pyrahop).
// `data_dir` (the --data-dir option) puts samples, saved files and pictures in one place.
Places find_places(const std::string& data_dir);

// A sample file name the game loads first, to tell a directory of samples.
inline constexpr const char* kFirstSample = "pz-sw-a.pcm";

// Makes the directory and its parents; false with `error` when it cannot.
bool make_directory(const std::string& dir, std::string& error);

}  // namespace app
