// The attract cycle between games, one frame at a time: the animated
// instruction screen, a demo round followed by the high-score table, a
// second demo and table, and the instruction screen again. It reads no keys;
// the top-level loop decides after each frame whether a key leaves it.
#pragma once

#include <cstdint>

// Frames since the cycle (re)started; 0 starts it again with the instruction
// screen. The title screen borrows it as its scroller's sub-step counter.
extern int16_t attract_clock;

// What the cycle is doing.
enum : int16_t {
  kAttractSetUp = 0,         // instruction screen to be drawn
  kAttractInstructions = 1,  // instruction screen running
  kAttractDemoDue = 2,
  kAttractDemo = 4,
  kAttractTableDue = 6,
  kAttractTable = 7,
  kAttractDemoStopped = 99,  // idle after a demo stopped with Enter
};
extern int16_t attract_phase;

// Animation step of the instruction screen, 0..10: 1..5 the five text
// blocks, 6 the ball falls, 7 it bounces off, 8..9 the curse, 10 still.
extern int16_t instruction_step;

// The red ball of the instruction screen, at drawing positions.
struct InstructionBall {
  int16_t x;
  int16_t y;
  int16_t speed;    // fall speed counter, 1..16
  int16_t saved_x;  // where it was drawn this frame
  int16_t saved_y;
};
extern InstructionBall instruction_ball;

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

// Program-start state of the cycle (tests).
void reset_attract_cycle();

class TraceWriter;
// The cycle's part of a trace line: one "attract" object with the clock, the
// phase, the instruction step and the demo's script and step.
void trace_attract(TraceWriter& w);
