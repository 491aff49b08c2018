// The high-score file in all the shapes it can come in, the table's screen
// and the game-over message.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "gfx/backbuffer.h"
#include "gfx/text.h"
#include "run_support.h"
#include "scores/game_over.h"
#include "scores_support.h"

namespace {

using scores_test::image_of;
using scores_test::read_file;
using scores_test::run_headless;
using scores_test::scratch_dir;
using scores_test::write_file;

class HighScoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = scratch_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    path_ = dir_ / "pzhigh.dat";
    std::memset(&high_score_table, 0x55, sizeof high_score_table);
  }
  void TearDown() override {
    close_high_scores();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::filesystem::path path_;
};

// A full table that differs from the defaults everywhere, with the bytes a
// damaged file may hold: names outside the font, no 0 byte, negative and
// huge scores.
std::vector<uint8_t> odd_image() {
  HighScoreTable t{};
  for (int i = 0; i < kHighScoreEntries; ++i) {
    const char name[4] = {static_cast<char>('A' + i), static_cast<char>(0xA0 + i),
                          static_cast<char>(0xFF), static_cast<char>(i % 2 ? 'Q' : 0)};
    std::memcpy(t.names[i], name, 4);
    t.scores[i] = i % 3 == 0 ? -1 - i : i % 3 == 1 ? INT32_MAX - i : 1234567 * i;
  }
  return image_of(t);
}

TEST_F(HighScoreFile, LoadsEveryShapeOfFile) {
  const std::vector<uint8_t> defaults = image_of(scores_test::default_table());
  std::vector<uint8_t> short_names(50, 'X');
  std::vector<uint8_t> short_scores = odd_image();
  short_scores.resize(150);
  std::vector<uint8_t> long_file = odd_image();
  long_file.resize(300, 'Z');
  struct Case {
    const char* what;
    bool exists;
    std::vector<uint8_t> content;
    std::vector<uint8_t> table;       // what the table holds after loading
    std::vector<uint8_t> file_after;  // what the file holds after loading
  };
  const Case cases[] = {
      {"missing: created with the defaults", false, {}, defaults, defaults},
      {"empty", true, {}, defaults, {}},
      {"names cut short", true, short_names, defaults, short_names},
      {"scores cut short", true, short_scores, defaults, short_scores},
      {"full length, damaged content used as it is", true, odd_image(), odd_image(), odd_image()},
      {"longer than a table: the first 192 bytes", true, long_file, odd_image(), long_file},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    close_high_scores();
    std::filesystem::remove(path_);
    if (c.exists) write_file(path_, c.content);
    load_high_scores_from(path_.c_str());
    EXPECT_TRUE(high_score_file_open);
    EXPECT_EQ(image_of(high_score_table), c.table);
    EXPECT_EQ(read_file(path_), c.file_after);
  }
}

TEST_F(HighScoreFile, ShortFileIsRewrittenWholeAtTheNextSave) {
  write_file(path_, std::vector<uint8_t>(100, 'X'));
  load_high_scores_from(path_.c_str());
  ASSERT_EQ(insert_score(high_score_table, 777), 0);
  high_score_table.scores[0] = 777;
  ASSERT_TRUE(save_high_score_entry(0));
  EXPECT_EQ(read_file(path_), image_of(high_score_table));
}

TEST_F(HighScoreFile, LongFileIsCutToATableAtTheNextSave) {
  std::vector<uint8_t> long_file = odd_image();
  long_file.resize(300, 'Z');
  write_file(path_, long_file);
  load_high_scores_from(path_.c_str());
  // -1 counts as the highest score of all; only entry 0's equal one stays above.
  const int16_t place = insert_score(high_score_table, -1);
  ASSERT_EQ(place, 1);
  high_score_table.scores[place] = -1;
  ASSERT_TRUE(save_high_score_entry(place));
  EXPECT_EQ(read_file(path_), image_of(high_score_table));
}

