// Placing a score in the table and entering a name on the letter grid,
// driven by scripted keys on the headless machine.
#include "scores/name_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/text.h"
#include "input/joystick.h"
#include "play/player_keys.h"
#include "scores_support.h"
#include "state/options.h"
#include "state/screens.h"

namespace {

using scores_test::image_of;
using scores_test::read_file;
using scores_test::run_headless;

// Scores 23000, 22000, ... 1000 for the shown entries, 0 for entry 23; each
// name tells its index.
HighScoreTable ladder() {
  // Entry i is named with the letter 'A' + i and scores 1000 × (23 − i). That gives 23000 at index
  // 0, 1000 at index 22 and 0 at index 23.
  HighScoreTable t{};
  for (int i = 0; i < kHighScoreEntries; ++i) {
    const char name[4] = {static_cast<char>('A' + i), 'N', 'X', 0};
    std::memcpy(t.names[i], name, 4);
    t.scores[i] = 1000 * (23 - i);
  }
  return t;
}

// Only the shown entries compete, and a tie places the new score below the old one. Scores compare
// as unsigned, so −1 reads as 0xFFFFFFFF and beats everything. For example, 15500 falls between
// 16000 at index 7 and 15000 at index 8, so it takes place 8, while 15000 takes place 9.
TEST(HighScoreInsertion, PlacesBelowEqualScoresComparedUnsigned) {
  HighScoreTable negative_top = ladder();
  negative_top.scores[0] = -5;  // above everything when read unsigned
  struct Case {
    const char* what;
    HighScoreTable table;
    int32_t score;
    int16_t place;
  };
  const Case cases[] = {
      {"above all", ladder(), 30000, 0},
      {"equal to the best goes second", ladder(), 23000, 1},
      {"middle", ladder(), 15500, 8},
      {"equal in the middle goes below", ladder(), 15000, 9},
      {"just above place 23", ladder(), 1001, 22},
      {"equal to place 23", ladder(), 1000, kNoPlace},
      {"below every shown entry, above entry 23", ladder(), 500, kNoPlace},
      {"negative score counts as huge", ladder(), -1, 0},
      {"negative entry stays on top", negative_top, 30000, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    high_score_table = c.table;
    EXPECT_EQ(insert_high_score(c.score), c.place);
    HighScoreTable want = c.table;
    // The expected table is built by moving each shown entry below the new place down by one. The
    // new score's own slot is left as the old table had it, because insert_high_score is expected
    // to leave it that way.
    if (c.place != kNoPlace) {
      // The entries below move down one place; the old 23rd place is gone;
      // entry 23 is left alone.
      for (int f = kShownHighScores - 1; f > c.place; --f) {
        want.scores[f] = c.table.scores[f - 1];
        std::memcpy(want.names[f], c.table.names[f - 1], 4);
      }
    }
    // Comparing the byte images checks names and scores of all 24 entries at once, including entry
    // 23.
    EXPECT_EQ(image_of(high_score_table), image_of(want));
  }
}

// Key strokes 100 frames apart, long enough for a hop that wraps twice;
// "KEY:n" holds the key n frames. Returns the script and the frame of the
// last stroke.
std::string strokes(const std::vector<std::string>& keys, uint64_t& last) {
  // Strokes start at frame 20 and come every 100 frames. Each is held 2 frames unless a ":n"
  // suffix gives the hold, and last ends on the frame of the final press.
  std::string script;
  uint64_t t = 20;
  for (const auto& k : keys) {
    std::string name = k;
    uint64_t hold = 2;
    if (auto colon = k.find(':'); colon != std::string::npos) {
      name = k.substr(0, colon);
      hold = std::stoull(k.substr(colon + 1));
    }
    script += std::to_string(t) + " press " + name + "\n";
    script += std::to_string(t + hold) + " release " + name + "\n";
    last = t;
    t += 100;
  }
  return script;
}

class NameEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    // Font 1, the default table, default keys for both players and the joystick off make the
    // keyboard the only thing steering the ball.
    select_font(1);
    default_high_scores();
    std::memcpy(options.player_keys[0], default_player_keys, sizeof options.player_keys[0]);
    std::memcpy(options.player_keys[1], default_player_keys, sizeof options.player_keys[1]);
    game.joystick_off = 1;
  }
  void TearDown() override {
    // Restores player 2's keys because each grid case overwrites player 2's down-left key.
    std::memcpy(options.player_keys[1], default_player_keys, sizeof options.player_keys[1]);
    close_high_scores();
  }
};

