// The window settings chosen in play (full screen, scale), remembered in
// pyrahop.conf in the player's folder: a small "key = value" text file.
#pragma once

#include <string>

namespace platform::win32 {

struct WindowSettings {
  bool fullscreen = false;
  int scale = 3;  // times 320 x 240
};

inline constexpr int kMaxScale = 16;

// Reads the file into `settings`. A missing file leaves them as they are; a
// damaged one too, with a one-line warning in `warning`.
void load_settings(const std::wstring& path, WindowSettings& settings, std::string& warning);
// Writes a complete new file in place of the old one, flushed. False with
// the reason in `error`.
bool save_settings(const std::wstring& path, const WindowSettings& settings, std::string& error);

}  // namespace platform::win32
