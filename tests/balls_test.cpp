/*
 * Drives update_ball frame by frame for the red ball, green ball and creature, and checks
 * revert_cube, against fixed tables of heights, frame counts, sprites and delays. Each test builds
 * an Actor with one of the two helpers. Where a hop direction or delay depends on chance,
 * force_next_draw sets the next draw. A moving frame is detected by a change in speed or step
 * rather than in y, since y repeats on some moves: the first three drop heights are all -32.
 */
#include "play/balls.h"

#include <gtest/gtest.h>

#include <vector>

#include "enemy_test_support.h"
#include "state/enemies.h"
#include "state/sound_channels.h"

namespace {

class Balls : public ::testing::Test {
 protected:
  // Every test starts from start_enemy_test(2); tests that need other starting cubes call it again
  // with their own argument.
  void SetUp() override { start_enemy_test(2); }
  // A ball waiting to drop above x = 112, no delay.
  static Actor dropping(int16_t sprite) {
    Actor a{};
    a.state = kActorEntering;
    a.x = 112;
    a.y = -32;
    a.speed = 1;
    a.sprite = sprite;
    return a;
  }
  // A ball standing on a cube, about to choose its next hop.
  static Actor standing(int16_t x, int16_t y, int16_t sprite) {
    Actor a{};
    a.state = kActorOnPyramid;
    a.x = x;
    a.y = y;
    a.sprite = sprite;
    return a;
  }
};

// All three speed codes pass the same 27 heights and differ only in total frames: 53 for codes 1
// and 5, 40 for code 2. Landing at y 48 (row 2) swaps sprite 24 for 25, sets a rest delay of 10
// and clears dir.
TEST_F(Balls, DropPassesTheFixedHeightsAndLandsOnTheSecondRow) {
  const int16_t expected[27] = {-32, -32, -32, -31, -30, -29, -28, -26, -24,
                                -22, -20, -17, -14, -11, -8,  -4,  0,   4,
                                8,   13,  18,  23,  28,  34,  40,  46,  48};
  struct Case {
    int16_t speed_code;
    int frames;  // frames until it has landed
  };
  for (const Case c : {Case{1, 53}, Case{2, 40}, Case{5, 53}}) {
    Actor a = dropping(24);
    std::vector<int16_t> ys;
    int frames = 0;
    // The 200-frame cap ends a drop that never lands instead of hanging the test.
    while (a.state == kActorEntering && frames < 200) {
      const int16_t speed = a.speed;
      update_ball(a, c.speed_code, kKindRedBall);
      ++frames;
      // Frames in which speed did not change are waiting frames and are not recorded; the landing
      // frame is always recorded.
      if (a.speed != speed || a.state != kActorEntering) ys.push_back(a.y);
    }
    ASSERT_EQ(ys.size(), 27u) << "speed code " << c.speed_code;
    for (int i = 0; i < 27; ++i) EXPECT_EQ(ys[i], expected[i]) << "moving frame " << i + 1;
    EXPECT_EQ(frames, c.frames) << "speed code " << c.speed_code;
    EXPECT_EQ(a.state, kActorOnPyramid);
    EXPECT_EQ(a.sprite, 25);
    EXPECT_EQ(a.delay, 10);
    EXPECT_EQ(a.dir, 0);
  }
}

// After 18 moves the creature is at y 4, the 18th height of the drop table, and channel C is still
// unlocked. The move that takes speed off 19 sets the lock.
TEST_F(Balls, CreatureLocksItsLoopOnTheNineteenthDropFrame) {
  Actor c = dropping(62);
  int moves = 0;
  while (moves < 18) {
    const int16_t speed = c.speed;
    update_ball(c, 2, kKindCreature);
    if (c.speed != speed) ++moves;
  }
  EXPECT_EQ(c.y, 4);
  EXPECT_EQ(sound.channel_c.lock, 0);
  while (c.speed == 19) update_ball(c, 2, kKindCreature);
  EXPECT_EQ(sound.channel_c.lock, 1);
}

// Under rule 2 the creature lands on (112, 48), that is 16 * 6 + 16 and 24 * 2, so column 6 row 2.
// It rests 20 frames against a ball's 10 and turns the '1' there back to '2'.
TEST_F(Balls, CreatureLandingRestsLongerAndTurnsTheCubeBack) {
  start_enemy_test(4);  // rule 2: cubes start at '2'
  game.current_map[1 * 15 + 7] = '0';
  game.current_map[2 * 15 + 6] = '1';
  Actor c = dropping(62);
  while (c.state == kActorEntering) update_ball(c, 2, kKindCreature);
  EXPECT_EQ(c.delay, 20);
  EXPECT_EQ(c.sprite, 63);
  EXPECT_EQ(map_cell(6, 2), '2');  // landed at (112, 48): column 6, row 2
}

// After the frame of the direction choice a hop takes 36, 27 or 53 frames.
TEST_F(Balls, HopLengthBySpeedCode) {
  struct Case {
    int16_t speed_code;
    int frames;
  };
  // From (128, 24), column 7 row 1, a down-right hop ends on (144, 48), column 8 row 2. The
  // counted frames exclude the choice frame, which sets dir 1 and the mid-hop sprite 24.
  for (const Case c : {Case{1, 36}, Case{2, 27}, Case{5, 53}}) {
    Actor a = standing(128, 24, 25);
    force_next_draw(0);  // lowest bit 0: down-right
    update_ball(a, c.speed_code, kKindRedBall);
    EXPECT_EQ(a.dir, 1);
    EXPECT_EQ(a.sprite, 24);
    int frames = 0;
    while (a.dir != 0 && frames < 100) {
      update_ball(a, c.speed_code, kKindRedBall);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << "speed code " << c.speed_code;
    EXPECT_EQ(a.x, 144);
    EXPECT_EQ(a.y, 48);
    EXPECT_EQ(a.sprite, 25);
    EXPECT_EQ(a.delay, 10);
  }
}

// An odd draw picks dir 2, down-left, ending on column 6 row 2.
TEST_F(Balls, LowestBitOneHopsDownLeft) {
  Actor a = standing(128, 24, 23);
  force_next_draw(1);
  update_ball(a, 1, kKindGreenBall);
  EXPECT_EQ(a.dir, 2);
  while (a.dir != 0) update_ball(a, 1, kKindGreenBall);
  EXPECT_EQ(a.x, 112);
  EXPECT_EQ(a.y, 48);
}

TEST_F(Balls, CreatureHopFramesCountDownWithItsAnimation) {
  game.creature_variant = 8;
  Actor c = standing(128, 24, 71);
  force_next_draw(1);  // down-left
  update_ball(c, 2, kKindCreature);
  std::vector<int16_t> shown;
  while (c.dir != 0) {
    update_ball(c, 2, kKindCreature);
    if (shown.empty() || shown.back() != c.sprite) shown.push_back(c.sprite);
  }
  // 74, 73, 72 in turn (66 + 8 - anim / 4) over 18 steps, then one more than
  // the frame of the last step.
  const std::vector<int16_t> expected = {74, 73, 72, 74, 73, 74};
  EXPECT_EQ(shown, expected);
}

// From column 5 of bottom row 7 a down-right hop has no cube: 17 steps bring it to y 186 with
// speed 5. Leaving then takes 13 frames, 186 + 13 * 4 = 238, before it re-enters from y -32 after
// a 30-frame delay.
TEST_F(Balls, BottomRowHopFallsOffAndTheRedBallComesBack) {
  Actor a = standing(96, 168, 25);
  force_next_draw(0);
  update_ball(a, 2, kKindRedBall);
  int moves = 0;
  while (a.state == kActorOnPyramid) {
    const int16_t step = a.step;
    update_ball(a, 2, kKindRedBall);
    if (a.step != step) ++moves;
  }
  EXPECT_EQ(moves, 17);
  EXPECT_EQ(a.y, 186);
  EXPECT_EQ(a.speed, 5);
  int frames = 0;
  while (a.state == kActorLeaving) {
    update_ball(a, 2, kKindRedBall);
    ++frames;
  }
  EXPECT_EQ(frames, 13);  // 4 pixels a frame to 238
  EXPECT_EQ(a.state, kActorEntering);
  EXPECT_EQ(a.y, -32);
  EXPECT_EQ(a.delay, 30);
  EXPECT_EQ(a.sprite, 24);  // it left in mid-hop
}

// With the draw forced to 0, two updates from y 230 bring the green ball back with delay 700. One
// update from 236 brings the creature back, turning variant 0 into 8 and showing sprite 70.
TEST_F(Balls, FallenGreenBallAndCreatureRespawnWithRandomDelays) {
  enemies.green_ball = standing(96, 230, 22);
  enemies.green_ball.state = kActorLeaving;
  force_next_draw(0);  // random delay 700
  for (int i = 0; i < 2; ++i) update_ball(enemies.green_ball, 1, kKindGreenBall);
  EXPECT_EQ(enemies.green_ball.state, kActorEntering);
  EXPECT_EQ(enemies.green_ball.delay, 700);
  EXPECT_EQ(enemies.green_ball.sprite, 22);

  game.creature_variant = 0;
  enemies.creature = standing(96, 236, 63);
  enemies.creature.state = kActorLeaving;
  update_ball(enemies.creature, 2, kKindCreature);
  EXPECT_EQ(enemies.creature.state, kActorEntering);
  EXPECT_EQ(enemies.creature.sprite, 70);
  EXPECT_EQ(game.creature_variant, 8);
}

// At (128, 72), column 7 row 3, '0' becomes '1' under rules 1, 3 and 5, and '1' becomes '2' under
// rules 2, 3 and 5. Any change resets round_cleared to 0; an unchanged cell leaves it at 1.
TEST_F(Balls, RevertCubeByRule) {
  struct Case {
    int16_t rule;
    char before;
    char after;
    int16_t cleared_after;
  };
  const Case cases[] = {
      {1, '0', '1', 0},
      {3, '0', '1', 0},
      {5, '0', '1', 0},
      {1, '1', '1', 1},  // rule 1 never shows
                         // '2'
      {2, '1', '2', 0},
      {3, '1', '2', 0},
      {5, '1', '2', 0},
      {4, '2', '2', 1},
      {5, '2', '2', 1},
  };
  for (const Case& c : cases) {
    start_enemy_test(0);
    game.rule_type = c.rule;
    game.current_map[3 * 15 + 7] = c.before;  // column 7, row 3: (128, 72)
    game.round_cleared = 1;
    Actor a = standing(128, 72, 63);
    revert_cube(a);
    EXPECT_EQ(map_cell(7, 3), c.after) << "rule " << c.rule << " on " << c.before;
    EXPECT_EQ(game.round_cleared, c.cleared_after) << "rule " << c.rule << " on " << c.before;
  }
}

}  // namespace
