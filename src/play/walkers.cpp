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

// What differs between the walker that enters from the left (and walks
// rightwards along the rows) and its twin from the right. The right one
// leaves at its full speed, arrives later and keeps its pose when it chooses.
struct WalkerSide {
  int16_t sign;         // +1 from the left, -1 from the right: the sense of x
  int16_t leave_shift;  // leaving speed is speed >> leave_shift
  int16_t arrive_x;
  int16_t arrive_delay;
  bool choice_poses;    // the choice frame already shows the walk's pose
  int16_t side_sprite;  // first pose of the walk along the row; + 1 at its end
  int16_t diag_sprite;  // first pose of the diagonal climb; + 1 at its end
  int16_t exit_speed;
};
constexpr WalkerSide kFromLeft = {1, 1, 32, 15, true, 50, 46, 8};
constexpr WalkerSide kFromRight = {-1, 0, 224, 30, false, 54, 58, 5};

bool beyond_picture(const Actor& w, const WalkerSide& side) {
  return side.sign > 0 ? w.x > 256 : w.x < 0;
}

bool still_entering(const Actor& w, const WalkerSide& side) {
  return side.sign > 0 ? w.x <= side.arrive_x : w.x > side.arrive_x;
}

void update_walker(Actor& w, const WalkerSide& side) {
  if (w.state == kActorAbsent) return;
  if (w.state == kActorLeaving) {
    add(w.x, side.sign * (w.speed >> side.leave_shift));
    ++w.speed;
    if (w.sprite == side.diag_sprite) add(w.y, -1);  // still climbing after a diagonal walk
    if (beyond_picture(w, side)) {
      w.state = kActorAbsent;
      init_walker(w, 100, side.sign > 0);
    }
    return;
  }
  if (w.delay != 0) {
    --w.delay;
    return;
  }
  if (w.state == kActorEntering) {
    add(w.x, side.sign * (w.speed >> 2));
    ++w.speed;
    if (still_entering(w, side)) return;
    w.state = kActorOnPyramid;
    ++w.sprite;
    w.dir = 0;
    w.delay = side.arrive_delay;
    w.x = side.arrive_x;
    walker_arrival_sound();
    return;
  }
  if (w.dir == 0) {
    --w.sprite;
    w.dir = (draw_random() & 1) ? 1 : 2;
    if (side.choice_poses) w.sprite = w.dir == 1 ? side.side_sprite : side.diag_sprite;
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
    add(w.x, -side.sign * side_walk[w.step]);
    ++w.step;
    w.sprite = static_cast<int16_t>(side.side_sprite - w.anim / 4);
    animate(w);
    if (w.step > kSideWalkSteps - 1) {
      w.dir = 0;
      w.sprite = static_cast<int16_t>(side.side_sprite + 1);
      walk_end_sound();
    }
  } else {
    add(w.y, -1);
    add(w.x, side.sign * diag_walk[w.step]);
    ++w.step;
    w.sprite = static_cast<int16_t>(side.diag_sprite - w.anim / 4);
    animate(w);
    if (w.step > kDiagWalkSteps - 1) {
      w.dir = 0;
      w.sprite = static_cast<int16_t>(side.diag_sprite + 1);
      walk_end_sound();
    }
  }
  if (w.dir == 0) end_walk(w, side.exit_speed);
}

// Mended: the walkers are read within their four records, whatever
// walker_count holds.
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
    update_walker(enemies.walkers[i], i % 2 == 0 ? kFromLeft : kFromRight);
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