// Default keys: K up-right, M down-right, A up-left, Z down-left. The ball
// starts on 'A'.
TEST_F(NameEntry, GridMovesSelectionsAndEndings) {
  struct Case {
    const char* what;
    int16_t player;
    std::vector<std::string> keys;
    const char* name;
    bool ends_itself;  // on DONE, before any Esc
  };
  // clang-format off
  const Case cases[] = {
      {"A down-left wraps onto L", 1, {"Z", "ENTER", "ESC"}, "L  ", false},
      {"A up-left wraps twice onto DONE", 1, {"A", "ENTER"}, "   ", true},
      {"F up-right wraps onto Y", 1, {"Z", "A", "ENTER", "K", "ENTER", "ESC"}, "FY ", false},
      {"Y down-right wraps onto B", 1, {"Z", "A", "K", "M", "ENTER", "ESC"}, "B  ", false},
      {"Enter held selects once", 1, {"ENTER:70", "ESC"}, "A  ", false},
      {"third letter puts the ball on DONE without ending", 1,
       {"ENTER", "ENTER", "ENTER", "ESC"}, "AAA", false},
      {"Enter on DONE then ends", 1, {"ENTER", "ENTER", "ENTER", "ENTER"}, "AAA", true},
      {"a fourth character is refused", 1, {"ENTER", "ENTER", "ENTER", "A", "ENTER", "ESC"},
       "AAA", false},
      {"third character space ends at once", 1, {"ENTER", "ENTER", "K", "K", "M", "ENTER"}, "AA ",
       true},
      {"third character dot ends at once", 1,
       {"ENTER", "ENTER", "K", "K", "M", "K", "M", "ENTER"}, "AA.", true},
      {"ERASE takes the last character back", 1,
       {"ENTER", "ENTER", "A", "A", "Z", "ENTER", "M", "ENTER", "ESC"}, "AF ", false},
      {"ERASE on an empty name", 1, {"A", "A", "Z", "ENTER", "ENTER", "M", "ENTER", "ESC"}, "F  ",
       false},
      {"player 2 steers with player 2's keys", 2, {"Z", "X", "ENTER", "ESC"}, "L  ", false},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    default_high_scores();
    // Index 3 is the down-left slot in the default order K, M, A, Z, so only player 2 can use X
    // for down-left here.
    options.player_keys[1][3] = 45;  // X for player 2's down-left
    uint64_t last = 0;
    const std::string script = strokes(c.keys, last);
    int16_t place = -1;
    // run_headless returns the number of ticks the entry ran. A score of 5000 beats every default
    // entry, so every case places it first.
    const uint64_t ticks = run_headless(script, [&] { place = enter_high_score(c.player, 5000); });
    EXPECT_EQ(place, 0);
    // A name is stored as three characters padded with spaces, then a NUL.
    EXPECT_EQ(std::string(high_score_table.names[0], 4), std::string(c.name) + '\0');
    EXPECT_EQ(high_score_table.scores[0], 5000);
    EXPECT_EQ(scores.name_entry_active, 0);
    // Either way the entry must end within 10 frames of the last stroke. A case that does not end
    // on its own must also still be running when that last stroke, its Esc, arrives.
    if (c.ends_itself) {
      EXPECT_LT(ticks, last + 10);
    } else {
      EXPECT_GE(ticks, last);
      EXPECT_LT(ticks, last + 10);
    }
  }
}

TEST_F(NameEntry, JoystickSteersAndFiresOnlyWhenSwitchedOn) {
  // Counts 1..512 centred on 257, a fifteenth of each side per step.
  options.joystick_calibration = JoystickCalibration{512, 1, 1, 512, 257, 257, 17, 17, 17, 17};
  options.joystick_sensitivity = 5;
  // Pushed left (a down-left hop), back to the centre, then fire.
  const std::string script =
      "0 joy 32768 32768 0\n20 joy 0 32768 0\n24 joy 32768 32768 0\n"
      "120 joy 32768 32768 1\n124 joy 32768 32768 0\n"
      "200 press ESC\n";
  // With the joystick on, the push left makes a down-left hop from A onto L and the fire button
  // selects it. With it off, both are ignored and the Esc at frame 200 leaves a blank name.
  for (const int16_t off : {int16_t{0}, int16_t{1}}) {
    SCOPED_TRACE(off);
    default_high_scores();
    game.joystick_off = off;
    run_headless(script, [] { enter_high_score(1, 5000); });
    EXPECT_EQ(std::string(high_score_table.names[0], 4), std::string(off ? "   " : "L  ") + '\0');
  }
  game.joystick_off = 1;
}

