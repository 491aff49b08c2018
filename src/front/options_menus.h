// The game options (lives, start level and round, sound) and the controls
// options (keys, joystick calibration, joystick on/off and sensitivity).
#pragma once

#include <cstdint>

// Lives at game start, 1..5; 3 at start.
extern int16_t lives_option;
// Level-round at which games start, 0..35; 0 (level 1, round 1) at start.
extern int16_t start_level_round;

class TraceWriter;

void game_options_menu();
void controls_options_menu();
// Program-start values of the options.
void reset_options();
// Adds the options, the joystick state and the players' keys to a trace line.
void trace_front(TraceWriter& w);
