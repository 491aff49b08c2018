/*
 * Spawns the three red balls, the green ball and the creature above the pyramid, and draws or
 * erases any actor that is present. spawn_balls first sets the level's ball speed code, then
 * spawns each actor in turn, so the order of draw_random calls is fixed: one column pick per red
 * ball with a non-negative delay, then for the green ball and the creature a possible random delay
 * followed by their own column pick. draw_actor saves the background in the actor's slot before
 * drawing, and erase_actor restores that saved background.
 */
#include "play/actors.h"

#include "gfx/sprites.h"
#include "play/level_table.h"
#include "play/random.h"
#include "play/snake.h"
#include "sound/channels.h"
#include "state/enemies.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

void spawn_actor(Actor& a, int16_t delay, int16_t sprite) {
  if (delay < 0) {
    a.state = kActorAbsent;
    a.x = 0;
    a.y = 0;
    return;
  }
  a.delay = delay;
  // Above one of the two cubes of the second row: 128 plus or minus 16.
  a.x = (draw_random() & 1) ? 144 : 112;
  a.y = -32;
  a.state = kActorEntering;
  a.sprite = sprite;
  a.speed = 1;
  a.dir = 0;
  a.substep = 0;
}

void spawn_balls(int16_t restart_flag) {
  enemies.ball_speed_code = level_ball_speed_code(game.level_round);
  for (int16_t i = 0; i < kRedBalls; ++i) {
    spawn_actor(enemies.red_balls[i], level_red_ball_delay(game.level_round, i), 24);
  }
  spawn_green_ball(restart_flag);
  spawn_creature(restart_flag);
}

void spawn_green_ball(int16_t restart_flag) {
  int16_t d = level_green_ball_delay(game.level_round);
  // During a round (restart_flag 0), a positive table delay is replaced by a random one. A zero or
  // negative delay is kept, so a ball the level leaves out stays absent.
  if (restart_flag == 0 && d > 0) d = random_spawn_delay();
  spawn_actor(enemies.green_ball, d, 22);
}

void spawn_creature(int16_t restart_flag) {
  // Ends the creature's looping sound.
  sound.channel_c.active = 0;
  sound.channel_c.lock = 0;
  sound.channel_c.solo = 0;
  // Flips creature_variant between 0 and 8 on each spawn ((0 + 8) & 8 is 8, (8 + 8) & 8 is 0), so
  // the sprite base alternates between 62 and 70.
  game.creature_variant = static_cast<int16_t>((game.creature_variant + 8) & 8);
  const int16_t level_round = game.level_round;
  int16_t d = level_creature_delay(level_round);
  if (restart_flag == 0 && d > 0) d = random_spawn_delay();
  // Later levels hold the creature back longer.
  if (level_round >= 9) {
    while (d < 800) d = static_cast<int16_t>(d + 256);
  }
  if (level_round >= 19) {
    while (d < 1500) d = static_cast<int16_t>(d + 128);
  }
  spawn_actor(enemies.creature, d, static_cast<int16_t>(62 + game.creature_variant));
}

int16_t random_spawn_delay() {
  int16_t n = static_cast<int16_t>((draw_random() & 7) * 100 + 700);
  // Kept on purpose: 1300 and 1400 come out as 1189 and 1178.
  while (n > 1200) n = static_cast<int16_t>(n - 37);
  return n;
}

void draw_actor(Actor& a, int16_t slot) {
  if (a.state == kActorAbsent) return;
  // An actor's y is 32 less than its screen row, so an entering actor at y -32 is drawn at the top
  // of the screen.
  const int16_t y = static_cast<int16_t>(a.y + 32);
  save_background(a.x, y, slot);
  draw_sprite(a.x, y, a.sprite);
}

void erase_actor(Actor& a, int16_t slot) {
  if (a.state == kActorAbsent) return;
  restore_background(a.x, static_cast<int16_t>(a.y + 32), slot);
}
