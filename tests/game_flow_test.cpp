#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame/game_vars.h"
#include "input/keyboard.h"
#include "platform/headless/headless_backend.h"
#include "play/game_flow.h"
#include "play/level_table.h"
#include "play/random.h"
#include "scores/high_scores.h"
#include "sound/channels.h"

namespace {

TEST(GameFlow, LevelRoundAdvancesAndTheLastLevelRepeats) {
  const int16_t cases[][2] = {{0, 1}, {3, 4}, {31, 32}, {34, 35}, {35, 32}};
  for (const auto& c : cases) EXPECT_EQ(next_level_round(c[0]), c[1]) << c[0];
}

TEST(GameFlow, ExtraLivesEvery18000PastTheSixteenBitRange) {
  reset_game_vars();
  sound_off = 1;
  game.lives = 3;
  game.next_life_score = 8000;
  struct Step {
    int32_t score;
    int16_t lives;
  } steps[] = {{7999, 3}, {8000, 4}, {25999, 4}, {26000, 5}, {44000, 6}, {61999, 6}, {62000, 7}, {80000, 8}};
  for (const Step& s : steps) {
    game.score = s.score;
    extra_life_check();
    EXPECT_EQ(game.lives, s.lives) << s.score;
  }
  EXPECT_EQ(game.next_life_score, 98000);
  game.demo_mode = 1;  // demos give none
  game.score = 100000;
  extra_life_check();
  EXPECT_EQ(game.lives, 8);
  channel_a = SoundChannel{};
}

// Whole games in the headless machine. At the start of each round, when the
// hopper stands on the top cube, a key is pressed for three ticks: F1 (the
// cheat mode's skip) while `skip` says so, else A, which hops up-left off
// the pyramid.
class Games : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_vars();
    std::memset(key_down, 0, sizeof key_down);
    last_scan = previous_scan = 0;
    sound_off = 1;
    reset_random();
    backend_ = new platform::HeadlessBackend({}, 100000);
    platform::install_backend(backend_);
    install_keyboard();
  }
  void TearDown() override {
    remove_keyboard();
    platform::install_backend(nullptr);
    delete backend_;
    std::memset(key_down, 0, sizeof key_down);
    last_scan = previous_scan = 0;
    default_high_scores();
  }

  // Runs the game; returns the player of each round, in order.
  std::vector<int> play(int16_t number_of_players, int skips) {
    std::vector<int> turns;
    int held = 0;
    int held_for = 0;
    bool in_round = false;
    backend_->on_tick = [&](uint64_t) {
      if (held && ++held_for >= 3) {
        platform::deliver_key_byte(static_cast<uint8_t>(held | 0x80));
        held = 0;
      }
      const bool at_top = game.hopper_x == 128 && game.hopper_y == 24 && game.hopper_state == 1 &&
                          game.hop_direction == 0;
      // A round's first picture shows the hopper on the top cube.
      if (at_top && !in_round && game.frame_counter != last_counter_) {
        in_round = true;
        turns.push_back(game.current_map == players[1].board ? 2 : 1);
      }
      if (!at_top) in_round = false;
      // Once the last life is gone the keys are left alone (the name entry
      // then runs to its time limit).
      if (at_top && !held && players[0].lives + players[1].lives > 0) {
        held = skips > 0 && game.level_round == 0 ? 59 : 30;
        if (held == 59) game.cheat_mode = 6;
        held_for = 0;
        platform::deliver_key_byte(static_cast<uint8_t>(held));
      }
      last_counter_ = game.frame_counter;
    };
    play_game(number_of_players);
    backend_->on_tick = nullptr;
    return turns;
  }

  platform::HeadlessBackend* backend_ = nullptr;
  uint16_t last_counter_ = 0;
};

TEST_F(Games, OnePlayerFallsThreeTimesAndPlayerTwoNeverPlays) {
  const std::vector<int> turns = play(1, 0);
  EXPECT_EQ(turns, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(players[0].lives, 0);
  EXPECT_EQ(players[0].last_outcome, 4);
  EXPECT_EQ(players[0].score, 0);
  EXPECT_EQ(players[0].intro_shown, 1);  // the level intro only once
}

TEST_F(Games, TwoPlayersTakeTurnsAfterEachLostLife) {
  const std::vector<int> turns = play(2, 0);
  EXPECT_EQ(turns, (std::vector<int>{1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(players[0].lives, 0);
  EXPECT_EQ(players[1].lives, 0);
}

TEST_F(Games, ClearedRoundPaysTheBonusAndDisksAndAdvances) {
  // A table of better scores: the game ends without a name entry.
  for (int32_t& s : high_score_table.scores) s = 1000000;
  const std::vector<int> turns = play(1, 1);
  ASSERT_GE(turns.size(), 2u);
  EXPECT_EQ(players[0].level_round, 1);
  // 1000 for the first round and 50 for each of its two disks.
  EXPECT_EQ(players[0].score, 1100);
  EXPECT_EQ(players[0].disk_count, level_disk_count(1));
  EXPECT_EQ(players[0].lives, 0);
}

}  // namespace

namespace {

TEST(HighScorePlaces, TheEarlierEntryMovesDownWhenTheLaterGoesInAtOrAboveIt) {
  struct Case {
    int16_t first, p1, p2, want1, want2;
  };
  const Case cases[] = {
      {1, 5, 3, 6, 3},      // player 2 above player 1
      {1, 5, 5, 6, 5},      // player 2 took player 1's very place
      {1, 5, 6, 5, 6},      // player 2 below: nothing moves
      {2, 2, 4, 2, 5},      // player 2 ended first, player 1 went in above
      {2, 4, 4, 4, 5},      // ... or at the same place
      {2, 7, 4, 7, 4},      // ... or below
      {1, 255, 3, 255, 3},  // only one entry
      {1, 22, 0, 23, 0},    // pushed off the shown table: nothing to blink
  };
  for (const Case& k : cases) {
    first_entry_player = k.first;
    place1 = k.p1;
    place2 = k.p2;
    settle_high_score_places();
    EXPECT_EQ(place1, k.want1) << k.first << " " << k.p1 << " " << k.p2;
    EXPECT_EQ(place2, k.want2) << k.first << " " << k.p1 << " " << k.p2;
  }
}

}  // namespace
