#include "play/walkers.h"

#include "gfx/sprites.h"
#include "play/actors.h"
#include "play/board.h"
#include "play/level_table.h"
#include "play/random.h"
#include "sound/channels.h"
#include "state/enemies.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

const int16_t side_walk[kSideWalkSteps] = {3,  2,  2,  1,  1,  0,  0,  -1, -1, -1,
                                           -2, -2, -3, -3, -3, -4, -4, -5, -5, -7};
const int16_t diag_walk[kDiagWalkSteps] = {-1, -2, -2, -2, -1, -1, 0, 0, 0, 0, 0, 0,
                                           0,  0,  1,  1,  2,  2,  2, 3, 3, 3, 4, 4};

namespace {

void add(int16_t& v, int d) {
  v = static_cast<int16_t>(v + d);
}

void animate(Actor& w) {
  if (++w.anim > 11) w.anim = 0;
}

void walk_end_sound() {
  play_sample(sound.channel_b, kSamplePzSwM);
}

// After a walk: rest, and leave the pyramid when there is no cube underfoot
// (a disk is no footing for a walker).
void end_walk(Actor& w, int16_t exit_speed) {
  w.delay = 20;
  const char cell = cell_at(w.x, w.y);
  if (cell == ' ' || cell == 'S') {
    w.state = kActorLeaving;
    --w.sprite;
    w.speed = exit_speed;
  }
}

void update_left(Actor& w) {
  if (w.state == kActorAbsent) return;
  if (w.state == kActorLeaving) {
    add(w.x, w.speed >> 1);
    ++w.speed;
    if (w.sprite == 46) add(w.y, -1);  // still climbing after a diagonal walk
    if (w.x > 256) {
      w.state = kActorAbsent;
      init_walker(w, 100, true);
    }
    return;
  }
  if (w.delay != 0) {
    --w.delay;
    return;
  }
  if (w.state == kActorEntering) {
    add(w.x, w.speed >> 2);
    ++w.speed;
    if (w.x <= 32) return;
    w.state = kActorOnPyramid;
    ++w.sprite;
    w.dir = 0;
    w.delay = 15;
    w.x = 32;
    walker_arrival_sound();
    return;
  }
  if (w.dir == 0) {
    --w.sprite;
    if (draw_random() & 1) {
      w.dir = 1;
      w.sprite = 50;
    } else {
      w.dir = 2;
      w.sprite = 46;
    }
    w.step = 0;
    w.substep = 1;
  }
  // One step every other frame; the frame of the choice rests.
  if (w.substep == 1) {
    w.substep = 0;
    return;
  }
  ++w.substep;
  if (w.dir == 1) {
    add(w.x, -side_walk[w.step]);
    ++w.step;
    w.sprite = static_cast<int16_t>(50 - w.anim / 4);
    animate(w);
    if (w.step > kSideWalkSteps - 1) {
      w.dir = 0;
      w.sprite = 51;
      walk_end_sound();
    }
  } else {
    add(w.y, -1);
    add(w.x, diag_walk[w.step]);
    ++w.step;
    w.sprite = static_cast<int16_t>(46 - w.anim / 4);
    animate(w);
    if (w.step > kDiagWalkSteps - 1) {
      w.dir = 0;
      w.sprite = 47;
      walk_end_sound();
    }
  }
  if (w.dir == 0) end_walk(w, 8);
}

void update_right(Actor& w) {
  if (w.state == kActorAbsent) return;
  if (w.state == kActorLeaving) {
    add(w.x, -w.speed);
    ++w.speed;
    // Like its left-entering twin, it keeps climbing after a diagonal walk.
    if (w.sprite == 58) add(w.y, -1);
    if (w.x < 0) {
      w.state = kActorAbsent;
      init_walker(w, 100, false);
    }
    return;
  }
  if (w.delay != 0) {
    --w.delay;
    return;
  }
  if (w.state == kActorEntering) {
    add(w.x, -(w.speed >> 2));
    ++w.speed;
    if (w.x > 224) return;
    w.state = kActorOnPyramid;
    ++w.sprite;
    w.dir = 0;
    w.delay = 30;
    w.x = 224;
    walker_arrival_sound();
    return;
  }
  if (w.dir == 0) {
    --w.sprite;
    w.dir = (draw_random() & 1) ? 1 : 2;
    w.step = 0;
    w.substep = 1;
  }
  if (w.substep == 1) {
    w.substep = 0;
    return;
  }
  ++w.substep;
  if (w.dir == 1) {
    add(w.x, side_walk[w.step]);
    ++w.step;
    w.sprite = static_cast<int16_t>(54 - w.anim / 4);
    animate(w);
    if (w.step > kSideWalkSteps - 1) {
      w.dir = 0;
      w.sprite = 55;
      walk_end_sound();
    }
  } else {
    add(w.y, -1);
    add(w.x, -diag_walk[w.step]);
    ++w.step;
    w.sprite = static_cast<int16_t>(58 - w.anim / 4);
    animate(w);
    if (w.step > kDiagWalkSteps - 1) {
      w.dir = 0;
      w.sprite = 59;
      walk_end_sound();
    }
  }
  if (w.dir == 0) end_walk(w, 5);
}

int count() {
  return enemies.walker_count < 0
             ? 0
             : (enemies.walker_count > kWalkers ? kWalkers : enemies.walker_count);
}

}  // namespace

