#include <gtest/gtest.h>

#include <set>

#include "enemy_test_support.h"
#include "play/balls.h"
#include "state/enemies.h"
#include "state/sound_channels.h"

namespace {

class Actors : public ::testing::Test {
 protected:
  void SetUp() override { start_enemy_test(0); }
};

TEST_F(Actors, RandomSpawnDelayMapsTheLowThreeBits) {
  const int16_t expected[8] = {700, 800, 900, 1000, 1100, 1200, 1189, 1178};
  for (uint16_t v = 0; v < 8; ++v) {
    force_next_draw(static_cast<uint16_t>(0xA5F8 | v));  // high bits must not matter
    EXPECT_EQ(random_spawn_delay(), expected[v]) << "low bits " << v;
  }
}

TEST_F(Actors, RandomSpawnDelayNeverGives1300Or1400) {
  const std::set<int16_t> allowed = {700, 800, 900, 1000, 1100, 1200, 1189, 1178};
  std::set<int16_t> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(random_spawn_delay());
  EXPECT_EQ(seen, allowed);
}

TEST_F(Actors, SpawnActorAboveOneOfTheSecondRowCubes) {
  Actor a{};
  a.substep = 2;
  a.dir = 1;
  a.speed = 9;
  force_next_draw(1);
  spawn_actor(a, 30, 24);
  EXPECT_EQ(a.state, kActorEntering);
  EXPECT_EQ(a.x, 144);
  EXPECT_EQ(a.y, -32);
  EXPECT_EQ(a.delay, 30);
  EXPECT_EQ(a.sprite, 24);
  EXPECT_EQ(a.speed, 1);
  EXPECT_EQ(a.dir, 0);
  EXPECT_EQ(a.substep, 0);
  force_next_draw(2);
  spawn_actor(a, 0, 22);
  EXPECT_EQ(a.x, 112);
}

TEST_F(Actors, NegativeDelayMakesAbsentWithoutADraw) {
  Actor a{};
  a.state = kActorOnPyramid;
  a.x = 96;
  a.y = 168;
  const int16_t index = random_index;
  spawn_actor(a, -1, 24);
  EXPECT_EQ(a.state, kActorAbsent);
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(a.y, 0);
  EXPECT_EQ(random_index, index);
}

// The demo's course depends on how many numbers each spawn draws.
TEST_F(Actors, SpawnBallsDrawsInAFixedCount) {
  struct Case {
    int16_t level_round;
    int16_t flag;
    int draws;
  };
  const Case cases[] = {
      {0, 1, 2},   // reds 180, 400, -1; no green, no creature
      {0, 0, 2},   // the absent ones draw nothing during a round either
      {2, 1, 2},   // no reds; green and creature one each
      {2, 0, 4},   // plus a random delay each
      {24, 1, 4},  // reds 360, 0, -1; green; creature
      {33, 0, 5},  // three reds, no green, creature with a random delay
  };
  for (const Case& c : cases) {
    start_enemy_test(c.level_round);
    spawn_balls(c.flag);
    EXPECT_EQ(random_index, c.draws) << "level-round " << c.level_round << " flag " << c.flag;
  }
}

TEST_F(Actors, SpawnBallsUsesTheLevelDelaysAndSpeed) {
  start_enemy_test(24);
  spawn_balls(1);
  EXPECT_EQ(enemies.ball_speed_code, 2);
  EXPECT_EQ(enemies.red_balls[0].delay, 360);
  EXPECT_EQ(enemies.red_balls[1].state, kActorEntering);
  EXPECT_EQ(enemies.red_balls[1].delay, 0);
  EXPECT_EQ(enemies.red_balls[2].state, kActorAbsent);
  EXPECT_EQ(enemies.green_ball.delay, 1100);
  EXPECT_EQ(enemies.green_ball.sprite, 22);
  // A delay of 0 starts the drop on the first update.
  update_ball(enemies.red_balls[1], 2, 1);
  EXPECT_EQ(enemies.red_balls[1].speed, 2);
  EXPECT_EQ(enemies.red_balls[1].substep, 1);
}

TEST_F(Actors, CreatureDelayRaisesAtLaterLevels) {
  struct Case {
    int16_t level_round;
    int16_t flag;
    uint16_t low_bits;  // of the random delay's draw, when flag is 0
    int16_t delay;
  };
  const Case cases[] = {
      {10, 1, 0, 843},                     // already 800 or more
      {11, 1, 0, 1026},                    // 258 + 3 x 256
      {19, 1, 0, 1535},                    // 127 + 3 x 256 = 895, then + 5 x 128
      {8, 0, 0, 700},                      // no raise below level-round 9
      {9, 0, 0, 956},                      // random 700 + 256
      {18, 0, 0, 956},  {19, 0, 0, 1596},  // 956 + 5 x 128
      {19, 0, 7, 1562},                    // 1178 + 3 x 128
      {0, 1, 0, -1},                       // no creature at all
  };
  for (const Case& c : cases) {
    start_enemy_test(c.level_round);
    if (c.flag == 0) force_next_draw(c.low_bits);
    spawn_creature(c.flag);
    if (c.delay < 0) {
      EXPECT_EQ(enemies.creature.state, kActorAbsent) << "level-round " << c.level_round;
    } else {
      EXPECT_EQ(enemies.creature.delay, c.delay)
          << "level-round " << c.level_round << " flag " << c.flag;
    }
  }
}

TEST_F(Actors, CreatureVariantAlternatesAndSpawnStopsItsSound) {
  start_enemy_test(2);
  game.creature_variant = 8;  // game start
  sound.channel_c.active = 1;
  sound.channel_c.lock = 1;
  sound.channel_c.solo = 1;
  spawn_creature(1);
  EXPECT_EQ(game.creature_variant, 0);
  EXPECT_EQ(enemies.creature.sprite, 62);
  EXPECT_EQ(sound.channel_c.active, 0);
  EXPECT_EQ(sound.channel_c.lock, 0);
  EXPECT_EQ(sound.channel_c.solo, 0);
  spawn_creature(1);
  EXPECT_EQ(game.creature_variant, 8);
  EXPECT_EQ(enemies.creature.sprite, 70);
  spawn_creature(0);
  EXPECT_EQ(enemies.creature.sprite, 62);
}

}  // namespace
