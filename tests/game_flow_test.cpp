#include "play/game_flow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "front/game_session.h"
#include "front/level_intro.h"
#include "front/options_menus.h"
#include "gfx/backbuffer.h"
#include "gfx/sprites.h"
#include "input/keyboard.h"
#include "input/scan_codes.h"
#include "platform/headless/headless_backend.h"
#include "play/board.h"
#include "play/disks.h"
#include "play/level_table.h"
#include "play/random.h"
#include "play/round_loop.h"
#include "play_support.h"
#include "program/game_state_reset.h"
#include "scores/high_scores.h"
#include "sound/channels.h"
#include "state/enemies.h"
#include "state/game_vars.h"
#include "state/options.h"
#include "state/screens.h"
#include "state/sound_channels.h"

namespace {

TEST(GameFlow, LevelRoundAdvancesAndTheLastLevelRepeats) {
  const int16_t cases[][2] = {{0, 1}, {3, 4}, {31, 32}, {34, 35}, {35, 32}};
  for (const auto& c : cases) EXPECT_EQ(next_level_round(c[0]), c[1]) << c[0];
}

TEST(GameFlow, ExtraLivesEvery18000PastTheSixteenBitRange) {
  reset_game_state();
  sound.sound_off = 1;
  game.lives = 3;
  game.next_life_score = 8000;
  struct Step {
    int32_t score;
    int16_t lives;
  } steps[] = {{7999, 3},  {8000, 4},  {25999, 4}, {26000, 5},
               {44000, 6}, {61999, 6}, {62000, 7}, {80000, 8}};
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
  sound.channel_a = SoundChannel{};
}

TEST(GameFlow, BonusPaysForTheLevelRoundAndEachWaitingDiskAndCanGiveALife) {
  struct Case {
    int16_t level_round;
    int32_t score;
    int16_t disks_used;  // boarded during the round
    int32_t want_score;
    int16_t want_lives;
  } cases[] = {
      {0, 0, 0, 1000 + 2 * 50, 3},
      {0, 7000, 2, 8000, 4},                 // the life comes with the bonus itself
      {4, 23950, 1, 23950 + 2000 + 100, 4},  // ... or with a disk, at the second threshold
      {35, 0, 3, 9750 + 2 * 50, 4},          // five disks of level-round 31, two still waiting
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level_round);
    reset_game_state();
    sound.sound_off = 1;
    game.level_round = c.level_round;
    game.score = c.score;
    game.lives = 3;
    game.next_life_score = c.score >= 8000 ? 26000 : 8000;
    build_board(players[0].board, c.level_round);
    game.current_map = players[0].board;
    place_disks();
    for (int16_t i = 0; i < c.disks_used; ++i) game.disks[i].present = 0;
    platform::HeadlessBackend backend({}, 10000);
    platform::install_backend(&backend);
    bonus_count(1);
    platform::install_backend(nullptr);
    EXPECT_EQ(game.score, c.want_score);
    EXPECT_EQ(game.lives, c.want_lives);
    EXPECT_EQ(game.hopper_state, kHopperFalling);  // the disks stand still meanwhile
    for (int16_t i = 0; i < game.disk_count; ++i) EXPECT_EQ(game.disks[i].present, 0) << i;
  }
  sound.channel_a = SoundChannel{};
}

// The top eight rows of a 16-pixel-wide block of the BackBuffer.
std::vector<uint8_t> icon_rows(int16_t y) {
  std::vector<uint8_t> rows;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 16; ++c)
      rows.push_back(bb_at(static_cast<uint16_t>(draw_offset(16, y) + 240 * r + c)));
  return rows;
}

TEST(GameFlow, LivesColumnShowsAtMostEightIconsAndTheCheatIcon) {
  clear_backbuffer();
  draw_sprite(16, 88, 82);
  const std::vector<uint8_t> life = icon_rows(88);
  clear_backbuffer();
  draw_sprite(16, 88, 83);
  const std::vector<uint8_t> cheat_life = icon_rows(88);
  const std::vector<uint8_t> empty(16 * 8, 0);
  ASSERT_NE(life, empty);
  ASSERT_NE(life, cheat_life);

  struct Case {
    int16_t count, cheat, shown;
  } cases[] = {{0, 0, 0}, {2, 0, 2}, {2, 6, 2}, {8, 0, 8}, {11, 6, 8}, {-1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " cheat " << c.cheat);
    reset_game_state();
    game.cheat_mode = c.cheat;
    clear_backbuffer();
    show_lives(8);  // a longer column first
    show_lives(c.count);
    for (int16_t i = 0; i < 8; ++i) {
      const auto y = static_cast<int16_t>(88 + 12 * i);
      EXPECT_EQ(icon_rows(y), i < c.shown ? (c.cheat ? cheat_life : life) : empty) << i;
    }
    // Below the last slot the column is clear.
    EXPECT_EQ(icon_rows(88 + 12 * 7 + 8), empty);
  }
}

