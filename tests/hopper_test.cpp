#include "play/hopper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "input/keyboard.h"
#include "input/scan_codes.h"
#include "play/board.h"
#include "play/disks.h"
#include "play/player_keys.h"
#include "program/game_state_reset.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/options.h"
#include "state/sound_channels.h"

namespace {

using Point = std::pair<int, int>;

class Hopper : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    sound.sound_off = 1;
    build_board(players[0].board, 0);
    game.current_map = players[0].board;
    reset_hopper();
  }
  void TearDown() override { std::memset(key_down, 0, sizeof key_down); }
  // Runs frames until the hop is over (the standing sprite is back) or the
  // hopper has left the pyramid, and returns every distinct position passed on the way.
  std::vector<Point> hop(int16_t key, int* frames = nullptr) {
    std::vector<Point> path;
    key_down[key] = 1;
    update_hopper(1);  // the hop starts, no movement yet
    key_down[key] = 0;
    int n = 1;
    while (game.hop_direction != 0 && game.hopper_state == kHopperOnPyramid && n < 100) {
      update_hopper(1);
      ++n;
      Point p{game.hopper_x, game.hopper_y};
      if (path.empty() || path.back() != p) path.push_back(p);
    }
    if (frames) *frames = n;
    return path;
  }
};

TEST(HopArc, StepsAddUpToOneCube) {
  int dx = 0, dy = 0, peak = 0;
  for (int i = 0; i < kArcSteps; ++i) {
    dx += hop_arc_dx[i];
    dy += hop_arc_dy[i];
    if (dy < peak) peak = dy;
  }
  EXPECT_EQ(dx, 16);
  EXPECT_EQ(dy, 24);
  EXPECT_EQ(peak, -9);
}

TEST_F(Hopper, DownRightFromTheTopFollowsTheArcAndBack) {
  const std::vector<Point> expected = {{129, 22}, {130, 20}, {131, 18}, {132, 17}, {133, 16},
                                       {134, 15}, {135, 15}, {136, 16}, {137, 17}, {138, 18},
                                       {139, 20}, {140, 22}, {141, 24}, {142, 28}, {142, 32},
                                       {143, 37}, {143, 42}, {144, 48}};
  int frames = 0;
  EXPECT_EQ(hop(50, &frames), expected);  // M, down-right
  EXPECT_EQ(frames, 28);  // divider 0: the start frame, 26 moving frames, the landing
  EXPECT_EQ(game.hopper_sprite, 16);
  EXPECT_EQ(game.landing_wait, 5);
  EXPECT_EQ(game.last_landing_x, 144);
  EXPECT_EQ(game.last_landing_y, 48);
  EXPECT_EQ(cell_at(144, 48), '0');
  EXPECT_EQ(game.score, 25);

  for (int i = 0; i < 5; ++i) update_hopper(1);  // the pause
  std::vector<Point> back = hop(30);             // A, up-left
  std::vector<Point> reversed(expected.rbegin() + 1, expected.rend());
  reversed.push_back({128, 24});
  EXPECT_EQ(back, reversed);
  EXPECT_EQ(game.hopper_sprite, 18);
  EXPECT_EQ(game.score, 50);
}