TEST_F(NameEntry, TimeLimitKeepsWhatWasEntered) {
  int16_t place = -1;
  // 99 seconds of 60 frames when nothing is pressed.
  EXPECT_EQ(run_headless("", [&] { place = enter_high_score(1, 5000); }), 99u * 60u);
  EXPECT_EQ(place, 0);
  EXPECT_EQ(std::string(high_score_table.names[0], 4), std::string("   ") + '\0');

  // Puts the default table back, since the first run put 5000 at the top.
  default_high_scores();
  run_headless("20 press ENTER\n22 release ENTER\n", [&] { place = enter_high_score(1, 5000); });
  EXPECT_EQ(place, 0);
  EXPECT_EQ(std::string(high_score_table.names[0], 4), std::string("A  ") + '\0');
}

TEST_F(NameEntry, ClosingTheWindowMidEntryStillSavesTheScore) {
  const auto dir = scores_test::scratch_dir("closed");
  const auto path = dir / "pzhigh.dat";
  load_high_scores_from(path.c_str());
  // QuitRequested escaping from run_headless stands for the window closing. The checks after it
  // show the entry has still cleared its active flag and written the name entered so far, "A  ",
  // to disk.
  EXPECT_THROW(
      run_headless(
          "20 press ENTER\n22 release ENTER\n", [] { enter_high_score(1, 5000); }, nullptr, 200),
      platform::QuitRequested);
  EXPECT_EQ(scores.name_entry_active, 0);
  HighScoreTable saved{};
  const std::vector<uint8_t> on_disk = read_file(path);
  ASSERT_EQ(on_disk.size(), static_cast<size_t>(kHighScoreFileSize));
  unpack_high_scores(on_disk.data(), saved);
  EXPECT_EQ(std::string(saved.names[0], 4), std::string("A  ") + '\0');
  EXPECT_EQ(saved.scores[0], 5000);
  close_high_scores();
  std::filesystem::remove_all(dir);
}

TEST_F(NameEntry, NoPlaceMeansNoScreenAndNoSave) {
  const auto dir = scores_test::scratch_dir("noplace");
  const auto path = dir / "pzhigh.dat";
  load_high_scores_from(path.c_str());
  const std::vector<uint8_t> before = read_file(path);
  int16_t place = 0;
  // A score of 100 does not place, so no ticks pass and the file on disk stays byte for byte as it
  // was.
  EXPECT_EQ(run_headless("", [&] { place = enter_high_score(1, 100); }), 0u);
  EXPECT_EQ(place, kNoPlace);
  EXPECT_EQ(read_file(path), before);
  std::filesystem::remove_all(dir);
}

TEST_F(NameEntry, SavedTableIsOnDiskRightAfterTheEntry) {
  const auto dir = scores_test::scratch_dir("save");
  const auto path = dir / "pzhigh.dat";
  scores_test::write_file(path, image_of(ladder()));
  load_high_scores_from(path.c_str());
  uint64_t last = 0;
  int16_t place = -1;
  // M hops down-right from A onto G. The score 15500 lands at place 8, above 15000.
  run_headless(strokes({"M", "ENTER", "ESC"}, last), [&] { place = enter_high_score(1, 15500); });
  ASSERT_EQ(place, 8);
  ASSERT_TRUE(high_score_file_open);
  const std::vector<uint8_t> on_disk = read_file(path);
  ASSERT_EQ(on_disk.size(), static_cast<size_t>(kHighScoreFileSize));
  HighScoreTable saved{};
  unpack_high_scores(on_disk.data(), saved);
  const HighScoreTable old = ladder();
  EXPECT_EQ(std::string(saved.names[8], 4), std::string("G  ") + '\0');
  EXPECT_EQ(saved.scores[8], 15500);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(saved.scores[i], old.scores[i]) << i;
  // Entries 9..22 hold the old entries 8..21 moved down by one, and entry 23 keeps its old name
  // and score.
  for (int i = 9; i < kShownHighScores; ++i) {
    EXPECT_EQ(saved.scores[i], old.scores[i - 1]) << i;
    EXPECT_EQ(std::memcmp(saved.names[i], old.names[i - 1], 4), 0) << i;
  }
  EXPECT_EQ(std::memcmp(saved.names[23], old.names[23], 4), 0);
  EXPECT_EQ(saved.scores[23], old.scores[23]);
  close_high_scores();
  std::filesystem::remove_all(dir);
}

}  // namespace