// The level intro's four cubes as its last picture shows them, top, left,
// right, bottom: each top face's middle pixel, matched against the three
// cube states drawn alone.
std::string intro_cubes() {
  const struct { int16_t x, y; } cubes[] = {{120, 40}, {104, 64}, {136, 64}, {120, 88}};
  uint8_t shown[4];
  for (int i = 0; i < 4; ++i) shown[i] = bb_at(draw_offset(cubes[i].x + 16, cubes[i].y + 8));
  std::string states;
  for (uint8_t pixel : shown) {
    char state = '?';
    for (char c : {'0', '1', '2'}) {
      clear_backbuffer();
      draw_cube(120, 40, c);
      if (bb_at(draw_offset(136, 48)) == pixel) state = c;
    }
    states += state;
  }
  return states;
}

TEST(LevelIntro, EachScriptLeavesItsCubesAsItsRuleShows) {
  struct Case {
    int16_t level;
    const char* cubes;  // top, left, right, bottom
    int hops;
  } cases[] = {
      {0, "0001", 4},  // three cubes finished; the fourth hop paints nothing
      {1, "2100", 6},  // through '1' to '0'; the top cube is never landed on
      {2, "0111", 7},  // all four finished, then three undone
      {3, "0120", 9},  // a finished cube falls back to '1'
      {4, "0020", 9},  // ... and from level 5 on back to '2'
      {8, "0020", 9},  // levels 5 to 9 share the last script
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    reset_game_state();
    sound.sound_off = 1;
    game.level_round = static_cast<int16_t>(c.level * 4);
    platform::HeadlessBackend backend({}, 100000);
    platform::install_backend(&backend);
    int jumps = 0;
    bool was_hopping = false;
    backend.on_tick = [&](uint64_t) {
      if (was_hopping && game.hop_direction == 0) ++jumps;
      was_hopping = game.hop_direction != 0;
    };
    level_intro(c.level, 1, 1);
    platform::install_backend(nullptr);
    EXPECT_EQ(intro_cubes(), c.cubes);
    EXPECT_EQ(jumps, c.hops);
    // The round that follows starts from a reset hopper.
    EXPECT_EQ(game.hopper_x, 128);
    EXPECT_EQ(game.hopper_y, 24);
    EXPECT_EQ(game.hopper_state, kHopperOnPyramid);
  }
}

// Whole games in the headless machine. At the start of each round, when the
// hopper stands on the top cube, a key is pressed for three ticks: F1 (the
// cheat mode's skip) while `skip` says so, else A, which hops up-left off
// the pyramid.
class Games : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    sound.sound_off = 1;
    machine_.emplace(100000);
  }
  void TearDown() override {
    machine_.reset();
    default_high_scores();
    reset_game_state();
  }

  // Runs the game; returns the player of each round, in order.
  std::vector<int> play(int16_t number_of_players, int skips) {
    std::vector<int> turns;
    int held = 0;
    int held_for = 0;
    bool in_round = false;
    machine_->backend().on_tick = [&](uint64_t) {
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
        rounds_.push_back({turns.back(), game.level_round, game.disk_count, game.current_map[22]});
      }
      if (!at_top) in_round = false;
      // Once the last life is gone the keys are left alone (the name entry
      // then runs to its time limit).
      if (at_top && !held && players[0].lives + players[1].lives > 0) {
        held = skips > 0 && game.level_round == skip_at_ && game.current_map == players[0].board
                   ? 59
                   : 30;
        if (held == 59) game.cheat_mode = 6;
        held_for = 0;
        platform::deliver_key_byte(static_cast<uint8_t>(held));
      }
      last_counter_ = game.frame_counter;
    };
    play_game(number_of_players);
    machine_->backend().on_tick = nullptr;
    return turns;
  }

  // What each round started with: whose board, level-round, disks, top cube.
  struct RoundStart {
    int player;
    int16_t level_round, disk_count;
    char top_cube;
    bool operator==(const RoundStart&) const = default;
  };
  std::vector<RoundStart> rounds_;
  int16_t skip_at_ = 0;  // the level-round player 1 skips with F1
  std::optional<PlayMachine> machine_;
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