// The hopper rests in every third frame, whatever it does, so a hop's
// length depends on where the divider stands when the hop starts.
TEST_F(Hopper, TheFrameDividerLetsTheHopMoveTwoFramesInThree) {
  struct Case {
    int16_t divider;      // at the start of the hop
    const char* pattern;  // each frame after the start: m moved, r rested, L landed
  } cases[] = {
      {0, "mmrmmrmmrmmrmmrmmrmmrmmrmmL"},
      {1, "mrmmrmmrmmrmmrmmrmmrmmrmmrmL"},
      {2, "rmmrmmrmmrmmrmmrmmrmmrmmrmmL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.divider);
    reset_hopper();
    game.move_divider = c.divider;
    key_down[kScanM] = 1;
    update_hopper(1);
    key_down[kScanM] = 0;
    EXPECT_EQ(game.move_divider, c.divider);  // the starting frame leaves it alone
    std::string seen;
    while (game.hop_direction != 0 && seen.size() < 40) {
      const int16_t step = game.arc_step;
      update_hopper(1);
      seen += game.hop_direction == 0 ? 'L' : (game.arc_step != step ? 'm' : 'r');
    }
    EXPECT_EQ(seen, c.pattern);
    EXPECT_EQ(game.hopper_x, 144);
    EXPECT_EQ(game.hopper_y, 48);
  }
}

TEST_F(Hopper, LastKeyInTheTestOrderWins) {
  struct Case {
    std::vector<int16_t> held;
    int16_t direction;
    int16_t sprite;
  } cases[] = {
      {{30}, 2, 17},     {{37}, 8, 19},     {{50}, 1, 15},     {{44}, 4, 13},
      {{30, 37}, 8, 19}, {{37, 50}, 1, 15}, {{50, 44}, 4, 13}, {{30, 37, 50, 44}, 4, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    reset_hopper();
    for (int16_t k : c.held) key_down[k] = 1;
    update_hopper(1);
    for (int16_t k : c.held) key_down[k] = 0;
    EXPECT_EQ(game.hop_direction, c.direction);
    EXPECT_EQ(game.hopper_sprite, c.sprite);
    EXPECT_EQ(game.arc_step, (c.direction & 10) ? 17 : 0);
    EXPECT_EQ(game.hopper_x, 128);  // no movement in the starting frame
  }
}

TEST_F(Hopper, EachPlayerUsesTheirOwnKeys) {
  const int16_t saved[4] = {options.player_keys[1][0], options.player_keys[1][1],
                            options.player_keys[1][2], options.player_keys[1][3]};
  options.player_keys[1][1] =
      static_cast<int16_t>(0xE048);  // an extended key from the keys file: its low 7 bits count
  key_down[0x48] = 1;
  update_hopper(1);
  EXPECT_EQ(game.hop_direction, 0);
  update_hopper(2);
  EXPECT_EQ(game.hop_direction, 1);
  for (int i = 0; i < 4; ++i) options.player_keys[1][i] = saved[i];
}

TEST_F(Hopper, KeyHeldThroughThePauseHopsRightAfterIt) {
  key_down[kScanM] = 1;
  int frames_to_second_start = 0;
  update_hopper(1);
  while (game.hop_direction != 0) update_hopper(1);
  // Now 5 paused frames, then the held key starts the next hop.
  for (; frames_to_second_start < 10 && game.hop_direction == 0; ++frames_to_second_start)
    update_hopper(1);
  EXPECT_EQ(frames_to_second_start, 6);
  EXPECT_EQ(game.hopper_sprite, 15);
}

TEST_F(Hopper, FallsFromEmptyCellsWithDriftOnlyAfterUpwardHops) {
  struct Case {
    int16_t key;
    int16_t drift;  // x change per falling frame
  } cases[] = {{37, 1}, {30, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    reset_hopper();
    hop(c.key);  // off the top cube into row 0
    ASSERT_EQ(game.hopper_state, kHopperFalling);
    const int16_t x = game.hopper_x;
    const int16_t y = game.hopper_y;
    update_hopper(1);
    EXPECT_EQ(game.hopper_x, x + c.drift);
    EXPECT_GT(game.hopper_y, y);
  }
}

TEST_F(Hopper, FallSpeedsUpToEightAndStopsAtTheBottom) {
  game.hopper_state = kHopperFalling;
  game.hopper_y = 0;
  game.hopper_sprite = 14;  // from a downward hop: straight down
  const int expected[] = {3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8, 8};
  for (int step : expected) {
    const int16_t y = game.hopper_y;
    fall_step();
    EXPECT_EQ(game.hopper_y - y, step);
    EXPECT_EQ(game.hopper_x, 128);
  }
  while (game.hopper_state == kHopperFalling) fall_step();
  EXPECT_EQ(game.hopper_y, 240);
  EXPECT_EQ(game.hopper_state, kHopperAtBottom);
}

TEST_F(Hopper, HoppingOffTheBottomRowFalls) {
  game.hopper_x = 16 * 13 + 16;
  game.hopper_y = 24 * 7;
  hop(50);
  EXPECT_EQ(game.hopper_state, kHopperFalling);
  EXPECT_EQ(game.last_landing_y, 24 * 8);
}

TEST_F(Hopper, ADiskCellWithoutItsRecordIsAFall) {
  set_cell(8, 0, 'S');  // up-right of the top cube, but no disk record
  game.disk_count = 0;
  hop(37);
  EXPECT_EQ(game.hopper_state, kHopperFalling);
  EXPECT_EQ(cell_at(144, 0), ' ');
}

TEST_F(Hopper, HoppingOntoADiskBoardsIt) {
  game.level_round = 0;
  place_disks();                // L5 and R5: cells (2, 4) and (12, 4)
  game.hopper_x = 16 * 3 + 16;  // leftmost cube of row 5
  game.hopper_y = 24 * 5;
  hop(30);  // up-left onto the disk
  EXPECT_EQ(game.hopper_state, kHopperRiding);
  EXPECT_EQ(game.hop_direction, 0);  // the hop is over as usual ...
  EXPECT_EQ(game.landing_wait, 5);
  EXPECT_EQ(game.hopper_sprite, 17);  // ... but it rides in its hop pose
  EXPECT_EQ(cell_at(48, 96), ' ');    // a disk is used once
  EXPECT_EQ(game.disks[0].present, 0);
  EXPECT_EQ(game.ride_state, 2);
  EXPECT_EQ(game.ride_x, game.disks[0].x * 16);
  EXPECT_EQ(game.hopper_y, 96 + 10);
  EXPECT_EQ(game.disk_flash, 63);
  EXPECT_EQ(game.last_landing_x, 48);
  EXPECT_EQ(game.last_landing_y, 96);
}

TEST_F(Hopper, DemoFollowsItsScriptAndStopsAtTheEnd) {
  game.demo_mode = 1;
  game.demo_script = 0;
  game.demo_step = 0;
  update_hopper(1);
  EXPECT_EQ(game.hop_direction, 1);  // 'D'
  EXPECT_EQ(game.demo_step, 1);
  game.demo_step = 32;  // the last letter, 'L', then the '.'
  game.hop_direction = 0;
  game.arc_step = 0;
  update_hopper(1);
  EXPECT_EQ(game.hop_direction, 4);
  game.hop_direction = 0;
  update_hopper(1);
  EXPECT_EQ(game.hop_direction, 0);
  EXPECT_EQ(game.demo_step, 33);  // never passes the '.'
}

}  // namespace
