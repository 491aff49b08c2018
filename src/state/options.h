// The menu options and the controls: what the options menus set, the keys
// each player hops with and the joystick's calibration. Owned by the options
// menus (front/options_menus, key_setup, joystick_calibration); read by play
// and the joystick.
#pragma once

#include <cstdint>

struct JoystickCalibration {
  int16_t y_max;
  int16_t y_min;
  int16_t x_min;
  int16_t x_max;
  int16_t x_centre;
  int16_t y_centre;
  int16_t right_step;  // counts per sensitivity unit, a fifteenth of each side's range
  int16_t left_step;
  int16_t down_step;
  int16_t up_step;
};

struct Options {
  // Lives at game start, 1..5.
  int16_t lives_option = 3;
  // Level-round at which games start, 0..35 (0 is level 1, round 1).
  int16_t start_level_round = 0;
  // The four movement keys of each player, as scan codes, in the order
  // right-up, right-down, left-up, left-down: K, M, A, Z at start. Player
  // 1's keys also act in demos.
  int16_t player_keys[2][4] = {{37, 50, 30, 44}, {37, 50, 30, 44}};
  JoystickCalibration joystick_calibration{};
  // Threshold in steps, 3..9.
  int16_t joystick_sensitivity = 5;
  // 1 once a calibration has succeeded; never cleared.
  int16_t joystick_present = 0;
};

extern Options options;
