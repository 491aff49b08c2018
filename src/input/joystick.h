// The analogue joystick: raw axis counts of joystick A, the calibration the
// calibration screens measure, and the direction letter a reading gives.
#pragma once

#include <cstdint>

#include "state/options.h"

// The last raw counts (X grows to the right, Y downwards); 1..512.
extern uint16_t joystick_x;
extern uint16_t joystick_y;

// The game port's byte: bit 4 is 0 while the fire button is held.
inline constexpr uint8_t kJoystickFireBit = 0x10;

// Reads both axes: -1 when the joystick answered, 0 when there is none (the
// counts then keep their old values).
int16_t read_joystick();
// move_request := 'U', 'R', 'D', 'L' or 0 from a fresh reading; 0 without
// reading anything while the joystick is switched off.
void joystick_direction();
// The game port's byte as the calibration reads it: bit 4 clear while fire
// is held (the other button bits stay set; the axis bits read 0).
uint8_t read_game_port();
// The buttons the other way round: bit 0 set while fire is held; 0 without
// reading anything while the joystick is switched off.
int16_t joystick_buttons();
// Program-start values of the raw counts.
void reset_joystick();
