// Speed of play with every kind of enemy on the pyramid.
#include <benchmark/benchmark.h>

#include <cstring>

#include "input/keyboard.h"
#include "platform/headless/headless_backend.h"
#include "play/actors.h"
#include "play/balls.h"
#include "play/board.h"
#include "play/collisions.h"
#include "play/disks.h"
#include "play/hopper.h"
#include "play/random.h"
#include "play/round_loop.h"
#include "play/snake.h"
#include "play/walkers.h"
#include "program/game_state_reset.h"
#include "sound/channels.h"
#include "state/enemies.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

namespace {

void start_game_at(int16_t level_round) {
  reset_game_state();
  sound.sound_off = 1;
  game.level_round = level_round;
  build_board(players[0].board, level_round);
  game.current_map = players[0].board;
  place_disks();
  game.lives = 3;
  game.next_life_score = 8000;
  game.creature_variant = 8;
  reset_hopper();
}

// Whole round attempts of level 9, round 3 (three red balls, the green ball,
// the creature, four walkers, the snake) on the headless machine, the hopper
// standing on the top cube until something gets it. Counts frames.
void BM_PlayRoundAllEnemies(benchmark::State& state) {
  platform::HeadlessBackend backend({}, 0);
  platform::install_backend(&backend);
  install_keyboard();
  reset_random();
  uint64_t frames = 0;
  backend.on_tick = [&frames](uint64_t) { ++frames; };
  for (auto _ : state) {
    start_game_at(34);
    play_round(1, 1, 0);
    benchmark::DoNotOptimize(game.round_outcome);
  }
  backend.on_tick = nullptr;
  remove_keyboard();
  platform::install_backend(nullptr);
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames_per_round"] =
      static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayRoundAllEnemies)->Unit(benchmark::kMillisecond);

// One frame's enemy work alone: draw, erase, move and test every enemy, with
// all of them on their way (no presenting, no frame wait).
void BM_EnemyFrameWork(benchmark::State& state) {
  start_game_at(34);
  spawn_balls(1);
  spawn_walkers();
  spawn_snake_ball();
  for (Actor& a : enemies.red_balls) a.delay = 0;
  enemies.green_ball.delay = enemies.creature.delay = 0;
  for (Actor& w : enemies.walkers) w.delay = 0;
  snake.snake_wait = 0;
  game.hopper_x = 0;  // out of everyone's way
  game.hopper_y = 0;
  for (auto _ : state) {
    draw_disks();
    for (int i = 0; i < 3; ++i)
      draw_actor(enemies.red_balls[i], static_cast<int16_t>(kSlotRedBall1 + i));
    draw_actor(enemies.green_ball, kSlotGreenBall);
    draw_actor(enemies.creature, kSlotCreature);
    draw_walkers();
    draw_snake();
    erase_snake();
    erase_walkers();
    erase_actor(enemies.creature, kSlotCreature);
    erase_actor(enemies.green_ball, kSlotGreenBall);
    for (int i = 2; i >= 0; --i)
      erase_actor(enemies.red_balls[i], static_cast<int16_t>(kSlotRedBall1 + i));
    erase_disks();
    enemies.contact_code = contact_test();
    update_walkers();
    for (Actor& a : enemies.red_balls) update_ball(a, enemies.ball_speed_code, kKindRedBall);
    update_ball(enemies.green_ball, 1, kKindGreenBall);
    update_ball(enemies.creature, 2, kKindCreature);
    enemies.contact_code = contact_test();
    if (snake_touches()) enemies.contact_code = 4;
    update_snake();
    game.snake_lured = 0;
    game.freeze_active = 0;
    benchmark::DoNotOptimize(enemies.contact_code);
  }
}
BENCHMARK(BM_EnemyFrameWork);

}  // namespace
