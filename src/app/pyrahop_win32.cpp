// pyrahop.exe: the game in a window on Windows. The samples lie beside the
// executable; the player's files (high scores, keys, settings, screenshots,
// the log of the last run) live in %APPDATA%\PyraHop.

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/file_places.h"
#include "platform/win32/wide_paths.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_config.h"
#include "platform/win32/win32_console.h"
#include "program/entry.h"

namespace {

namespace win32 = platform::win32;

constexpr const char* kUsage =
    "usage: pyrahop [options]\n"
    "  --help          show this text and end\n"
    "  --version       show the version and end\n"
    "  --fullscreen    start full screen\n"
    "  --window        start in a window\n"
    "  --scale N       start with the window N times 320 x 240 (1..16)\n"
    "  --data-dir DIR  read the samples from DIR and keep the saved files there\n";

struct Options {
  int fullscreen = -1;  // -1: as remembered
  int scale = 0;        // 0: as remembered
  std::string data_dir;
};

// The few options are parsed here; a bad one gets a line and the usage.
bool parse_options(const std::vector<std::string>& args, Options& o, std::string& error,
                   bool& done) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h" || a == "/?") {
      done = true;
      error = kUsage;
      return true;
    }
    if (a == "--version") {
      done = true;
      error = std::string("PyraHop ") + PYRAHOP_VERSION + " for Windows\n";
      return true;
    }
    if (a == "--fullscreen") {
      o.fullscreen = 1;
    } else if (a == "--window") {
      o.fullscreen = 0;
    } else if (a == "--scale" || a == "--data-dir") {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      const std::string& value = args[++i];
      if (a == "--data-dir") {
        o.data_dir = value;
      } else {
        char* end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end || n < 1 || n > win32::kMaxScale) {
          error = "--scale takes a whole number from 1 to " + std::to_string(win32::kMaxScale);
          return false;
        }
        o.scale = static_cast<int>(n);
      }
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

std::vector<std::string> arguments() {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 0; wide && i < count; ++i) args.push_back(win32::narrow(wide[i]));
  if (wide) LocalFree(wide);
  return args;
}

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

// When the player's folder cannot be used, the game plays on in a scratch
// folder that is removed at the end: nothing is kept, and nothing is
// written anywhere unexpected.
class ScratchFolder {
 public:
  bool make(std::string& error) {
    wchar_t temp[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0 || n > MAX_PATH) {
      error = "no temporary folder";
      return false;
    }
    path_ = std::wstring(temp) + L"PyraHop-" + std::to_wstring(GetCurrentProcessId());
    return win32::make_folder(path_, error);
  }
  const std::wstring& path() const { return path_; }
  ~ScratchFolder() {
    if (path_.empty()) return;
    SetCurrentDirectoryW(win32::executable_folder().c_str());
    for (const wchar_t* name : {L"pzhigh.dat", L"pzkeys.dat", L"pzkeys.tmp"}) {
      DeleteFileW((path_ + L"\\" + name).c_str());
    }
    RemoveDirectoryW(path_.c_str());
  }

 private:
  std::wstring path_;
};

}  // namespace

int main() {
  win32::Console console;
  Options o;
  std::string message;
  bool done = false;
  if (!parse_options(arguments(), o, message, done)) {
    tell(console, "pyrahop: " + message + "\n" + kUsage, Tone::kError);
    return 2;
  }
  if (done) {
    tell(console, message, Tone::kInformation);
    return 0;
  }

  const bool own_folder = !o.data_dir.empty();
  std::wstring folder = own_folder ? win32::widen(o.data_dir) : win32::player_folder();
  // The saved files go to the current folder, made the player's below.
  platform::set_file_places(own_folder ? o.data_dir : win32::narrow(win32::executable_folder()),
                            "");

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
    if (!scratch.make(scratch_error) || !SetCurrentDirectoryW(scratch.path().c_str())) {
      tell(console, warning + "pyrahop: no scratch folder either: " + scratch_error + "\n",
           Tone::kError);
      return 1;
    }
    tell(console, warning, Tone::kWarning);
  }

  win32::WindowSettings settings;
  const std::wstring settings_path = keeping ? folder + L"\\pyrahop.conf" : std::wstring();
  if (keeping) {
    std::string warning;
    win32::load_settings(settings_path, settings, warning);
    if (!warning.empty()) console.write("pyrahop: " + warning + "\n");
  }
  platform::Win32Options window;
  window.fullscreen = o.fullscreen >= 0 ? o.fullscreen == 1 : settings.fullscreen;
  window.scale = o.scale > 0 ? o.scale : settings.scale;
  if (keeping) window.screenshot_folder = folder + L"\\screenshots";
  window.console = &console;
  window.settings_path = settings_path;

  std::unique_ptr<platform::Backend> backend = platform::create_win32_backend(window, error);
  if (!backend) {
    tell(console, "pyrahop: " + error + "\n", Tone::kError);
    return 1;
  }
  platform::install_backend(backend.get());
  const int status = game_main();
  platform::install_backend(nullptr);
  backend.reset();
  return status;
}
