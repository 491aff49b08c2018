// The window program's command-line options. Plain C++ (CLI11), shared by
// every window edition of the game.
#pragma once

#include <string>

namespace app {

struct WindowOptions {
  bool fullscreen = false;
  bool window = false;
  int scale = 0;  // 0: as remembered
  std::string data_dir;
  std::string record;
  std::string playback;
};

// Parses the options. Returns -1 to go on, or the exit status when the
// program must end here: 0 after --help or --version, 2 after a bad option
// (one line saying what was wrong, then the usage, on stderr).
int parse_window_options(int argc, char** argv, const std::string& version, WindowOptions& out);

}  // namespace app