TEST_F(Games, TwoPlayersEachKeepTheirOwnLevelRoundBoardAndDisks) {
  // Both start on level-round 7 (rule 2, two disks). Player 1 skips it and
  // plays level-round 8 (rule 3, four disks); player 2 stays on 7.
  for (int32_t& s : high_score_table.scores) s = 1000000;
  options.start_level_round = 7;
  options.lives_option = 2;
  skip_at_ = 7;
  const std::vector<int> turns = play(2, 1);
  EXPECT_EQ(turns, (std::vector<int>{1, 1, 2, 1, 2}));
  const std::vector<RoundStart> want = {
      {1, 7, 2, '2'}, {1, 8, 4, '1'}, {2, 7, 2, '2'}, {1, 8, 4, '1'}, {2, 7, 2, '2'},
  };
  EXPECT_TRUE(rounds_ == want);
  EXPECT_EQ(players[0].level_round, 8);
  EXPECT_EQ(players[1].level_round, 7);
  EXPECT_EQ(players[0].disk_count, 4);
  EXPECT_EQ(players[1].disk_count, 2);
  EXPECT_EQ(players[0].score, 2750 + 2 * 50);  // only player 1's own two disks paid
  EXPECT_EQ(players[1].score, 0);
}

TEST_F(Games, EscEndsTheGameAtOnceWithoutTakingALife) {
  // Esc goes down in the 30th frame of play and comes up five ticks later.
  uint64_t pressed_at = 0;
  machine_->backend().on_tick = [&](uint64_t tick) {
    if (game.frame_counter == 30 && pressed_at == 0) {
      platform::deliver_key_byte(kScanEsc);
      pressed_at = tick;
    }
    if (pressed_at != 0 && tick == pressed_at + 5)
      platform::deliver_key_byte(kScanEsc | kScanReleased);
  };
  play_game(1);
  machine_->backend().on_tick = nullptr;
  EXPECT_EQ(players[0].last_outcome, kOutcomeQuit);
  EXPECT_EQ(players[0].lives, 3);
  EXPECT_EQ(scores.place1, 255);  // no name entry
}

TEST_F(Games, AfterAContactTheNextRoundStartsOnTheLastLanding) {
  // One hop down-right, then a contact as a ball would make it; the round
  // after the life-lost scene is left with Esc.
  enum { kHop, kHopping, kTouch, kNextRound, kLeaving } phase = kHop;
  uint16_t counter = 0;
  uint64_t esc_at = 0;
  int16_t next_x = 0, next_y = 0;
  const int16_t curses_before = effects.curse_counter;
  machine_->backend().on_tick = [&](uint64_t tick) {
    const bool counting = game.frame_counter != counter;
    counter = game.frame_counter;
    switch (phase) {
      case kHop:
        if (counting && game.hopper_state == kHopperOnPyramid) {
          platform::deliver_key_byte(kScanM);
          phase = kHopping;
        }
        break;
      case kHopping:
        if (game.hop_direction != 0) {
          platform::deliver_key_byte(kScanM | kScanReleased);
          phase = kTouch;
        }
        break;
      case kTouch:
        if (game.hop_direction == 0 && game.landing_wait == 0) {
          enemies.contact_code = 2;
          phase = kNextRound;
        }
        break;
      case kNextRound:
        if (counting && game.round_outcome == kOutcomeRunning) {
          next_x = game.hopper_x;
          next_y = game.hopper_y;
          platform::deliver_key_byte(kScanEsc);
          esc_at = tick;
          phase = kLeaving;
        }
        break;
      case kLeaving:
        if (tick == esc_at + 5) platform::deliver_key_byte(kScanEsc | kScanReleased);
        break;
    }
  };
  play_game(1);
  machine_->backend().on_tick = nullptr;
  EXPECT_EQ(phase, kLeaving);
  EXPECT_EQ(players[0].resume_x, 144);
  EXPECT_EQ(players[0].resume_y, 48);
  EXPECT_EQ(next_x, 144);
  EXPECT_EQ(next_y, 48);
  EXPECT_EQ(players[0].lives, 2);
  EXPECT_EQ(players[0].score, 25);
  EXPECT_EQ(effects.curse_counter, (curses_before + 1) % 4);  // one curse, the next one picked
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
    scores.first_entry_player = k.first;
    scores.place1 = k.p1;
    scores.place2 = k.p2;
    settle_high_score_places();
    EXPECT_EQ(scores.place1, k.want1) << k.first << " " << k.p1 << " " << k.p2;
    EXPECT_EQ(scores.place2, k.want2) << k.first << " " << k.p1 << " " << k.p2;
  }
}

}  // namespace
