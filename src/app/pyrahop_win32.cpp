// pyrahop.exe: the game in a window on Windows. The samples lie beside the
// executable; the player's files (high scores, keys, settings, screenshots,
// the log of the last run) live in %APPDATA%\PyraHop. The options are the
// Linux window's (see --help), and so are recorded sessions and their
// playback.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/session_files.h"
#include "app/settings_file.h"
#include "app/window_options.h"
#include "platform/file_places.h"
#include "platform/shared/recording_file.h"
#include "platform/shared/session_playback.h"
#include "platform/shared/session_recorder.h"
#include "platform/win32/wide_paths.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_console.h"
#include "program/entry.h"
#include "program/run_hashes.h"
#include "pyrahop_version.h"

namespace {

namespace win32 = platform::win32;

constexpr const char* kHelpFooter =
    "Keys in the window: Alt+Enter full screen on/off, F12 screenshot.\n"
    "Files: the samples beside pyrahop.exe; pzhigh.dat, pzkeys.dat, pyrahop.conf,\n"
    "pyrahop.log and screenshots\\ in %APPDATA%\\PyraHop.\n"
    "PYRAHOP_PRINT_HASH=1 prints the hash of the last picture at the end.\n"
    "See README.txt.";

// Text for the player outside the game: on the console when there is one,
// else in a message box (a double-clicked program has nowhere else); in the
// log too, once it is open.
enum class Tone { kInformation, kWarning, kError };

void tell(win32::Console& console, const std::string& text, Tone tone) {
  console.write(text);  // the console if attached, and the log once it is open
  if (console.attached()) return;
  MessageBoxW(nullptr, win32::widen(text).c_str(), L"PyraHop",
              MB_OK | (tone == Tone::kError     ? MB_ICONERROR
                       : tone == Tone::kWarning ? MB_ICONWARNING
                                                : MB_ICONINFORMATION));
}

// When the player's folder cannot be used, or a recording is played back,
// the game's saved files live in a scratch folder that is removed at the
// end: nothing is kept, and nothing is written anywhere unexpected.
class ScratchFolder {
 public:
  // Makes the folder and makes it the current one, where the game keeps
  // its saved files.
  bool enter(std::string& error) {
    if (!path_.empty()) return true;
    wchar_t temp[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0 || n > MAX_PATH) {
      error = "no temporary folder";
      return false;
    }
    const std::wstring path =
        std::wstring(temp) + L"PyraHop-" + std::to_wstring(GetCurrentProcessId());
    if (!win32::make_folder(path, error)) return false;
    path_ = path;  // made: removed at the end
    if (!SetCurrentDirectoryW(path_.c_str())) {
      error = win32::system_message(GetLastError());
      return false;
    }
    return true;
  }
  ~ScratchFolder() {
    if (path_.empty()) return;
    SetCurrentDirectoryW(win32::executable_folder().c_str());
    // Every file the game made there: the saved files, their lock, a
    // temporary file of a save cut short.
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path_ + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
          DeleteFileW((path_ + L"\\" + found.cFileName).c_str());
        }
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
    RemoveDirectoryW(path_.c_str());
  }

 private:
  std::wstring path_;
};

// A file named on the command line, made absolute: the program changes its
// current folder before it opens it.
std::string named_file(const std::string& path) {
  return path.empty() ? path : win32::narrow(win32::full_path(win32::widen(path)));
}

}  // namespace

int main(int argc, char** argv_in_code_page) {
  win32::Console console;
  std::vector<std::string> args = app::utf8_arguments(argc, argv_in_code_page);
  if (args.empty()) args.push_back("pyrahop");
  std::vector<const char*> argv;
  for (std::string& a : args) {
    if (a == "/?") a = "--help";  // how Windows programs are asked for help
    argv.push_back(a.c_str());
  }
  app::WindowOptions o;
  std::string message;
  if (const int status = app::parse_window_options(static_cast<int>(argv.size()), argv.data(),
                                                   kPyrahopVersion, kHelpFooter, o, message);
      status >= 0) {
    tell(console, message, status == 0 ? Tone::kInformation : Tone::kError);
    return status;
  }
  const std::string data_dir = named_file(o.data_dir);
  const std::string record = named_file(o.record);
  const std::string playback_file = named_file(o.playback);

  const bool own_folder = !data_dir.empty();
  std::wstring folder = own_folder ? win32::widen(data_dir) : win32::player_folder();
  // The saved files go to the current folder, made the player's below.
  platform::set_file_places(own_folder ? data_dir : win32::narrow(win32::executable_folder()), "");

  // The player's files go where the game writes them: its current folder.
  std::string error;
  ScratchFolder scratch;
  bool keeping =
      !folder.empty() && win32::make_folder(folder, error) && SetCurrentDirectoryW(folder.c_str());
  if (keeping) {
    console.open_log(folder + L"\\pyrahop.log");
  } else {
    if (error.empty())
      error = folder.empty() ? "Windows names no application data folder"
                             : win32::system_message(GetLastError());
    const std::string warning = "pyrahop: cannot keep the saved files in " + win32::narrow(folder) +
                                " (" + error +
                                "): high scores, keys and settings will not be kept.\n";
    std::string scratch_error;
    if (!scratch.enter(scratch_error)) {
      tell(console, warning + "pyrahop: no scratch folder either: " + scratch_error + "\n",
           Tone::kError);
      return 1;
    }
    tell(console, warning, Tone::kWarning);
  }

  // A playback starts from the saved files the session started from, in a
  // scratch folder, and leaves the player's own alone.
  std::unique_ptr<platform::SessionPlayback> playback;
  if (!playback_file.empty()) {
    platform::Recording recording;
    if (!app::load_recording(playback_file, kPyrahopVersion, recording, error) ||
        !scratch.enter(error) || !platform::restore_saved_files(recording, "", error)) {
      tell(console, "pyrahop: " + error + "\n", Tone::kError);
      return 1;
    }
    playback = std::make_unique<platform::SessionPlayback>(
        std::move(recording.script), platform::recording_frames(recording), recording.silent);
  }

  platform::SessionRecorder recorder;
  if (!record.empty()) {
    if (!recorder.open(record, kPyrahopVersion, app::read_saved_files(""), error)) {
      tell(console, "pyrahop: " + error + "\n", Tone::kError);
      return 1;
    }
    platform::set_input_watcher(&recorder);
  }

  // Full screen and scale as last left, then as asked on the command line.
  const std::string settings_path =
      keeping ? win32::narrow(folder + L"\\pyrahop.conf") : std::string();
  app::StartSettings start;
  if (keeping) start = app::settings_at_start(settings_path);
  console.write(start.warnings);
  const app::WindowSettings asked = app::with_options(start.settings, o);
  platform::WindowState chosen{asked.fullscreen, asked.scale};

  platform::Win32Options window;
  window.fullscreen = chosen.fullscreen;
  window.scale = chosen.scale;
  if (keeping) window.screenshot_folder = folder + L"\\screenshots";
  window.console = &console;
  window.chosen = &chosen;
  window.playback = playback.get();

  std::unique_ptr<platform::Backend> backend = platform::create_win32_backend(window, error);
  if (!backend) {
    tell(console, "pyrahop: " + error + "\n", Tone::kError);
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
  console.write(app::picture_hash_line());

  // The window as the player left it, for the next start.
  const app::WindowSettings now{chosen.fullscreen, chosen.scale};
  if (keeping && (!start.on_disk || !(now == start.settings)) &&
      !app::replace_settings(settings_path, now, error)) {
    console.write("pyrahop: " + error + "\n");
  }
  return status;
}
