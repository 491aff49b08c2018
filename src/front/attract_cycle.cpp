#include "front/attract_cycle.h"

#include "clock/frame_clock.h"
#include "gfx/backbuffer.h"
#include "gfx/palette.h"
#include "gfx/sprites.h"
#include "gfx/text.h"
#include "play/demo.h"
#include "play/game_flow.h"
#include "play/hopper.h"
#include "scores/high_scores.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/screens.h"
#include "state/sound_channels.h"
#include "state/trace_writer.h"

const int16_t intro_arc_dx[24] = {0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const int16_t intro_arc_dy[24] = {-2, -1, -1, 0, 0, 0, 1, 2, 2, 2, 2, 4, 4, 5, 4, 5, 5, 0};

namespace {

constexpr int16_t kTextGreen = 68;
constexpr int16_t kNumberColour = 3;
constexpr int16_t kHopperSlot = 1;
constexpr int16_t kBallSlot = 2;
constexpr int16_t kBallCell = 24;

// One piece of instruction text; a row of -1 goes on where the last piece ended.
struct InstructionText {
  int16_t step;
  int16_t column;
  int16_t row;
  const char* text;
  int16_t colour;
};

// Each block stands one column further right, following the hopper down the
// left of the screen.
constexpr InstructionText kInstructionTexts[] = {
    {1, 4, 5, "JUMP ON SQUARES TO", kTextGreen},
    {1, 4, 6, "CHANGE THEM TO", kTextGreen},
    {1, 4, 7, "TARGET COLOR", kTextGreen},
    {2, 5, 9, "STAY ON PLAYFIELD !", kTextGreen},
    {2, 5, 10, "JUMPING OFF RESULTS", kTextGreen},
    {2, 5, 11, "IN FATAL PLUMMET", kTextGreen},
    {2, 5, 12, "UNLESS DISK IS THERE", kTextGreen},
    {3, 6, 14, "AVOID ALL OBJECTS", kTextGreen},
    {3, 6, 15, "AND CREATURES THAT", kTextGreen},
    {3, 6, 16, "ARE NOT GREEN", kTextGreen},
    {4, 7, 18, "USE SPINNING DISK TO", kTextGreen},
    {4, 7, 19, "LURE SNAKE TO", kTextGreen},
    {4, 7, 20, "HIS DEATH", kTextGreen},
    {5, 8, 22, "EXTRA LIFE AT ", kTextGreen},
    {5, 8, 23, "8000 ", kNumberColour},
    {5, 0, -1, "AND EACH ", kTextGreen},
    {5, 8, 24, "ADDITIONAL ", kTextGreen},
    {5, 0, -1, "18000", kNumberColour},
};

constexpr const char kPrompt[] = "PRESS ENTER KEY TO START GAME";
constexpr const char kPromptOff[] = "                             ";
static_assert(sizeof kPrompt == sizeof kPromptOff);

void set_up_instruction_screen() {
  // Kept on purpose: only entries 0 and 68; the others keep what came before.
  set_palette_entry(0, 0, 0, 32);            // dark blue background
  set_palette_entry(kTextGreen, 0, 50, 20);  // the text green
  clear_backbuffer();
  for (int16_t i = 0; i < 6; ++i)
    draw_sprite(static_cast<int16_t>(16 + 16 * i), 16, static_cast<int16_t>(101 + i));
  reset_hopper();
  game.hopper_x = 16;
  game.hopper_y = 32;
  game.hopper_sprite = 15;
  game.hop_direction = kHopDownRight;
  game.arc_step = 0;
  game.landing_wait = 80;
  attract.instruction_step = kInstructionStart;
  attract.instruction_ball.y = 0;
  attract.instruction_ball.speed = 1;
}

void draw_step_texts() {
  for (const InstructionText& t : kInstructionTexts) {
    if (t.step != attract.instruction_step) continue;
    if (t.row >= 0) set_text_cursor(t.column, t.row);
    print_at_cursor(t.text, t.colour);
  }
}

// The curse balloon of a lost life over the struck hopper, with the next
// curse of the game's cycle.
// Kept on purpose: drawn straight into the picture, it covers the start of the
// fourth block of text until the picture is cleared.
void draw_curse() {
  curse_balloon(static_cast<int16_t>(game.hopper_y - 32));
}

void instruction_frame() {
  InstructionBall& ball = attract.instruction_ball;

  if (game.hop_direction == 0 && attract.instruction_step < kInstructionBallFalls) {
    ++attract.instruction_step;
    game.landing_wait = 60;
    game.hopper_sprite = 15;
    game.hop_direction = kHopDownRight;
    game.arc_step = 0;
    play_sample(sound.channel_a, kSamplePzJump);
  }

  if (attract.instruction_step == kInstructionBallFalls) {
    ball.x = game.hopper_x;
    ball.y = static_cast<int16_t>(ball.y + ball.speed / 4);
    if (ball.speed < 16) ++ball.speed;
    if (ball.y >= game.hopper_y - 10) {
      ball.y = static_cast<int16_t>(game.hopper_y - 10);
      ++game.hopper_sprite;  // the struck hopper
      game.arc_step = 0;
      play_sample(sound.channel_b, kSamplePzBalHit);
      attract.instruction_step = kInstructionBallBounces;
    }
  }

  draw_step_texts();

  if (attract.instruction_step >= kInstructionBallFalls) {
    save_background(ball.x, ball.y, kBallSlot);
    draw_sprite(ball.x, ball.y, kBallCell);
    ball.saved_x = ball.x;
    ball.saved_y = ball.y;
  }

  if (game.landing_wait == 0) {
    if (game.arc_step > kArcSteps - 1) game.hop_direction = 0;  // landed
    if (game.hop_direction == kHopDownRight && attract.instruction_step < kInstructionLastBlock) {
      game.hopper_x = static_cast<int16_t>(game.hopper_x + intro_arc_dx[game.arc_step]);
      game.hopper_y = static_cast<int16_t>(game.hopper_y + intro_arc_dy[game.arc_step]);
      ++game.arc_step;
      // Two entries in three frames: 27 frames a hop.
      if (game.arc_step & 1) game.landing_wait = 1;
    }
    // The ball starts once the rest after the fifth block has run out.
    if (attract.instruction_step == kInstructionLastBlock) {
      attract.instruction_step = kInstructionBallFalls;
    }
    if (attract.instruction_step == kInstructionBallBounces) {  // off down-right
      if (game.arc_step < kArcSteps) {
        ball.x = static_cast<int16_t>(ball.x + hop_arc_dx[game.arc_step]);
        ball.y = static_cast<int16_t>(ball.y + hop_arc_dy[game.arc_step]);
        ++game.arc_step;
        game.landing_wait = 1;
      } else {
        attract.instruction_step = kInstructionCurse;
        game.arc_step = 0;
        game.landing_wait = 0;
      }
      if (game.arc_step == 8) --game.hopper_sprite;  // the hopper recovers
    }
  } else if (attract.instruction_step < kInstructionCurse) {
    --game.landing_wait;
  }

  if (attract.instruction_step == kInstructionCurse) {
    attract.instruction_step = kInstructionBallLeaves;
    draw_curse();
  }

  if (attract.instruction_step == kInstructionBallLeaves) {
    if (ball.y >= 240) {
      ball.y = 0;
      attract.instruction_step = kInstructionStill;
    } else {
      ball.y = static_cast<int16_t>(ball.y + 4);
    }
  }

  // Behind the text: only background pixels take the hopper.
  save_background(game.hopper_x, game.hopper_y, kHopperSlot);
  draw_sprite_behind(game.hopper_x, game.hopper_y, game.hopper_sprite);
}

}  // namespace

void trace_attract(TraceWriter& w) {
  w.begin_object("attract");
  w.field("clock", attract.clock);
  w.field("phase", attract.phase);
  w.field("instruction_step", attract.instruction_step);
  w.field("ball_y", attract.instruction_ball.y);
  w.field("demo_script", game.demo_script);
  w.field("demo_step", game.demo_step);
  w.end_object();
}

void attract_frame() {
  switch (attract.clock) {
    case 0:
      attract.phase = kAttractSetUp;
      break;
    case kFirstDemoClock:
      attract.phase = kAttractDemoDue;
      break;
    case kSecondDemoClock:
      attract.phase = kAttractDemo;
      break;
    case kCycleClock:
      attract.phase = kAttractSetUp;
      attract.clock = 0;
      break;
    default:
      break;
  }

  if (attract.phase == kAttractSetUp) {
    set_up_instruction_screen();
    attract.phase = kAttractInstructions;
  }
  if (attract.phase == kAttractInstructions) instruction_frame();
  if (attract.phase == kAttractDemoDue) attract.phase = kAttractDemo;
  if (attract.phase == kAttractDemo) {
    play_demo();
    attract.phase =
        game.round_outcome == kOutcomeDemoStopped ? kAttractDemoStopped : kAttractTableDue;
  }
  if (attract.phase == kAttractTableDue) {
    attract.phase = kAttractTable;
    clear_backbuffer();
    show_high_scores(kShowOnce, kShowOnce);
  }

  wait_retrace();
  present();

  if (attract.phase == kAttractInstructions) {
    restore_background(game.hopper_x, game.hopper_y, kHopperSlot);
    if (attract.instruction_step >= kInstructionBallFalls)
      restore_background(attract.instruction_ball.saved_x, attract.instruction_ball.saved_y,
                         kBallSlot);
  }

  attract.clock = static_cast<int16_t>(attract.clock + 1);

  // Drawn after the presentation, so it shows with the next frame, over
  // every screen of the cycle.
  set_text_cursor(0, 29);
  print_at_cursor((attract.clock & 31) < 16 ? kPrompt : kPromptOff, 15);
}
