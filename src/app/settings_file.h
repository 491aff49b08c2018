// The window's remembered settings: a small "key = value" file
// (fullscreen = yes|no, scale = 1..16), '#' starting a comment.
#pragma once

#include <string>

namespace app {

struct WindowSettings {
  bool fullscreen = false;
  int scale = 3;
  bool operator==(const WindowSettings&) const = default;
};

enum class SettingsRead { kMissing, kRead, kDamaged };

// Reads `text` into `out`; on a damaged file `out` keeps the defaults and
// `problem` says what was wrong (line number and why).
SettingsRead parse_settings(const std::string& text, WindowSettings& out, std::string& problem);
std::string format_settings(const WindowSettings& settings);

SettingsRead read_settings(const std::string& path, WindowSettings& out, std::string& problem);
// Writes through a temporary file, so a crash never leaves half a file.
bool write_settings(const std::string& path, const WindowSettings& settings, std::string& error);

}  // namespace app
