/*
 * Moves a ball or the creature by one frame through entering (falling from y -32 to the second row
 * at y 48), on the pyramid (hops of 18 steps along hop_arc_dy/hop_arc_dx), leaving (falling after
 * y passes 185), and respawn once y passes 236. The low two bits of the speed code give the number
 * of moving frames. After them, one frame only resets substep. The creature reverts the cube it
 * lands on; the other kinds play the landing sound.
 */
#include "play/balls.h"

#include "play/actors.h"
#include "play/board.h"
#include "play/hopper.h"
#include "play/random.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

namespace {

void land_sound() {
  play_sample(sound.channel_b, kSampleBallD2);
}

// A red ball comes back after 30 frames with its current sprite. The green ball and the creature
// go through their spawn functions with restart_flag 0, which can give them a random delay.
void respawn(Actor& a, int16_t kind) {
  switch (kind) {
    case kKindRedBall:
      spawn_actor(a, 30, a.sprite);
      break;
    case kKindGreenBall:
      spawn_green_ball(0);
      break;
    default:
      spawn_creature(0);
      break;
  }
}

}  // namespace

void update_ball(Actor& a, int16_t speed_code, int16_t kind) {
  if (a.state == kActorAbsent) return;
  if (a.state == kActorLeaving) {
    // Falling off is neither delayed nor slowed by the speed code.
    a.y = static_cast<int16_t>(a.y + 4);
    if (a.y > 236) respawn(a, kind);
    return;
  }
  if (a.delay > 0) {
    --a.delay;
    return;
  }
  // Example: speed code 2 gives two moving frames and then one frame that only resets substep.
  // Code 5 gives 1, and its extra rest is added at the end of update_ball.
  const int16_t moving_frames = speed_code & 3;
  const bool is_creature = kind == kKindCreature;
  const int16_t v = game.creature_variant;

  if (a.state == kActorEntering) {
    if (a.substep >= moving_frames) {
      a.substep = 0;
      return;
    }
    if (is_creature && a.y == 4) {
      // The creature's loop holds channel C until spawn_creature stops it.
      play_sample(sound.channel_c, kSampleSns, 1);
      sound.channel_c.lock = 1;
    }
    ++a.substep;
    // speed starts at 1, so the first three moving frames add nothing, the next four add 1 each,
    // and the fall speeds up from there.
    a.y = static_cast<int16_t>(a.y + (a.speed >> 2));
    ++a.speed;
    if (a.y < 48) return;
    a.state = kActorOnPyramid;
    // The sprite is one higher while the actor stands. It is lowered when a hop starts and raised
    // again when the hop ends.
    ++a.sprite;
    a.dir = 0;
    a.delay = 10;
    a.y = 48;
    if (is_creature) {
      a.delay = 20;
      revert_cube(a);
    } else {
      land_sound();
    }
    return;
  }

  if (a.dir == 0) {
    --a.sprite;
    // dir 0 means waiting to start a hop, so each hop draws exactly one random number to choose
    // between adding and subtracting hop_arc_dx.
    a.dir = (draw_random() & 1) ? 2 : 1;
    a.substep = 1;
    a.step = 0;
    return;
  }
  if (a.substep >= moving_frames) {
    a.substep = 0;
    return;
  }
  ++a.substep;
  const int16_t step = a.step;
  if (a.dir == 1) {
    a.y = static_cast<int16_t>(a.y + hop_arc_dy[step]);
    a.x = static_cast<int16_t>(a.x + hop_arc_dx[step]);
    ++a.step;
    if (is_creature) a.sprite = static_cast<int16_t>(62 + v - a.anim / 4);
  } else {
    if (is_creature) a.sprite = static_cast<int16_t>(66 + v - a.anim / 4);
    a.y = static_cast<int16_t>(a.y + hop_arc_dy[step]);
    a.x = static_cast<int16_t>(a.x - hop_arc_dx[step]);
    ++a.step;
  }
  if (++a.anim > 11) a.anim = 0;
  // step runs from 0 to 17, so a hop reads 18 entries from each arc table before landing.
  if (a.step > 17) {
    a.step = 0;
    a.dir = 0;
    ++a.sprite;
    if (is_creature) {
      a.delay = 20;
      revert_cube(a);
    } else {
      a.delay = 10;
      land_sound();
    }
  }
  if (a.y > 185) {
    a.state = kActorLeaving;
    a.speed = 5;
  }
  // Speed code 5 rests one frame after every moving frame of a hop.
  if (speed_code == 5 && a.delay == 0) a.delay = 1;
}

// A '0' cell becomes '1', and a '1' cell becomes '2' only when rule_type is above 1. A '2', a disk
// or an empty cell is left alone. The column x / 16 - 1 is the same cell that cell_at read.
void revert_cube(Actor& c) {
  const char cell = cell_at(c.x, c.y);
  char to;
  if (cell == '0') {
    to = '1';
  } else if (cell == '1' && game.rule_type > 1) {
    to = '2';
  } else {
    return;
  }
  set_cell(static_cast<int16_t>(c.x / 16 - 1), static_cast<int16_t>(c.y / 24), to);
  draw_cube(static_cast<int16_t>(c.x - 8), static_cast<int16_t>(c.y + 40), to);
  // A pyramid found complete earlier in this frame is open again.
  game.round_cleared = 0;
}