TEST_F(HighScoreFile, EachSaveIsOnDiskAtOnce) {
  load_high_scores_from(path_.c_str());
  // Scores as a damaged file may hold them: -5 counts as above every other.
  for (int32_t score : {98765, -5, 500, 98765}) {
    const int16_t place = insert_score(high_score_table, score);
    ASSERT_NE(place, kNoHighlight) << score;
    std::memcpy(high_score_table.names[place], "BOB", 4);
    high_score_table.scores[place] = score;
    ASSERT_TRUE(save_high_score_entry(place));
    // A second look, as another process would see the file after a crash.
    EXPECT_EQ(read_file(path_), image_of(high_score_table)) << score;
  }
  EXPECT_EQ(high_score_table.scores[0], -5);
  EXPECT_EQ(high_score_table.scores[2], 98765);
}

TEST_F(HighScoreFile, NeitherOpenNorCreatePlaysOnWithoutSaving) {
  // A directory in the file's place can be neither opened nor replaced.
  std::filesystem::create_directory(path_);
  std::filesystem::path inside = path_ / "keep.txt";
  write_file(inside, {'k'});
  ::testing::internal::CaptureStdout();
  run_headless("", [&] { load_high_scores_from(path_.c_str()); });
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "ERROR - Failed to open file for high score table !"
            "\n\n Cannot save high scores. Hit Enter.\n\n");
  EXPECT_FALSE(high_score_file_open);
  EXPECT_EQ(image_of(high_score_table), image_of(scores_test::default_table()));
  EXPECT_FALSE(save_high_score_entry(0));
  EXPECT_TRUE(std::filesystem::is_directory(path_));
  EXPECT_EQ(read_file(inside), std::vector<uint8_t>{'k'});
}

// The whole program in a run directory of its own (holding the samples).
std::string run_program(const std::filesystem::path& dir, const std::string& options, int& status) {
  run_support::link_samples(dir);
  run_support::RunResult run = run_support::run_program("--dir " + dir.string() + " " + options);
  status = run.status;
  return run.output;
}