void spawn_walkers() {
  const int16_t L = game.level_round;
  int16_t spacing = 150;
  enemies.walker_count = 4;
  if (L == 20 || L == 21 || L == 22) {
    enemies.walker_count = 2;
    spacing = 300;
  } else if (L == 23) {
    enemies.walker_count = 3;
    spacing = 175;
  }
  int16_t d = level_walker_delay(L);
  if (game.demo_mode) d = static_cast<int16_t>(d / 4);
  for (int i = 0; i < enemies.walker_count; ++i) {
    if (d <= 0) {
      enemies.walkers[i].state = kActorAbsent;
    } else {
      init_walker(enemies.walkers[i], d, i % 2 == 0);
      d = static_cast<int16_t>(d + spacing);
    }
  }
}

void init_walker(Actor& w, int16_t delay, bool from_left) {
  w.state = kActorEntering;
  w.delay = delay;
  w.x = from_left ? 0 : 256;
  w.sprite = from_left ? 47 : 52;
  w.y = 168;
  w.speed = 1;
  w.dir = 0;
  w.anim = 0;
}

void update_walkers() {
  const int n = count();
  for (int i = 0; i < n; ++i) {
    if (i % 2 == 0)
      update_left(enemies.walkers[i]);
    else
      update_right(enemies.walkers[i]);
  }
}

int16_t walker_draw_x(int i) {
  return static_cast<int16_t>(enemies.walkers[i].x + (i % 2 == 0 ? -12 : 12));
}

void draw_walkers() {
  const int n = count();
  for (int i = 0; i < n; ++i) {
    Actor& w = enemies.walkers[i];
    if (w.state == kActorAbsent) continue;
    const int16_t x = walker_draw_x(i);
    const int16_t y = static_cast<int16_t>(w.y + 56);
    save_background(x, y, static_cast<int16_t>(kSlotWalker1 + i));
    draw_sprite(x, y, w.sprite);
  }
}

void erase_walkers() {
  for (int i = count() - 1; i >= 0; --i) {
    Actor& w = enemies.walkers[i];
    if (w.state == kActorAbsent) continue;
    restore_background(walker_draw_x(i), static_cast<int16_t>(w.y + 56),
                       static_cast<int16_t>(kSlotWalker1 + i));
  }
}

void walker_arrival_sound() {
  static constexpr SampleId kArrival[4] = {kSamplePzSwA, kSamplePzSwB, kSamplePzSwC, kSamplePzSwD};
  enemies.walker_sound_turn = static_cast<int16_t>((enemies.walker_sound_turn + 1) & 3);
  play_sample(sound.channel_c, kArrival[enemies.walker_sound_turn]);
}
