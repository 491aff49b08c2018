// The machine in a window, through SDL2: picture, frame clock, keyboard,
// audio and gamepad. Nothing of SDL shows through this header.
#pragma once

#include <memory>
#include <string>

#include "platform/machine.h"

namespace platform {

// Opens the window (hidden until the game sets its picture mode). On failure
// returns null and says why in `error`, one line.
std::unique_ptr<Backend> create_sdl_backend(std::string& error);

}  // namespace platform
