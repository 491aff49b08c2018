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
#include "state/enemies.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

namespace {

void add(int16_t& v, int d) {
  v = static_cast<int16_t>(v + d);
}

void snake_ball_step() {
  if (snake.snake_wait != 0) {
    --snake.snake_wait;
    return;
  }
  if (snake.snake_state == kSnakeDropping) {
    // The drop runs at the full frame rate.
    add(snake.snake_y, snake.snake_speed / 4);
    ++snake.snake_speed;
    if (snake.snake_y < 48) return;
    snake.snake_state = kSnakeBall;
    snake.snake_y = 48;
    ++snake.snake_sprite;
    snake.snake_dir = 0;
    snake.snake_wait = 10;
    play_sample(sound.channel_b, kSampleSnakeB);
    return;
  }
  if (snake.snake_dir == 0) {
    --snake.snake_sprite;
    snake.snake_dir = (draw_random() & 1) ? 1 : 2;
    snake.snake_step = 0;
    snake.snake_substep = 1;
  }
  // Two moving frames in three; the frame of the choice is a moving one.
  if (snake.snake_substep == 2) {
    snake.snake_substep = 0;
    return;
  }
  ++snake.snake_substep;
  add(snake.snake_y, hop_arc_dy[snake.snake_step]);
  add(snake.snake_x,
      snake.snake_dir == 1 ? hop_arc_dx[snake.snake_step] : -hop_arc_dx[snake.snake_step]);
  ++snake.snake_step;
  if (snake.snake_step > 17) {
    snake.snake_dir = 0;
    snake.snake_wait = 10;
    ++snake.snake_sprite;
    play_sample(sound.channel_b, kSampleSnakeB);
  }
  if (snake.snake_y >= 168) {
    snake.snake_state = kSnakeHatching;
    snake.snake_dir = 0;
    snake.snake_wait = 100;
    snake.snake_substep = 0;
  }
}

void snake_chase_step() {
  if (snake.snake_wait != 0) {
    --snake.snake_wait;
    return;
  }
  if (snake.snake_substep == 1) {
    snake.snake_substep = 0;
    return;
  }
  ++snake.snake_substep;
  if (snake.snake_dir == 0) {
    play_sample(sound.channel_b, kSampleSnJump);
    snake.snake_step = 0;
    snake.snake_dir = snake_chase_direction(snake.snake_x, snake.snake_y, game.last_landing_x,
                                            game.last_landing_y);
    if (snake.snake_dir >= 3) snake.snake_step = 17;  // upward hops run the arc backwards
  }
  const int16_t dx = hop_arc_dx[snake.snake_step];
  const int16_t dy = hop_arc_dy[snake.snake_step];
  switch (snake.snake_dir) {
    case 1:
      snake.snake_sprite = 30;
      add(snake.snake_y, dy);
      add(snake.snake_x, dx);
      ++snake.snake_step;
      break;
    case 2:
      snake.snake_sprite = 28;
      add(snake.snake_y, dy);
      add(snake.snake_x, -dx);
      ++snake.snake_step;
      break;
    case 3:
      snake.snake_sprite = 32;
      add(snake.snake_y, -dy);
      add(snake.snake_x, -dx);
      --snake.snake_step;
      break;
    default:
      snake.snake_sprite = 34;
      add(snake.snake_y, -dy);
      add(snake.snake_x, dx);
      --snake.snake_step;
      break;
  }
  if (snake.snake_step >= 0 && snake.snake_step <= 17) return;
  const char cell = cell_at(snake.snake_x, snake.snake_y);
  if (cell == ' ' || cell == 'S') {
    // Off the pyramid: the snake falls, and every other enemy starts again.
    play_sample(sound.channel_b, kSampleSnFall);
    sound.channel_b.solo = 1;
    snake.snake_state = kSnakeFalling;
    snake.snake_speed = 8;
    spawn_balls(0);
    spawn_walkers();
    snake.snake_dir = (snake.snake_dir == 1 || snake.snake_dir == 4) ? 1 : -1;
  } else {
    snake.snake_dir = 0;
    snake.snake_wait = 15;
    ++snake.snake_sprite;
  }
}

void snake_fall_step() {
  // Kept on purpose: the 500 points come as it passes y = 240, not at the jump.
  if (snake.snake_y > 240) {
    game.score += 500;
    extra_life_check();
    spawn_snake_ball();
    game.snake_lured = 1;
    return;
  }
  add(snake.snake_y, snake.snake_speed / 4);
  ++snake.snake_speed;
  add(snake.snake_x, snake.snake_dir);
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
  snake.snake_wait = level_snake_delay(game.level_round);
  if (game.demo_mode) snake.snake_wait = static_cast<int16_t>(snake.snake_wait / 4);
  snake.snake_substep = 0;
  snake.snake_x = (draw_random() & 1) ? 144 : 112;
  snake.snake_y = -32;
  snake.snake_state = kSnakeDropping;
  snake.snake_sprite = 26;
  snake.snake_speed = 1;
  snake.snake_dir = 0;
}

void update_snake() {
  // Each test sees the state left by the one before it.
  if (snake.snake_state == kSnakeChasing) snake_chase_step();
  if (snake.snake_state == kSnakeHatching) {
    if (snake.snake_wait != 0) --snake.snake_wait;
    if (snake.snake_wait < 1) {
      snake.snake_state = kSnakeChasing;
      snake.snake_sprite = 29;
    }
  }
  if (snake.snake_state < kSnakeHatching) snake_ball_step();
  if (snake.snake_state == kSnakeFalling) snake_fall_step();
}

void draw_snake() {
  const int16_t lower = static_cast<int16_t>(snake.snake_y + 32);
  const int16_t upper = static_cast<int16_t>(snake.snake_y + 16);
  save_background(snake.snake_x, lower, kSlotSnakeLower);
  if (snake.snake_state <= kSnakeHatching) {
    draw_sprite(snake.snake_x, lower, snake.snake_sprite);
    return;
  }
  save_background(snake.snake_x, upper, kSlotSnakeUpper);
  const int16_t head = static_cast<int16_t>(snake.snake_sprite + 8);
  if (snake.snake_state == kSnakeChasing) {
    draw_sprite(snake.snake_x, lower, snake.snake_sprite);
    draw_sprite(snake.snake_x, upper, head);
  } else {
    // Falling: only over the background, so it passes behind the pyramid.
    draw_sprite_behind(snake.snake_x, lower, snake.snake_sprite);
    if (snake.snake_y < 223) draw_sprite_behind(snake.snake_x, upper, head);
  }
}

void erase_snake() {
  restore_background(snake.snake_x, static_cast<int16_t>(snake.snake_y + 32), kSlotSnakeLower);
  if (snake.snake_state > kSnakeHatching) {
    restore_background(snake.snake_x, static_cast<int16_t>(snake.snake_y + 16), kSlotSnakeUpper);
  }
}

void reset_snake() {
  snake = Snake{};
}
