#include "play/snake.h"

#include "gfx/sprites.h"
#include "play/actors.h"
#include "play/board.h"
#include "play/game_flow.h"
#include "play/hopper.h"
#include "play/level_table.h"
#include "play/random.h"
#include "play/walkers.h"
#include "sound/channels.h"
#include "state/game_vars.h"

int16_t snake_x = 0;
int16_t snake_y = 0;
int16_t snake_state = 0;
int16_t snake_sprite = 0;
int16_t snake_dir = 0;
int16_t snake_step = 0;
int16_t snake_substep = 0;
int16_t snake_wait = 0;
int16_t snake_speed = 0;

namespace {

void add(int16_t& v, int d) {
  v = static_cast<int16_t>(v + d);
}

void snake_ball_step() {
  if (snake_wait != 0) {
    --snake_wait;
    return;
  }
  if (snake_state == kSnakeDropping) {
    // The drop runs at the full frame rate.
    add(snake_y, snake_speed / 4);
    ++snake_speed;
    if (snake_y < 48) return;
    snake_state = kSnakeBall;
    snake_y = 48;
    ++snake_sprite;
    snake_dir = 0;
    snake_wait = 10;
    play_sample(channel_b, kSampleSnakeB);
    return;
  }
  if (snake_dir == 0) {
    --snake_sprite;
    snake_dir = (draw_random() & 1) ? 1 : 2;
    snake_step = 0;
    snake_substep = 1;
  }
  // Two moving frames in three; the frame of the choice is a moving one.
  if (snake_substep == 2) {
    snake_substep = 0;
    return;
  }
  ++snake_substep;
  add(snake_y, hop_arc_dy[snake_step]);
  add(snake_x, snake_dir == 1 ? hop_arc_dx[snake_step] : -hop_arc_dx[snake_step]);
  ++snake_step;
  if (snake_step > 17) {
    snake_dir = 0;
    snake_wait = 10;
    ++snake_sprite;
    play_sample(channel_b, kSampleSnakeB);
  }
  if (snake_y >= 168) {
    snake_state = kSnakeHatching;
    snake_dir = 0;
    snake_wait = 100;
    snake_substep = 0;
  }
}

void snake_chase_step() {
  if (snake_wait != 0) {
    --snake_wait;
    return;
  }
  if (snake_substep == 1) {
    snake_substep = 0;
    return;
  }
  ++snake_substep;
  if (snake_dir == 0) {
    play_sample(channel_b, kSampleSnJump);
    snake_step = 0;
    snake_dir = snake_chase_direction(snake_x, snake_y, game.last_landing_x, game.last_landing_y);
    if (snake_dir >= 3) snake_step = 17;  // upward hops run the arc backwards
  }
  const int16_t dx = hop_arc_dx[snake_step];
  const int16_t dy = hop_arc_dy[snake_step];
  switch (snake_dir) {
    case 1:
      snake_sprite = 30;
      add(snake_y, dy);
      add(snake_x, dx);
      ++snake_step;
      break;
    case 2:
      snake_sprite = 28;
      add(snake_y, dy);
      add(snake_x, -dx);
      ++snake_step;
      break;
    case 3:
      snake_sprite = 32;
      add(snake_y, -dy);
      add(snake_x, -dx);
      --snake_step;
      break;
    default:
      snake_sprite = 34;
      add(snake_y, -dy);
      add(snake_x, dx);
      --snake_step;
      break;
  }
  if (snake_step >= 0 && snake_step <= 17) return;
  const char cell = cell_at(snake_x, snake_y);
  if (cell == ' ' || cell == 'S') {
    // Off the pyramid: the snake falls, and every other enemy starts again.
    play_sample(channel_b, kSampleSnFall);
    channel_b.solo = 1;
    snake_state = kSnakeFalling;
    snake_speed = 8;
    spawn_balls(0);
    spawn_walkers();
    snake_dir = (snake_dir == 1 || snake_dir == 4) ? 1 : -1;
  } else {
    snake_dir = 0;
    snake_wait = 15;
    ++snake_sprite;
  }
}

void snake_fall_step() {
  // Kept on purpose: the 500 points come as it passes y = 240, not at the jump.
  if (snake_y > 240) {
    game.score += 500;
    extra_life_check();
    spawn_snake_ball();
    game.snake_lured = 1;
    return;
  }
  add(snake_y, snake_speed / 4);
  ++snake_speed;
  add(snake_x, snake_dir);
}

}  // namespace

int16_t snake_chase_direction(int16_t sx, int16_t sy, int16_t tx, int16_t ty) {
  if (ty > sy) return tx > sx ? 1 : 2;  // below; same column goes down-left
  if (ty < sy) return tx < sx ? 3 : 4;  // above; same column goes up-right
  // Kept on purpose: on the target's row it hops up, on the target down-right,
  // so it may follow a disk rider into the void or leave from the bottom row.
  if (tx < sx) return 3;  // same row, left
  if (tx > sx) return 4;  // same row, right
  return 1;               // same place: down-right
}

void spawn_snake_ball() {
  snake_wait = level_snake_delay(game.level_round);
  if (game.demo_mode) snake_wait = static_cast<int16_t>(snake_wait / 4);
  snake_substep = 0;
  snake_x = (draw_random() & 1) ? 144 : 112;
  snake_y = -32;
  snake_state = kSnakeDropping;
  snake_sprite = 26;
  snake_speed = 1;
  snake_dir = 0;
}

void update_snake() {
  // Each test sees the state left by the one before it.
  if (snake_state == kSnakeChasing) snake_chase_step();
  if (snake_state == kSnakeHatching) {
    if (snake_wait != 0) --snake_wait;
    if (snake_wait < 1) {
      snake_state = kSnakeChasing;
      snake_sprite = 29;
    }
  }
  if (snake_state < kSnakeHatching) snake_ball_step();
  if (snake_state == kSnakeFalling) snake_fall_step();
}

void draw_snake() {
  const int16_t lower = static_cast<int16_t>(snake_y + 32);
  const int16_t upper = static_cast<int16_t>(snake_y + 16);
  save_background(snake_x, lower, kSlotSnakeLower);
  if (snake_state <= kSnakeHatching) {
    draw_sprite(snake_x, lower, snake_sprite);
    return;
  }
  save_background(snake_x, upper, kSlotSnakeUpper);
  const int16_t head = static_cast<int16_t>(snake_sprite + 8);
  if (snake_state == kSnakeChasing) {
    draw_sprite(snake_x, lower, snake_sprite);
    draw_sprite(snake_x, upper, head);
  } else {
    // Falling: only over the background, so it passes behind the pyramid.
    draw_sprite_behind(snake_x, lower, snake_sprite);
    if (snake_y < 223) draw_sprite_behind(snake_x, upper, head);
  }
}

void erase_snake() {
  restore_background(snake_x, static_cast<int16_t>(snake_y + 32), kSlotSnakeLower);
  if (snake_state > kSnakeHatching) {
    restore_background(snake_x, static_cast<int16_t>(snake_y + 16), kSlotSnakeUpper);
  }
}

void reset_snake() {
  snake_x = snake_y = snake_state = snake_sprite = snake_dir = 0;
  snake_step = snake_substep = snake_wait = snake_speed = 0;
}
