// Keeps a window lost under the program from ending it: on X11 an error about
// the game's window (destroyed from outside) or a broken connection to the X
// server would end the process in Xlib, before the game could save anything.
// Watched, either one only marks the window lost, and the backend then ends
// the program through the normal shutdown, as a closed window does.
#pragma once

struct SDL_Window;

namespace platform {

// Starts watching the X connection of `window` (nothing on other video
// drivers). Call once, after the window is made.
void watch_x11_window(SDL_Window* window);

// Whether the window or the connection under it was lost.
bool x11_window_lost();

// Whether the connection to the X server broke (the server ended, or the
// program was cut off from it). Nothing more may then be asked of SDL's video:
// closing it would end the process in Xlib.
bool x11_connection_lost();

// Once the window is destroyed and before SDL closes: takes in the errors of
// the requests made on a lost window while the watch still stands.
void settle_x11_window();

}  // namespace platform
