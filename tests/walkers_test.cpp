#include "play/walkers.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "enemy_test_support.h"
#include "play/balls.h"
#include "state/enemies.h"
#include "state/sound_channels.h"
#include "store/samples.h"
#include "store/store.h"

namespace {

class Walkers : public ::testing::Test {
 protected:
  void SetUp() override { start_enemy_test(4); }
  // Walker i standing on the pyramid at (x, y), about to choose a walk.
  static Actor& standing(int i, int16_t x, int16_t y) {
    enemies.walker_count = 4;
    Actor& w = enemies.walkers[i];
    w = Actor{};
    w.state = kActorOnPyramid;
    w.x = x;
    w.y = y;
    w.sprite = i % 2 == 0 ? 48 : 53;
    return w;
  }
  // Frames until the walk under way has ended.
  static int walk(int i) {
    int frames = 0;
    do {
      update_walkers();
      ++frames;
    } while (enemies.walkers[i].dir != 0 && frames < 200);
    return frames;
  }
};

TEST(WalkTables, SumToTheirDistances) {
  EXPECT_EQ(std::accumulate(side_walk, side_walk + kSideWalkSteps, 0), -32);
  EXPECT_EQ(std::accumulate(diag_walk, diag_walk + kDiagWalkSteps, 0), 16);
}

TEST_F(Walkers, EntryPositionsFromBothSides) {
  const std::vector<int16_t> left = {0, 0, 0, 1, 2, 3, 4, 6, 8, 10, 12, 15, 18, 21, 24, 28, 32, 32};
  const std::vector<int16_t> right = {256, 256, 256, 255, 254, 253, 252, 250, 248,
                                      246, 244, 241, 238, 235, 232, 228, 224};
  enemies.walker_count = 2;
  init_walker(enemies.walkers[0], 1, true);
  init_walker(enemies.walkers[1], 1, false);
  update_walkers();  // the last frame of the wait
  std::vector<int16_t> xs[2];
  for (int frame = 0; frame < 18; ++frame) {
    bool entering[2] = {enemies.walkers[0].state == kActorEntering,
                        enemies.walkers[1].state == kActorEntering};
    update_walkers();
    for (int i = 0; i < 2; ++i) {
      if (entering[i]) xs[i].push_back(enemies.walkers[i].x);
    }
  }
  EXPECT_EQ(xs[0], left);   // arrives in its 18th frame, set back from 36 to 32
  EXPECT_EQ(xs[1], right);  // arrives in its 17th
  EXPECT_EQ(enemies.walkers[0].state, kActorOnPyramid);
  EXPECT_EQ(enemies.walkers[0].sprite, 48);
  EXPECT_EQ(enemies.walkers[0].y, 168);
  EXPECT_EQ(enemies.walkers[1].sprite, 53);
  EXPECT_EQ(enemies.walkers[1].delay, 29);  // 30 from the arrival, one frame since
  EXPECT_EQ(enemies.walkers[0].delay, 15);
}

TEST_F(Walkers, SpawnCountsSpacingAndSides) {
  struct Case {
    int16_t level_round;
    int16_t demo;
    int16_t count;
    int16_t delays[4];  // 0 = absent
  };
  const Case cases[] = {
      {4, 0, 4, {251, 401, 551, 701}},
      {4, 1, 4, {62, 212, 362, 512}},  // a quarter of 251 in the demo
      {21, 0, 2, {540, 840, 0, 0}},
      {23, 0, 3, {539, 714, 889, 0}},
      {20, 0, 2, {0, 0, 0, 0}},  // 2 walkers, but its delay is -1
      {35, 0, 4, {0, 0, 0, 0}},  // delay 0: none
  };
  for (const Case& c : cases) {
    start_enemy_test(c.level_round);
    game.demo_mode = c.demo;
    spawn_walkers();
    EXPECT_EQ(enemies.walker_count, c.count) << "level-round " << c.level_round;
    for (int i = 0; i < c.count; ++i) {
      SCOPED_TRACE(testing::Message() << "level-round " << c.level_round << " walker " << i);
      if (c.delays[i] == 0) {
        EXPECT_EQ(enemies.walkers[i].state, kActorAbsent);
        continue;
      }
      EXPECT_EQ(enemies.walkers[i].state, kActorEntering);
      EXPECT_EQ(enemies.walkers[i].delay, c.delays[i]);
      EXPECT_EQ(enemies.walkers[i].x, i % 2 == 0 ? 0 : 256);
      EXPECT_EQ(enemies.walkers[i].sprite, i % 2 == 0 ? 47 : 52);
    }
  }
}

TEST_F(Walkers, WalksAndTheirLengths) {
  struct Case {
    int i;
    uint16_t bit;  // lowest bit of the choice: 1 sideways, 0 diagonal
    int16_t x, y;  // start
    int frames;    // of the walk, counting the resting frame of the choice
    int16_t end_x, end_y, end_sprite;
  };
  const Case cases[] = {
      {0, 1, 32, 168, 40, 64, 168, 51},    // right along the bottom row
      {0, 0, 32, 168, 48, 48, 144, 47},    // up-right
      {1, 1, 224, 168, 40, 192, 168, 55},  // left along the bottom row
      {1, 0, 224, 168, 48, 208, 144, 59},  // up-left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "walker " << c.i << " bit " << c.bit);
    start_enemy_test(4);
    Actor& w = standing(c.i, c.x, c.y);
    force_next_draw(c.bit);
    EXPECT_EQ(walk(c.i), c.frames);
    EXPECT_EQ(w.x, c.end_x);
    EXPECT_EQ(w.y, c.end_y);
    EXPECT_EQ(w.sprite, c.end_sprite);
    EXPECT_EQ(w.delay, 20);
    EXPECT_EQ(w.state, kActorOnPyramid);
  }
}

TEST_F(Walkers, NoCubeUnderfootWalksOff) {
  // Left walker at the right end of row 6 walks up-right into the void.
  Actor& w = standing(0, 208, 144);
  force_next_draw(0);
  walk(0);
  EXPECT_EQ(w.state, kActorLeaving);
  EXPECT_EQ(w.sprite, 46);
  EXPECT_EQ(w.speed, 8);
  // It leaves at once, climbing one pixel a frame, x by speed / 2.
  for (int i = 0; i < 3; ++i) update_walkers();
  EXPECT_EQ(w.x, 224 + 4 + 4 + 5);
  EXPECT_EQ(w.y, 120 - 3);
  while (w.state == kActorLeaving) update_walkers();
  EXPECT_EQ(w.state, kActorEntering);
  EXPECT_EQ(w.delay, 100);
  EXPECT_EQ(w.x, 0);
  EXPECT_EQ(w.y, 168);
}

TEST_F(Walkers, ADiskIsNoFooting) {
  game.current_map[6 * 15 + 0] = 'S';  // the disk place left of row 7
  // Sideways from the left end of row 6 onto the disk's cell.
  Actor& w = standing(1, 48, 144);
  force_next_draw(1);
  walk(1);
  EXPECT_EQ(w.x, 16);
  EXPECT_EQ(w.state, kActorLeaving);
  EXPECT_EQ(w.speed, 5);
  EXPECT_EQ(w.sprite, 54);
  EXPECT_EQ(map_cell(0, 6), 'S');  // the disk is left alone
}

TEST_F(Walkers, RightWalkerLeavesFastAndComesBackFromItsSide) {
  Actor& w = standing(1, 32, 168);  // bottom-left cube, going left: off the pyramid
  force_next_draw(1);
  walk(1);
  ASSERT_EQ(w.state, kActorLeaving);
  EXPECT_EQ(w.x, 0);
  EXPECT_EQ(w.speed, 5);
  // x - 5 is below 0: gone at once, and waiting at its own side again.
  update_walkers();
  EXPECT_EQ(w.state, kActorEntering);
  EXPECT_EQ(w.x, 256);
  EXPECT_EQ(w.delay, 100);
}

// Left to us: the right-entering walker climbs after a diagonal walk as its
// left-entering twin does, so the pair mirror each other when they leave.
TEST_F(Walkers, RightWalkerClimbsWhenLeavingAfterADiagonalWalk) {
  Actor& w = standing(1, 48, 144);  // up-left from the left end of row 6
  force_next_draw(0);
  walk(1);
  ASSERT_EQ(w.state, kActorLeaving);
  EXPECT_EQ(w.sprite, 58);
  EXPECT_EQ(w.y, 120);
  update_walkers();
  EXPECT_EQ(w.x, 32 - 5);
  EXPECT_EQ(w.y, 119);
}

TEST_F(Walkers, ArrivalSoundsTakeTurns) {
  enemies.walker_sound_turn = 0;
  walker_arrival_sound();
  EXPECT_EQ(enemies.walker_sound_turn, 1);  // the first after start plays the second sample
  for (int i = 0; i < 3; ++i) walker_arrival_sound();
  EXPECT_EQ(enemies.walker_sound_turn, 0);
}

// With sound on: which sample each arrival starts on channel C, and that
// none is heard while the creature's loop holds the channel.
TEST_F(Walkers, ArrivalSamplesInTurnUnlessTheCreatureHoldsChannelC) {
  const SampleId ids[5] = {kSamplePzSwA, kSamplePzSwB, kSamplePzSwC, kSamplePzSwD, kSampleSns};
  SampleEntry saved[5];
  for (int k = 0; k < 5; ++k) {
    saved[k] = sample_table[ids[k]];
    sample_table[ids[k]] = {static_cast<uint32_t>(4096 * (k + 1)), 1024};  // told apart by start
  }
  store_setup();
  sound.sound_off = 0;
  enemies.walker_sound_turn = 0;  // as at program start
  const uint32_t expected[5] = {4096 * 2, 4096 * 3, 4096 * 4, 4096 * 1, 4096 * 2};  // b c d a b
  for (uint32_t start : expected) {
    walker_arrival_sound();
    EXPECT_EQ(sound.channel_c.start, start);
    EXPECT_EQ(sound.channel_c.active, 1);
    EXPECT_EQ(sound.channel_c.loop, 0);
  }
  // The creature starts its endless loop in its 19th drop frame and locks C.
  Actor c{};
  c.state = kActorEntering;
  c.x = 112;
  c.y = -32;
  c.speed = 1;
  c.sprite = 62;
  while (c.y < 8) update_ball(c, 2, kKindCreature);
  EXPECT_EQ(sound.channel_c.start, 4096u * 5);
  EXPECT_EQ(sound.channel_c.loop, 1);
  EXPECT_EQ(sound.channel_c.lock, 1);
  walker_arrival_sound();
  EXPECT_EQ(enemies.walker_sound_turn, 2);  // the turn still passes
  EXPECT_EQ(sound.channel_c.start, 4096u * 5);
  EXPECT_EQ(sound.channel_c.loop, 1);

  stop_all_channels();
  sound.sound_off = 1;
  store_free();
  for (int k = 0; k < 5; ++k) sample_table[ids[k]] = saved[k];
}

}  // namespace
