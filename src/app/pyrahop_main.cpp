// pyrahop: the game in a window. The window program's options (see --help)
// choose where the files are, how the window starts, and whether a session
// is recorded or played back; the game itself reads no argument.

#include <cstdio>
#include <memory>
#include <string>

#include "app/session_files.h"
#include "app/settings_file.h"
#include "app/user_places.h"
#include "app/window_options.h"
#include "platform/file_places.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/shared/picture_files.h"
#include "platform/shared/session_playback.h"
#include "platform/shared/session_recorder.h"
#include "program/entry.h"
#include "program/run_hashes.h"
#include "pyrahop_version.h"

namespace {

constexpr const char* kHelpFooter =
    "Keys in the window: Alt+Enter full screen on/off, F12 screenshot.\n"
    "Files: samples in ../share/pyrahop beside the program (or the current directory);\n"
    "pzhigh.dat and pzkeys.dat in $XDG_DATA_HOME/pyrahop; window settings in\n"
    "$XDG_CONFIG_HOME/pyrahop/pyrahop.conf; screenshots in $XDG_PICTURES_DIR/pyrahop.\n"
    "PYRAHOP_PRINT_HASH=1 prints the hash of the last picture at the end.\n"
    "See pyrahop(6).";

}  // namespace

int main(int argc, char** argv) {
  app::WindowOptions options;
  std::string message;
  if (const int status =
          app::parse_window_options(argc, argv, kPyrahopVersion, kHelpFooter, options, message);
      status >= 0) {
    std::fputs(message.c_str(), status == 0 ? stdout : stderr);
    return status;
  }
  const app::Places places = app::find_places(options.data_dir);
  std::string error;

  // A playback starts from the saved files the session started from, in a
  // scratch directory, and leaves the player's own alone.
  std::unique_ptr<platform::SessionPlayback> playback;
  std::string scratch;
  std::string saved_dir = places.saved;
  if (!options.playback.empty()) {
    platform::Recording recording;
    if (!app::load_recording(options.playback, kPyrahopVersion, recording, error) ||
        !app::make_scratch_dir(scratch, error) ||
        !platform::restore_saved_files(recording, scratch, error)) {
      std::fprintf(stderr, "pyrahop: %s\n", error.c_str());
      app::remove_scratch(scratch);
      return 1;
    }
    saved_dir = scratch;
    playback = std::make_unique<platform::SessionPlayback>(
        std::move(recording.script), platform::recording_frames(recording), recording.silent);
  } else if (!app::make_directory(saved_dir, error)) {
    std::fprintf(stderr, "pyrahop: %s\n", error.c_str());
    return 1;
  }
  platform::set_file_places(places.samples, saved_dir);

  platform::SessionRecorder recorder;
  if (!options.record.empty()) {
    if (!recorder.open(options.record, kPyrahopVersion, app::read_saved_files(saved_dir), error)) {
      std::fprintf(stderr, "pyrahop: %s\n", error.c_str());
      return 1;
    }
    platform::set_input_watcher(&recorder);
  }

  // Full screen and scale as remembered, then as asked on the command line.
  app::StartSettings start;
  if (!places.config_file.empty()) start = app::settings_at_start(places.config_file);
  std::fputs(start.warnings.c_str(), stderr);
  const app::WindowSettings remembered = app::with_options(start.settings, options);
  platform::WindowState chosen{remembered.fullscreen, remembered.scale};
  platform::SdlSettings settings;
  settings.start = chosen;
  settings.screenshot_dir = places.pictures;
  settings.playback = playback.get();
  settings.chosen = &chosen;
  std::unique_ptr<platform::Backend> backend = platform::create_sdl_backend(settings, error);
  if (!backend) {
    std::fprintf(stderr, "pyrahop: %s\n", error.c_str());
    app::remove_scratch(scratch);
    return 1;
  }
  platform::install_backend(backend.get());
  const int status = game_main();
  // The frame limit that replays the session: where the window was closed,
  // or one tick past its own end, which the replay then never reaches.
  const uint64_t quit_at = platform::quit_requested_at();
  recorder.finish(quit_at != 0 ? quit_at : platform::tick_count() + 1);
  platform::set_input_watcher(nullptr);
  platform::install_backend(nullptr);
  backend.reset();
  std::fputs(app::picture_hash_line().c_str(), stdout);
  app::remove_scratch(scratch);

  const app::WindowSettings now{chosen.fullscreen, chosen.scale};
  if (!(now == remembered) && !places.config_file.empty() &&
      !app::write_settings(places.config_file, now, error)) {
    std::fprintf(stderr, "pyrahop: %s\n", error.c_str());
  }
  return status;
}
