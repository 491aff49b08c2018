#include "play/collisions.h"

#include "play/actors.h"
#include "play/round_loop.h"
#include "play/snake.h"
#include "sound/channels.h"
#include "state/enemies.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

namespace {

// 8 x 8 pixel cells; the shift rounds toward minus infinity.
bool same_cell8(const Actor& a, int16_t hx, int16_t hy) {
  return (a.y >> 3) == hy && (a.x >> 3) == hx;
}

}  // namespace

void catch_test() {
  if (game.hopper_state == kHopperRiding) return;
  const int16_t hx = static_cast<int16_t>(game.hopper_x >> 3);
  const int16_t hy = static_cast<int16_t>(game.hopper_y >> 3);
  if (same_cell8(enemies.creature, hx, hy)) {
    spawn_creature(0);  // also stops the creature's loop on channel C
    game.score += 300;
  }
  if (same_cell8(enemies.green_ball, hx, hy)) {
    game.freeze_active = 1;
    spawn_green_ball(0);
    game.freeze_timer = kFreezeFrames;
    game.score += 100;
    play_sample(sound.channel_b, kSampleGreenB);
    // Kept on purpose: silences channel C but leaves its lock, so side
    // walkers may arrive silently until the next creature is spawned.
    sound.channel_c.active = 0;
  }
}

int16_t contact_test() {
  catch_test();
  int16_t code = kContactNone;
  for (const Actor& b : enemies.red_balls) {
    // Kept on purpose: exact pixels, where the others meet in an 8 x 8 cell.
    // An absent or waiting ball is where the hopper never is.
    if (game.hopper_y == b.y && game.hopper_x == b.x) code = kContactBall;
  }
  if (walker_touches()) code = kContactWalker;
  return code;
}

int16_t walker_touches() {
  const int16_t hx4 = static_cast<int16_t>(game.hopper_x / 4);
  const int16_t hy4 = static_cast<int16_t>(game.hopper_y / 4 - 6);
  const int n = enemies.walker_count < 0
                    ? 0
                    : (enemies.walker_count > kWalkers ? kWalkers : enemies.walker_count);
  for (int i = 0; i < n; ++i) {
    const Actor& w = enemies.walkers[i];
    // Kept on purpose: every state counts, walking in and out too.
    if (w.state == kActorAbsent) continue;
    // A walker is drawn 12 pixels in from its side and 24 lower than a ball.
    const int16_t d = i % 2 == 0 ? 4 : -4;
    if (hx4 + d == w.x / 4 && w.y / 4 == hy4) return 1;
  }
  return 0;
}

bool snake_touches() {
  return game.hopper_y / 8 == snake.snake_y / 8 && game.hopper_x / 8 == snake.snake_x / 8;
}

void contact_sound() {
  if (enemies.contact_code == kContactSnake) {
    if (snake.snake_state >= kSnakeHatching) {
      sound.channel_b.lock = 0;
      play_sample(sound.channel_b, kSampleSnakeHt);
    } else {
      enemies.contact_code = kContactBall;
    }
  }
  // Clearing the lock lets the contact sound cut off whatever plays on B.
  if (enemies.contact_code == kContactBall) {
    sound.channel_b.lock = 0;
    play_sample(sound.channel_b, kSamplePzBalHit);
  } else if (enemies.contact_code == kContactWalker) {
    sound.channel_b.lock = 0;
    play_sample(sound.channel_b, kSampleSwHit);
  }
}
