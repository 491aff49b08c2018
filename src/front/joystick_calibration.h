// The joystick calibration screens: the four extremes and the centre, each
// confirmed with fire, checked, and turned into the per-side steps.
#pragma once

#include <cstdint>

// Controls options F3: the "no joystick" notice, or the calibration.
void joystick_setup();
// The calibration proper. Success switches the joystick on; a cancel, an
// error or a missing joystick switches it off.
void calibrate_joystick();
// One step: shows the live readings until fire is pressed and released
// (result 1) or Esc is pressed (result 0, once Esc is let go).
int16_t wait_fire_or_escape();
