#include "platform/sdl/x11_window_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(PYRAHOP_WATCH_X11)
#define PYRAHOP_X11_WATCHED 1
#include <X11/Xlib.h>
#endif

namespace platform {

namespace {

// Set from inside Xlib's handlers, read on the game's thread between ticks.
bool lost = false;
bool connection_lost = false;

#if PYRAHOP_X11_WATCHED

::Display* watched_display = nullptr;
::Window watched_window = 0;
XErrorHandler earlier_handler = nullptr;

// An error about the game's window means it is gone (BadWindow, or
// BadDrawable from the picture upload); any other error goes on to the
// handler that was there before.
int on_x_error(::Display* display, XErrorEvent* error) {
  if (error->resourceid == watched_window &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    lost = true;
    return 0;
  }
  if (lost) return 0;  // late echoes of the same loss while shutting down
  return earlier_handler ? earlier_handler(display, error) : 0;
}

// Xlib calls these two once the connection broke, and each would end the
// process. Returning from both leaves the connection marked broken, and every
// later call on it returns at once.
int on_connection_error(::Display*) {
  if (!lost) std::fputs("pyrahop: the connection to the display was lost\n", stderr);
  lost = connection_lost = true;
  return 0;
}
void on_connection_lost(::Display*, void*) {
  lost = connection_lost = true;
}

#endif

}  // namespace

void watch_x11_window(SDL_Window* window) {
#if PYRAHOP_X11_WATCHED
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched_display = info.info.x11.display;
  watched_window = info.info.x11.window;
  earlier_handler = XSetErrorHandler(on_x_error);
  XSetIOErrorHandler(on_connection_error);
  XSetIOErrorExitHandler(watched_display, on_connection_lost, nullptr);
#else
  (void)window;
#endif
}

bool x11_window_lost() {
  return lost;
}

bool x11_connection_lost() {
  return connection_lost;
}

void settle_x11_window() {
#if PYRAHOP_X11_WATCHED
  // Errors come back late: those of the requests made so far must reach our
  // handler before SDL puts the earlier one back when it closes.
  if (watched_display && lost) XSync(watched_display, False);
#endif
}

}  // namespace platform
