#include "play/round_loop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "gfx/backbuffer.h"
#include "gfx/text.h"
#include "hop_driver.h"
#include "input/keyboard.h"
#include "input/scan_codes.h"
#include "platform/headless/headless_backend.h"
#include "play/board.h"
#include "play/hopper.h"
#include "play/random.h"
#include "play_support.h"
#include "program/game_state_reset.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

namespace {

// Plays one round of player 1 on level-round 0 in the headless machine. The
// moves are fed as key presses, each held until its hop has started.
class RoundScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    sound.sound_off = 1;
    machine_.emplace(20000);
    build_board(players[0].board, 0);
    game.current_map = players[0].board;
    game.lives = 3;
    game.next_life_score = 8000;
    reset_hopper();
  }
  void TearDown() override { machine_.reset(); }

  // With `frozen` the enemies stay held as after a caught green ball, so the
  // round's course depends on the moves alone.
  void play(const std::string& moves, bool frozen = false) {
    std::vector<PlannedHop> plan;
    for (char m : moves) plan.push_back({0, m});
    HopDriver driver(std::move(plan));
    machine_->backend().on_tick = [&](uint64_t) {
      if (frozen) {
        game.freeze_active = 1;
        game.freeze_timer = 250;
      }
      driver.tick();
    };
    try {
      play_round(1, 1, 0);
    } catch (const platform::QuitRequested&) {
      ADD_FAILURE() << "the round did not end; hopper at " << game.hopper_x << "," << game.hopper_y
                    << " after " << driver.hops_started() << " moves";
    }
    machine_->backend().on_tick = nullptr;
    moves_used_ = driver.hops_started();
  }

  int count(char c) {
    int n = 0;
    for (int i = 0; i < kBoardEnd; ++i) n += players[0].board[i] == c;
    return n;
  }

  std::optional<PlayMachine> machine_;
  size_t moves_used_ = 0;
};

TEST_F(RoundScenario, HopsScoreThenJumpingOffEndsTheRound) {
  // Down the right edge to the bottom row, then one more hop into the void.
  play("DDDDDDD");
  EXPECT_EQ(game.round_outcome, kOutcomeFell);
  EXPECT_EQ(game.hopper_state, kHopperAtBottom);
  EXPECT_EQ(game.score, 6 * 25);
  EXPECT_EQ(count('0'), 6);
  EXPECT_EQ(players[0].board[7 * 15 + 13], '0');  // bottom-right cube
  EXPECT_EQ(game.lives, 3);                       // lives are the game flow's to take
}

TEST_F(RoundScenario, HoppingOverAllCubesClearsTheRound) {
  // Off the top cube and back onto it (it starts unchanged under the
  // hopper), then every other cube, diagonal by diagonal.
  const std::string path = "DULLLLLLRDRRRRRDLLLLRDRRRDLLRDRD";
  play(path, true);
  EXPECT_EQ(moves_used_, path.size());
  EXPECT_EQ(game.round_outcome, kOutcomeCleared);
  EXPECT_EQ(count('0'), 28);
  EXPECT_EQ(game.score, 28 * 25);
}

TEST_F(RoundScenario, EscEndsTheRoundAsQuit) {
  machine_->backend().on_tick = [](uint64_t tick) {
    if (tick == 150) platform::deliver_key_byte(kScanEsc);
    if (tick == 155) platform::deliver_key_byte(kScanEsc | kScanReleased);
  };
  play_round(1, 1, 0);
  EXPECT_EQ(game.round_outcome, kOutcomeQuit);
  EXPECT_EQ(keys_held(), 0);
}

TEST_F(RoundScenario, PauseHoldsThePlayAndTheKeyThatEndsItIsTakenByIt) {
  // P at tick 200 pauses; P again at 260 ends the pause and does not pause
  // again; Q at 320 mutes; Esc at 400 ends the round.
  std::vector<uint16_t> counter_at(500);
  machine_->backend().on_tick = [&](uint64_t tick) {
    if (tick < counter_at.size()) counter_at[tick] = game.frame_counter;
    const struct {
      uint64_t tick;
      uint8_t byte;
    } keys[] = {{200, 25}, {203, 0x99}, {260, 25}, {263, 0x99},
                {320, 16}, {323, 0x90}, {400, 1},  {403, 0x81}};
    for (const auto& k : keys)
      if (k.tick == tick) platform::deliver_key_byte(k.byte);
  };
  play_round(1, 1, 0);
  EXPECT_EQ(game.round_outcome, kOutcomeQuit);
  EXPECT_EQ(counter_at[250], counter_at[210]);       // paused
  EXPECT_GT(counter_at[300], counter_at[270] + 25);  // running again
  EXPECT_EQ(game.sound_muted, 1);
}

