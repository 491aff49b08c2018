#include "app/window_options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace app {

int parse_window_options(int argc, char** argv, const std::string& version, WindowOptions& out) {
  CLI::App cli{"PyraHop: hop the pyramid, turn every cube, keep away from the snake.", "pyrahop"};
  cli.set_version_flag("--version", "pyrahop " + version, "Print the version and exit");
  auto* full = cli.add_flag("--fullscreen", out.fullscreen, "Start in full screen");
  auto* window = cli.add_flag("--window", out.window, "Start in a window");
  full->excludes(window);
  cli.add_option("--scale", out.scale, "Start with a window of N times 320 x 240")
      ->type_name("N")
      ->check(CLI::Range(1, 16));
  cli.add_option("--data-dir", out.data_dir,
                 "Read the samples from DIR and keep the saved files and screenshots there")
      ->type_name("DIR");
  auto* record = cli.add_option("--record", out.record,
                                "Record every key and joystick reading the game gets into FILE")
                     ->type_name("FILE");
  auto* playback =
      cli.add_option("--playback", out.playback, "Show a recorded session (Esc ends it)")
          ->type_name("FILE");
  record->excludes(playback);
  cli.footer(
      "Keys in the window: Alt+Enter full screen on/off, F12 screenshot.\n"
      "Files: samples in ../share/pyrahop beside the program (or the current directory);\n"
      "pzhigh.dat and pzkeys.dat in $XDG_DATA_HOME/pyrahop; window settings in\n"
      "$XDG_CONFIG_HOME/pyrahop/pyrahop.conf; screenshots in $XDG_PICTURES_DIR/pyrahop.\n"
      "PYRAHOP_PRINT_HASH=1 prints the hash of the last picture at the end.\n"
      "See pyrahop(6).");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::printf("pyrahop %s\n", version.c_str());
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "pyrahop: %s\n%s", e.what(), cli.help().c_str());
    return 2;
  }
  return -1;
}

}  // namespace app
