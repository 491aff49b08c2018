// The machine in a window, through the Win32 API alone: picture, frame
// clock, keyboard, sound, joystick and console. Nothing of Windows shows
// through this header.
#pragma once

#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/win32/win32_console.h"

namespace platform {

struct Win32Options {
  bool fullscreen = false;
  int scale = 3;                      // the window's first size, times 320 x 240
  std::wstring screenshot_folder;     // F12 writes here
  win32::Console* console = nullptr;  // where the game's text lines go (not owned)
  std::wstring settings_path;         // full screen and scale are remembered here (empty: not)
};

// Opens the window (hidden until the game sets its picture mode). On failure
// returns null and says why in `error`, one line.
std::unique_ptr<Backend> create_win32_backend(const Win32Options& options, std::string& error);

}  // namespace platform