TEST_F(RoundScenario, TurnBannerOnlyInTwoPlayerGamesAndNotAfterAClearedRound) {
  auto banner_rows = [] {
    std::vector<uint8_t> rows;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 80; ++c)
        rows.push_back(bb_at(static_cast<uint16_t>(draw_offset(96, 144) + 240 * r + c)));
    return rows;
  };
  clear_backbuffer();
  select_font(1);
  draw_text("PLAYER ONE", 96, 144, 7);
  const std::vector<uint8_t> banner = banner_rows();

  struct Case {
    int16_t players, previous_outcome;
    bool banner;
  } cases[] = {{2, 0, true}, {2, 2, true}, {2, 4, true}, {2, 1, false}, {1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.players << " players, previous outcome " << c.previous_outcome);
    build_board(players[0].board, 0);
    reset_hopper();
    bool shown = false;
    uint64_t first = 0;
    // The first picture of the round is the one with the banner; Esc then
    // ends the round once it is under way.
    machine_->backend().on_tick = [&](uint64_t tick) {
      if (first == 0) {
        first = tick;
        shown = banner_rows() == banner;
        platform::deliver_key_byte(kScanEsc);
      }
      if (tick == first + 200) platform::deliver_key_byte(kScanEsc | kScanReleased);
    };
    play_round(1, c.players, c.previous_outcome);
    EXPECT_EQ(game.round_outcome, kOutcomeQuit);
    EXPECT_EQ(shown, c.banner);
  }
  machine_->backend().on_tick = nullptr;
}

TEST(Cheat, SevenKeysTurnItOnAndAWrongKeyStartsOver) {
  reset_game_state();
  auto tap = [](int16_t key) {
    previous_scan = key;  // pressed and then released
    cheat_step();
  };
  tap(cheat_keys[0]);
  tap(cheat_keys[1]);
  tap(44);  // a movement key in between
  EXPECT_EQ(game.cheat_progress, 0);
  for (int16_t k : cheat_keys) tap(k);
  EXPECT_EQ(game.cheat_mode, 6);

  // F1 skips the round once per key event; F2 gives a life per event.
  last_scan = kScanF1;
  previous_scan = kScanReleased | kScanF1;
  cheat_step();
  EXPECT_EQ(game.round_outcome, kOutcomeCleared);
  EXPECT_EQ(game.round_cleared, 1);
  game.round_cleared = 0;
  last_scan = kScanF1;
  previous_scan = kScanF1;  // a key repeat
  cheat_step();
  EXPECT_EQ(game.round_cleared, 0);
  game.lives = 2;
  key_down[kScanF2] = 1;
  cheat_step();
  cheat_step();
  EXPECT_EQ(game.lives, 3);
  last_scan = previous_scan = 0;
}

TEST(Cheat, ItsKeysActInTheFrameTheSequenceEnds) {
  // The last key of the sequence let go while F1 is pressed, or with F2 held:
  // the frame that turns cheat mode on already skips the round or gives the
  // life.
  struct Case {
    int16_t last;  // last_scan
    bool f2_held;
    int16_t cleared, lives;
  };
  for (const Case& c : {Case{kScanF1, false, 1, 2}, Case{kScanReleased | kScanF2, true, 0, 3}}) {
    reset_game_state();
    game.lives = 2;
    game.cheat_progress = 6;
    previous_scan = cheat_keys[6];
    last_scan = c.last;
    key_down[kScanF2] = c.f2_held;
    cheat_step();
    EXPECT_EQ(game.cheat_mode, 6);
    EXPECT_EQ(game.round_cleared, c.cleared) << c.last;
    EXPECT_EQ(game.lives, c.lives) << c.last;
    EXPECT_EQ(key_down[kScanF2], 0);
  }
  last_scan = previous_scan = 0;
}

}  // namespace
