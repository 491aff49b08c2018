// The game options (lives, start level and round, sound) and the controls
// options (keys, joystick calibration, joystick on/off and sensitivity).
#pragma once

#include <cstdint>

class TraceWriter;

void game_options_menu();
void controls_options_menu();
// Adds the options, the joystick state and the players' keys to a trace line.
void trace_front(TraceWriter& w);
