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

// Paths are UTF-8 (the game's own file calls open them, also on Windows).
// Something other than a plain file in its place reads as damaged.
SettingsRead read_settings(const std::string& path, WindowSettings& out, std::string& problem);
// Replaces the file as a whole through a temporary file, so a crash never
// leaves half a file; write_settings makes its directory first,
// replace_settings needs it there.
bool write_settings(const std::string& path, const WindowSettings& settings, std::string& error);
bool replace_settings(const std::string& path, const WindowSettings& settings, std::string& error);

// The settings a window starts from: the file's, or the defaults when it is
// missing or damaged; a damaged file is rewritten with the defaults.
struct StartSettings {
  WindowSettings settings;
  bool on_disk = false;  // the file holds `settings`
  std::string warnings;  // lines for the console ("pyrahop: ...\n"), or empty
};
StartSettings settings_at_start(const std::string& path);

}  // namespace app
