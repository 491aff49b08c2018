/*
 * Loads and saves the window settings file. load_settings reads it line by line, and each line
 * must be a blank, a '#' comment, or 'fullscreen' or 'scale' with a whole number in range. The
 * first other line marks the whole file as damaged, and the caller's settings are then left
 * untouched. save_settings writes the complete text to a '.tmp' file beside the target, flushes
 * it, and moves it over the old file.
 */
#include "platform/win32/win32_config.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win32/wide_paths.h"

namespace platform::win32 {

namespace {

// Strips spaces, tabs and CR from both ends, but not '\n', so a line read by fgets keeps its line
// end here. A string of only such characters gives an empty string.
std::string trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Accepts one to three digits and nothing else, so signs, spaces and hex are refused. For scale =
// 017, the digits pass, atoi gives 17, and that is above kMaxScale 16, so the value is refused.
bool parse_int(const std::string& text, int low, int high, int& value) {
  if (text.empty() || text.size() > 3) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const int v = std::atoi(text.c_str());
  if (v < low || v > high) return false;
  value = v;
  return true;
}

}  // namespace

void load_settings(const std::wstring& path, WindowSettings& settings, std::string& warning) {
  std::FILE* file = _wfopen(path.c_str(), L"rb");
  if (!file) return;
  // Values go into a copy first, so a damaged file changes nothing, even when its earlier lines
  // were good.
  WindowSettings read = settings;
  std::string line;
  int number = 0;
  bool damaged = false;
  char buffer[256];
  while (!damaged && std::fgets(buffer, sizeof buffer, file)) {
    ++number;
    line = trimmed(buffer);
    // The '\n' survives the first trim, so it is popped here, and a second trim removes any spaces
    // that were before it.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    line = trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    // A line without '=' becomes a key with an empty value, which parse_int refuses, so the line
    // counts as damaged.
    const std::string key = equals == std::string::npos ? line : trimmed(line.substr(0, equals));
    const std::string value = equals == std::string::npos ? "" : trimmed(line.substr(equals + 1));
    int v = 0;
    // If a key appears twice, the later line wins.
    if (key == "fullscreen" && parse_int(value, 0, 1, v)) {
      read.fullscreen = v == 1;
    } else if (key == "scale" && parse_int(value, 1, kMaxScale, v)) {
      read.scale = v;
    } else {
      damaged = true;
    }
  }
  std::fclose(file);
  // Reading stops at the first bad line, so `number` names that line in the warning.
  if (damaged) {
    warning = "ignoring " + narrow(path) + ": line " + std::to_string(number) +
              " is not 'fullscreen = 0|1' or 'scale = 1.." + std::to_string(kMaxScale) +
              "'; it will be rewritten";
    return;
  }
  settings = read;
}

bool save_settings(const std::wstring& path, const WindowSettings& settings, std::string& error) {
  const std::string text = "# PyraHop window settings, kept between runs\nfullscreen = " +
                           std::to_string(settings.fullscreen ? 1 : 0) +
                           "\nscale = " + std::to_string(settings.scale) + "\n";
  // The new text goes to a separate file, so a failed write leaves the old settings whole.
  const std::wstring temporary = path + L".tmp";
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = "cannot write " + narrow(temporary) + ": " + system_message(GetLastError());
    return false;
  }
  DWORD written = 0;
  bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
            written == text.size() && FlushFileBuffers(file);
  // The error code is taken before CloseHandle, which could change GetLastError.
  DWORD code = ok ? 0 : GetLastError();
  CloseHandle(file);
  if (ok && !MoveFileExW(temporary.c_str(), path.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ok = false;
    code = GetLastError();
  }
  if (!ok) {
    DeleteFileW(temporary.c_str());
    error = "cannot write " + narrow(path) + ": " + system_message(code);
  }
  return ok;
}

}  // namespace platform::win32
