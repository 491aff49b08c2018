// The attract cycle frame by frame: its schedule, the instruction screen's
// animation and texts, and the blinking prompt.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "attract_support.h"
#include "gfx/palette.h"
#include "platform/machine.h"
#include "state/game_vars.h"
#include "state/screens.h"

namespace {

using attract_test::AttractMachine;
using attract_test::cell_colours;

using AttractCycle = AttractMachine;

struct Call {
  int16_t clock;   // attract_clock before the call
  int16_t phase;   // attract_phase after it
  uint64_t ticks;  // frames it took
  int16_t script;  // demo_script before it
};

// The prompt at text row 29 is drawn after the presentation; after a call it
// is in the BackBuffer while (attract_clock AND 31) < 16.
void expect_prompt_follows_clock() {
  const bool on = (attract.clock & 31) < 16;
  EXPECT_EQ(cell_colours(0, 29), on ? std::set<int>{15} : std::set<int>{})
      << "clock " << attract.clock;
  EXPECT_EQ(cell_colours(28, 29), on ? std::set<int>{15} : std::set<int>{})
      << "clock " << attract.clock;
}

TEST_F(AttractCycle, OneCycleShowsItsScreensOnTheirClocks) {
  machine();
  std::vector<Call> calls;
  do {
    const int16_t clock = attract.clock;
    const int16_t script = game.demo_script;
    const uint64_t ticks = timed_frame();
    calls.push_back({clock, attract.phase, ticks, script});
    expect_prompt_follows_clock();
    if (attract.phase == kAttractTable) {
      EXPECT_EQ(cell_colours(10, 1), std::set<int>{3}) << "the table's heading at clock " << clock;
    }
  } while (calls.size() < 1351);

  // Frames of a demo call: the demo round, the table's frame and the cycle's own.
  auto is_demo = [](const Call& c) { return c.ticks > 100; };
  struct Span {
    int16_t first, last, phase;
    bool demo;
  };
  const Span spans[] = {
      {0, 749, kAttractInstructions, false}, {750, 750, kAttractTable, true},
      {751, 949, kAttractTable, false},      {950, 950, kAttractTable, true},
      {951, 1349, kAttractTable, false},     {1350, 1350, kAttractInstructions, false},
  };
  size_t i = 0;
  for (const Span& s : spans) {
    for (int16_t clock = s.first; clock <= s.last; ++clock, ++i) {
      ASSERT_LT(i, calls.size());
      EXPECT_EQ(calls[i].clock, clock) << i;
      EXPECT_EQ(calls[i].phase, s.phase) << "call " << i;
      EXPECT_EQ(is_demo(calls[i]), s.demo) << "call " << i;
      if (!s.demo) {
        EXPECT_EQ(calls[i].ticks, 1u) << "call " << i;
      }
    }
  }
  EXPECT_EQ(attract.clock, 1);  // the call at 1350 started the cycle again
  // The two demos of a cycle play different scripts.
  EXPECT_EQ(calls[750].script, 0);
  EXPECT_EQ(calls[950].script, 1);
  EXPECT_EQ(game.demo_script, 0);
}

TEST_F(AttractCycle, ClockZeroStartsOverAndAStoppedDemoIdles) {
  machine();
  struct Case {
    int16_t clock, phase_before, phase_after;
    bool demo;
  };
  const Case cases[] = {
      {0, kAttractTable, kAttractInstructions, false},
      {0, kAttractDemoStopped, kAttractInstructions, false},
      {0, kAttractDemo, kAttractInstructions, false},
      {800, kAttractDemoStopped, kAttractDemoStopped, false},
      {1350, kAttractDemoStopped, kAttractInstructions, false},
      {950, kAttractDemoStopped, kAttractTable, true},
  };
  for (const Case& c : cases) {
    load_game_palette();
    attract.clock = c.clock;
    attract.phase = c.phase_before;
    attract.instruction_step = kInstructionBallBounces;
    const uint64_t ticks = timed_frame();
    EXPECT_EQ(attract.phase, c.phase_after) << c.clock << " " << c.phase_before;
    EXPECT_EQ(ticks > 100, c.demo) << c.clock << " " << c.phase_before;
    if (c.phase_after == kAttractInstructions) {
      EXPECT_EQ(attract.clock, 1);
      EXPECT_EQ(attract.instruction_step, 0);
      EXPECT_EQ(game.hopper_x, 16);
      EXPECT_EQ(game.hopper_y, 32);
      const auto& dac = platform::display().dac;
      EXPECT_EQ((std::vector<int>{dac[0][0], dac[0][1], dac[0][2]}), (std::vector<int>{0, 0, 32}));
      EXPECT_EQ((std::vector<int>{dac[68][0], dac[68][1], dac[68][2]}),
                (std::vector<int>{0, 50, 20}));
    }
  }
}

TEST_F(AttractCycle, InstructionScreenPlaysItsSequence) {
  machine();
  std::map<int, int> step_at;  // instruction step -> call in which it was reached
  std::map<int, std::pair<int, int>> hopper_at;
  std::map<int, std::pair<int, int>> ball_at;  // where the ball was drawn in that frame
  int struck_sprite = 0;
  int sprite_back_at = -1;
  for (int call = 0; call < 750; ++call) {
    const int16_t step = attract.instruction_step;
    const int16_t sprite = game.hopper_sprite;
    if (call > 0 && attract.instruction_step == 0) {
      // No block is drawn before the first hop has landed.
      for (int row : {5, 6, 7}) EXPECT_TRUE(cell_colours(4, row).empty()) << call;
    }
    timed_frame();
    if (attract.instruction_step != step) {
      step_at[attract.instruction_step] = call;
      hopper_at[attract.instruction_step] = {game.hopper_x, game.hopper_y};
      ball_at[attract.instruction_step] = {attract.instruction_ball.saved_x,
                                           attract.instruction_ball.saved_y};  // as drawn
      if (attract.instruction_step == kInstructionBallBounces) struck_sprite = game.hopper_sprite;
    }
    if (attract.instruction_step == kInstructionBallBounces && sprite == 16 &&
        game.hopper_sprite == 15)
      sprite_back_at = call;
  }
  // 80 frames of rest, then per block a hop of 27 frames, the landing frame
  // and 60 frames of rest; the ball falls 55 frames, bounces for 36, and the
  // curse comes with its first frame of the drop out of the picture.
  const std::map<int, int> want_steps = {{1, 108}, {2, 196}, {3, 284}, {4, 372}, {5, 460},
                                         {6, 520}, {7, 575}, {9, 611}, {10, 620}};
  EXPECT_EQ(step_at, want_steps);
  for (int block = 1; block <= 5; ++block) {
    // Each hop carries the hopper 7 right and 32 down.
    EXPECT_EQ(hopper_at[block], std::make_pair(16 + 7 * block, 32 + 32 * block)) << block;
  }
  EXPECT_EQ(ball_at[7], std::make_pair(51, 182));  // on the hopper, 10 above it
  EXPECT_EQ(struck_sprite, 16);
  EXPECT_EQ(sprite_back_at, 575 + 14);                       // at the ball's eighth step
  EXPECT_EQ(ball_at[9], std::make_pair(51 + 16, 182 + 24));  // one play hop away
  EXPECT_EQ(attract.instruction_ball.y, 0);  // above the picture for the rest of the screen
  EXPECT_EQ(effects.curse_counter, 1);       // the curse took the next sample of the cycle
  EXPECT_EQ(game.hopper_sprite, 15);
}

TEST_F(AttractCycle, TextsStandInTheirCellsAndColours) {
  machine();
  for (int call = 0; call < 700; ++call) attract_frame();
  struct Cell {
    int column, row, colour;
  };
  // The first and last letter of each line; the numbers of the last block
  // are set apart in colour 3 within green lines. (The curse balloon covers
  // the start of the fourth block.)
  const Cell cells[] = {
      {4, 5, 68},   {21, 5, 68}, {4, 6, 68},   {4, 7, 68},   {15, 7, 68},  {5, 9, 68},
      {23, 9, 68},  {5, 10, 68}, {5, 11, 68},  {5, 12, 68},  {24, 12, 68}, {6, 14, 68},
      {6, 15, 68},  {6, 16, 68}, {18, 16, 68}, {11, 18, 68}, {26, 18, 68}, {10, 19, 68},
      {11, 20, 68}, {8, 22, 68}, {20, 22, 68}, {8, 23, 3},   {11, 23, 3},  {13, 23, 68},
      {20, 23, 68}, {8, 24, 68}, {17, 24, 68}, {19, 24, 3},  {23, 24, 3},
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(cell_colours(c.column, c.row), std::set<int>{c.colour}) << c.column << "," << c.row;
  }
  // Spaces between the pieces and after the lines.
  for (const Cell& c : {Cell{12, 23, 0}, Cell{22, 22, 0}, Cell{24, 24, 0}, Cell{21, 23, 0}}) {
    EXPECT_TRUE(cell_colours(c.column, c.row).empty()) << c.column << "," << c.row;
  }
}

}  // namespace
