// How a window edition shows the game: full screen or not, and the window's
// whole multiple of 320 x 240. Each window starts from one and reports the
// one the player left it in, for the program to remember.
#pragma once

namespace platform {

inline constexpr int kMaxWindowScale = 16;

struct WindowState {
  bool fullscreen = false;
  int scale = 3;
};

}  // namespace platform
