// The window program's command-line options. Plain C++ (CLI11), shared by
// every window edition of the game.
#pragma once

#include <string>

#include "app/settings_file.h"

namespace app {

struct WindowOptions {
  bool fullscreen = false;
  bool window = false;
  int scale = 0;  // 0: as remembered
  std::string data_dir;
  std::string record;
  std::string playback;
};

// Parses the options (UTF-8). Returns -1 to go on, or the exit status when
// the program must end here, with `message` the text to show: 0 after
// --help or --version (the help or the version, for standard output), 2
// after a bad option (one line saying what was wrong, then the usage, for
// standard error). `footer` ends the help: the edition's keys and files.
int parse_window_options(int argc, const char* const* argv, const std::string& version,
                         const std::string& footer, WindowOptions& out, std::string& message);

// The remembered settings with what the command line asks for instead.
WindowSettings with_options(WindowSettings settings, const WindowOptions& options);

// "screen <hash>\n" of the picture shown last, when PYRAHOP_PRINT_HASH asks
// for it (the runner's --hash of its final screen); else empty.
std::string picture_hash_line();

}  // namespace app
