// The machine in a window, through the Win32 API alone: picture, frame
// clock, keyboard, sound, joystick and console. Nothing of Windows shows
// through this header.
#pragma once

#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/win32/win32_console.h"
#include "platform/window_state.h"

namespace platform {

class SessionPlayback;

struct Win32Options {
  bool fullscreen = false;
  int scale = 3;                      // the window's first size, times 320 x 240
  std::wstring screenshot_folder;     // F12 writes here
  win32::Console* console = nullptr;  // where the game's text lines go (not owned)
  // Set as the window closes: full screen or not, and the windowed size to
  // come back to (not owned; null: not wanted).
  WindowState* chosen = nullptr;
  // When set, the game receives the recording's input instead of the
  // keyboard's (Esc ends it, F12 still takes pictures). Not owned.
  SessionPlayback* playback = nullptr;
};

// Opens the window (hidden until the game sets its picture mode). On failure
// returns null and says why in `error`, one line.
std::unique_ptr<Backend> create_win32_backend(const Win32Options& options, std::string& error);

}  // namespace platform
