// The joystick reading the hopper asks for each frame (input/joystick).
// Declared here until that file is in the tree; the hopper uses it only then.
#pragma once

#if __has_include("input/joystick.h")
#define PYRAHOP_HAVE_JOYSTICK 1
#include "input/joystick.h"
#else
#define PYRAHOP_HAVE_JOYSTICK 0
#endif

// Sets game.move_request to 'U', 'R', 'D', 'L' or 0 (0 while joystick_off).
void joystick_direction();
