// The machine in a window, through SDL2: picture, frame clock, keyboard,
// audio and gamepad. Nothing of SDL shows through this header.
#pragma once

#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/window_state.h"

namespace platform {

class SessionPlayback;

struct SdlSettings {
  WindowState start;
  // Where F12 writes its pictures (made when the first one is taken).
  std::string screenshot_dir;
  // When set, the game receives the recording's input instead of the
  // keyboard's (Esc ends it, F12 still takes pictures). Not owned.
  SessionPlayback* playback = nullptr;
  // Kept up to date as the player changes full screen or the window size.
  WindowState* chosen = nullptr;
};

// Opens the window (hidden until the game sets its picture mode). On failure
// returns null and says why in `error`, one line.
std::unique_ptr<Backend> create_sdl_backend(const SdlSettings& settings, std::string& error);

}  // namespace platform
