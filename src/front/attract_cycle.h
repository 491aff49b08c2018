// The attract cycle between games, one frame at a time: the animated
// instruction screen, a demo round followed by the high-score table, a
// second demo and table, and the instruction screen again. It reads no keys;
// the top-level loop decides after each frame whether a key leaves it.
#pragma once

#include <cstdint>

#include "state/screens.h"

// The hop of the instruction screen: 7 pixels right and 32 down, from one
// block of text to the next. Entries 0..17 are used.
extern const int16_t intro_arc_dx[24];
extern const int16_t intro_arc_dy[24];

// The clocks at which the cycle changes screens.
inline constexpr int16_t kFirstDemoClock = 750;
inline constexpr int16_t kSecondDemoClock = 950;
inline constexpr int16_t kCycleClock = 1350;

// One frame of the cycle: one retrace and one presentation, except that the
// frame that runs a demo or draws the table runs their frames as well.
void attract_frame();

class TraceWriter;
// The cycle's part of a trace line: one "attract" object with the clock, the
// phase, the instruction step and the demo's script and step.
void trace_attract(TraceWriter& w);
