/*
 * Parses the window program's command line into WindowOptions with CLI11 and merges it into the
 * remembered window settings. It also formats an optional screen-hash line. parse_window_options
 * declares the options and their conflicts, then turns CLI11's help, version and error exceptions
 * into an exit status and a message, with -1 meaning the program goes on. with_options is applied
 * afterwards to the settings loaded elsewhere.
 */
#include "app/window_options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

#include "program/run_hashes.h"

namespace app {

int parse_window_options(int argc, const char* const* argv, const std::string& version,
                         const std::string& footer, WindowOptions& out, std::string& message) {
  CLI::App cli{"PyraHop: hop the pyramid, turn every cube, keep away from the snake.", "pyrahop"};
  cli.set_version_flag("--version", "pyrahop " + version, "Print the version and exit");
  auto* full = cli.add_flag("--fullscreen", out.fullscreen, "Start in full screen");
  auto* window = cli.add_flag("--window", out.window, "Start in a window");
  // --fullscreen and --window cannot be given together, so with_options never sees both set.
  full->excludes(window);
  // A given value outside 1..16 fails parsing and ends with status 2. The default 0 is never
  // checked, because it only marks an absent option.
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
  // A session can be recorded or played back, never both in one run.
  record->excludes(playback);
  cli.footer(footer);
  try {
    // CLI11 reports --help, --version and errors by throwing. CallForHelp and CallForVersion
    // derive from ParseError, so they must be caught first or they would be reported as errors.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    message = cli.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    message = "pyrahop " + version + "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    message = std::string("pyrahop: ") + e.what() + "\n" + cli.help();
    return 2;
  }
  return -1;
}

WindowSettings with_options(WindowSettings settings, const WindowOptions& options) {
  if (options.fullscreen) settings.fullscreen = true;
  if (options.window) settings.fullscreen = false;
  // A scale of 0 means --scale was absent, so the remembered scale stays.
  if (options.scale != 0) settings.scale = options.scale;
  return settings;
}

std::string picture_hash_line() {
  const char* wanted = std::getenv("PYRAHOP_PRINT_HASH");
  // Unset, empty or "0" means off. Any other value, such as "1" or "yes", turns the line on.
  if (!wanted || !*wanted || std::string(wanted) == "0") return "";
  char line[40];
  // Sixteen zero-padded hex digits: with "screen " and the newline that is 24 characters, well
  // within the 40-byte buffer.
  std::snprintf(line, sizeof line, "screen %016llx\n",
                static_cast<unsigned long long>(screen_hash()));
  return line;
}

}  // namespace app