TEST_F(HighScoreFile, ProgramStartsWithWhateverFileItFinds) {
  const std::vector<uint8_t> defaults = image_of(scores_test::default_table());
  int status = -1;
  // None: created at start-up with the defaults.
  std::string out = run_program(dir_, "--frames 20", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(read_file(path_), defaults);
  // One of its own: read, kept open and closed untouched.
  write_file(path_, odd_image());
  out = run_program(dir_, "--frames 20", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(read_file(path_), odd_image());
  // One that cannot be opened: the messages, and the program goes on.
  std::filesystem::remove(path_);
  std::filesystem::create_directory(path_);
  out = run_program(dir_, "--frames 20", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("ERROR - Failed to open file for high score table !"), std::string::npos)
      << out;
  EXPECT_NE(out.find("Bye Bye..."), std::string::npos) << out;
}

TEST_F(HighScoreFile, GameWithAHighScoreIsInTheFileAfterARestart) {
  HighScoreTable low = scores_test::default_table();
  for (int32_t& v : low.scores) v = 10;
  write_file(path_, image_of(low));
  const std::string keys = scores_test::game_with_a_name_entry();
  write_file(dir_ / "game.txt", std::vector<uint8_t>(keys.begin(), keys.end()));
  int status = -1;
  std::string out =
      run_program(dir_, "--frames 6500 --input " + (dir_ / "game.txt").string(), status);
  ASSERT_EQ(status, 0) << out;

  const std::vector<uint8_t> after_game = read_file(path_);
  ASSERT_EQ(after_game.size(), static_cast<size_t>(kHighScoreFileSize));
  HighScoreTable t{};
  unpack_high_scores(after_game.data(), t);
  EXPECT_GT(t.scores[0], 10);
  EXPECT_EQ(t.names[0][3], 0);
  for (int i = 1; i < kHighScoreEntries; ++i) EXPECT_EQ(t.scores[i], 10) << i;

  out = run_program(dir_, "--frames 100", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(read_file(path_), after_game);
}

// Screen pixel of the shown picture.
uint8_t shown(const uint8_t* video, int x, int y) {
  return video[240 * y + x];
}

bool area_blank(const uint8_t* video, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      if (shown(video, x, y) != 0) return false;
    }
  }
  return true;
}

TEST(HighScoreScreen, FrameCountsAndBlinkingEntries) {
  select_font(1);
  default_high_scores();
  struct Case {
    int16_t h1, h2;
    uint64_t frames;
  };
  for (const Case& c :
       {Case{kShowOnce, kShowOnce, 1}, Case{kNoHighlight, kNoHighlight, 250}, Case{0, 5, 250}}) {
    EXPECT_EQ(run_headless("", [&] { show_high_scores(c.h1, c.h2); }), c.frames);
  }

  // Entry 0 along the top (drawing y 48 is screen row 32), entry 5 in the
  // left column's third row (screen row 88), entry 6 beside it (right column).
  uint8_t hidden[64000];
  uint8_t visible[64000];
  run_headless(
      "", [&] { show_high_scores(0, 5); },
      [&](uint64_t tick) {
        // The picture of pass t is on screen at tick t + 1.
        if (tick == 6) std::memcpy(hidden, platform::display().video, sizeof hidden);
        if (tick == 21) std::memcpy(visible, platform::display().video, sizeof visible);
      });
  EXPECT_TRUE(area_blank(hidden, 80, 32, 160, 8));
  EXPECT_TRUE(area_blank(hidden, 8, 88, 96, 8));
  EXPECT_FALSE(area_blank(visible, 80, 32, 160, 8));
  EXPECT_FALSE(area_blank(visible, 8, 88, 96, 8));
  // The neighbour in the other column never blinks.
  EXPECT_FALSE(area_blank(hidden, 136, 88, 96, 8));
}

TEST(HighScoreScreen, DamagedEntriesStayInTheirCells) {
  select_font(1);
  HighScoreTable t{};
  for (int i = 0; i < kHighScoreEntries; ++i) {
    std::memcpy(t.names[i], "\xFF\xFF\xFF\xFF", 4);  // no glyph, no end byte
    t.scores[i] = INT32_MIN;
  }
  high_score_table = t;
  run_headless("", [] { show_high_scores(kShowOnce, kShowOnce); });
  const uint8_t* video = platform::display().video;
  for (int k = 0; k <= 10; ++k) {
    const int row = 56 + 16 * k;
    SCOPED_TRACE(k);
    // A byte outside the font shows the open frame: its bottom row in colour
    // 254 AND 3 under each of the three name cells.
    for (int n = 0; n < 3; ++n) EXPECT_EQ(shown(video, 32 + 8 * n + 3, row + 7), 254 & 3);
    // Nothing spills past the six score cells into the gap between columns.
    EXPECT_TRUE(area_blank(video, 104, row, 32, 8));
  }
}

TEST(GameOver, BlinksSixTimesWhateverIsPressedAndLeavesABlackBar) {
  select_font(1);
  auto run = [](const std::string& keys) {
    std::memset(backbuffer, 5, sizeof backbuffer);
    game.frame_key = 0;
    return run_headless(keys, [] { show_game_over(); });
  };
  const uint64_t quiet = run("");
  EXPECT_EQ(
      run("10 press ENTER\n12 release ENTER\n30 press ESC\n90 release ESC\n100 press SPACE\n"),
      quiet);
  EXPECT_EQ(game.frame_key, 57);  // the key held at the end is only recorded
  // A black 72 x 8 bar at (104, 160) over the untouched picture.
  for (int y = 159; y <= 168; ++y) {
    for (int x = 103; x <= 176; ++x) {
      const bool in_bar = y >= 160 && y < 168 && x >= 104 && x < 176;
      ASSERT_EQ(bb_at(draw_offset(static_cast<int16_t>(x), static_cast<int16_t>(y))),
                in_bar ? 0 : 5)
          << x << "," << y;
    }
  }
}

}  // namespace
