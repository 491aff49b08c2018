// The records of the screens between games: the attract cycle, the title
// screen's animation, and a game's high-score places and name entry. Owned by
// front/ and scores/.
#pragma once

#include <cstdint>

// What the attract cycle is doing.
enum AttractPhase : int16_t {
  kAttractSetUp = 0,         // instruction screen to be drawn
  kAttractInstructions = 1,  // instruction screen running
  kAttractDemoDue = 2,
  kAttractDemo = 4,
  kAttractTableDue = 6,
  kAttractTable = 7,
  kAttractDemoStopped = 99,  // idle after a demo stopped with Enter
};

// The steps of the instruction screen's animation (attract.instruction_step):
// the hopper hops onto each of the five blocks of text, then a ball falls on
// it, bounces off, the hopper curses and the ball drops out of the picture.
enum InstructionStep : int16_t {
  kInstructionStart = 0,      // before the first hop
  kInstructionLastBlock = 5,  // 1..5: on the hop onto text block n
  kInstructionBallFalls = 6,
  kInstructionBallBounces = 7,
  kInstructionCurse = 8,
  kInstructionBallLeaves = 9,
  kInstructionStill = 10,
};

// The red ball of the instruction screen, at drawing positions.
struct InstructionBall {
  int16_t x;
  int16_t y;
  int16_t speed;    // fall speed counter, 1..16
  int16_t saved_x;  // where it was drawn this frame
  int16_t saved_y;
};

struct AttractCycle {
  // Frames since the cycle (re)started; 0 starts it again with the
  // instruction screen. The title screen borrows it as its scroller's
  // sub-step counter.
  int16_t clock = 0;
  int16_t phase = kAttractSetUp;
  // Animation step of the instruction screen (InstructionStep).
  int16_t instruction_step = 0;
  InstructionBall instruction_ball{};
};

inline constexpr int kStars = 200;
inline constexpr int kStripRows = 8;
inline constexpr int kStripWidth = 248;  // 240 shown, 8 for the next character

// The figure's shape: how far the angles advance from sprite to sprite, how
// many sprites, hoppers (mode 0) or balls of one cell (modes 1..3).
struct TitleFigure {
  int16_t step_a = 1;
  int16_t step_b = 61;
  int16_t count = 16;
  int16_t mode = 0;
  int16_t cell = 0;
};

struct TitleAnimation {
  int16_t star_x[kStars]{};
  int16_t angle_a = 1;
  int16_t angle_b = 61;
  int16_t walker_animation = 0;
  int16_t scroller_index = 0;
  uint8_t scroller_strip[kStripRows * kStripWidth]{};
  TitleFigure title_figure{};
};

inline constexpr int16_t kNoPlace = 255;

struct ScoresState {
  // High-score places the name entry gave each player, or kNoPlace.
  int16_t place1 = kNoPlace;
  int16_t place2 = kNoPlace;
  // Which player's name went into the table first (1 or 2), or 0.
  int16_t first_entry_player = 0;
  int16_t grid_cell = 0;          // 0..29: the cell the name entry's ball last landed on
  int16_t name_entry_active = 0;  // 1 while the entry runs
};

extern AttractCycle attract;
extern TitleAnimation title_animation;
extern ScoresState scores;
