// The program as a player meets it, on the headless runner, from a run
// directory holding nothing but the samples: the attract cycle with its
// blinking prompt, Enter released into the menu, a one-player game that ends
// with a high score, the name entry, the table with the new entry blinking,
// and a second run of the program that still shows the entry.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "png_reader.h"
#include "run_support.h"
#include "scores/high_scores.h"

namespace {

namespace fs = std::filesystem;

// The fields of one trace line that this test reads.
struct Tick {
  int phase = 0;
  int clock = 0;
  int demo_mode = 0;
  int name_entry_active = 0;
  long score = 0;
};

// What the screen showed at a tick, 8-bit RGB, 240 x 240.
struct Shot {
  std::vector<uint8_t> rgb;
  bool ok() const { return rgb.size() == 240u * 240u * 3u; }
  // The pixels of a screen rectangle, row after row.
  std::vector<uint8_t> area(int x0, int y0, int w, int h) const {
    std::vector<uint8_t> out;
    for (int y = y0; y < y0 + h; ++y) {
      const auto row = rgb.begin() + 3 * (240 * y + x0);
      out.insert(out.end(), row, row + 3 * w);
    }
    return out;
  }
  // Whether the rectangle holds one colour only (nothing drawn in it).
  bool plain(int x0, int y0, int w, int h) const {
    const std::vector<uint8_t> a = area(x0, y0, w, h);
    for (size_t i = 3; i < a.size(); ++i) {
      if (a[i] != a[i % 3]) return false;
    }
    return true;
  }
};

Shot read_png(const fs::path& path) {
  Shot s;
  png_reader::Image image = png_reader::read(path.string());
  if (image.ok() && image.channels == 3 && image.width == 240 && image.height == 240) {
    s.rgb = std::move(image.pixels);
  }
  return s;
}

struct ProgramRun : run_support::RunResult {
  std::vector<Tick> ticks;  // one a frame, until the program ended
  fs::path shots;
  Shot shot(uint64_t tick) const {
    char name[32];
    std::snprintf(name, sizeof name, "shot-%06llu.png", static_cast<unsigned long long>(tick));
    return read_png(shots / name);
  }
};

// A run directory holding only (links to) the sample files.
fs::path fresh_dir(const std::string& name) {
  return run_support::run_dir("pyrahop-front-" + name);
}

// Runs the program in `dir` with a key script; screenshots at `shot_at` go to
// a directory beside it.
ProgramRun run_program(const fs::path& dir, const std::string& keys, uint64_t frames,
                       const std::set<uint64_t>& shot_at = {}) {
  const fs::path work = dir.string() + "-out";
  fs::create_directories(work);
  std::ofstream(work / "keys.txt") << keys;
  std::string args = "--dir " + dir.string() + " --input " + (work / "keys.txt").string() +
                     " --frames " + std::to_string(frames) + " --trace " +
                     (work / "t.jsonl").string();
  fs::path shots;
  if (!shot_at.empty()) {
    shots = work / "shots";
    fs::remove_all(shots);
    fs::create_directories(shots);
    std::string list;
    for (uint64_t t : shot_at) {
      if (!list.empty()) list += ',';
      list += std::to_string(t);
    }
    args += " --shots " + shots.string() + " --shot-at " + list;
  }
  ProgramRun r{run_support::run_program(args), {}, shots};
  for (const std::string& line : run_support::read_trace(work / "t.jsonl")) {
    // The integer at a path of keys, or -9999.
    auto field = [&](std::initializer_list<std::string_view> path) {
      return run_support::trace_field(line, path, -9999);
    };
    Tick t;
    t.phase = static_cast<int>(field({"attract", "phase"}));
    t.clock = static_cast<int>(field({"attract", "clock"}));
    t.demo_mode = static_cast<int>(field({"demo_mode"}));
    t.name_entry_active = static_cast<int>(field({"scores", "name_entry_active"}));
    t.score = static_cast<long>(field({"score"}));
    r.ticks.push_back(t);
  }
  return r;
}

std::string stroke(uint64_t t, const char* key, uint64_t hold = 3) {
  return std::to_string(t) + " press " + key + "\n" + std::to_string(t + hold) + " release " + key +
         "\n";
}

// First tick at or after `from` for which `pred` holds, or 0.
template <typename Pred>
uint64_t first_tick(const ProgramRun& r, uint64_t from, Pred pred) {
  for (uint64_t t = from; t < r.ticks.size(); ++t) {
    if (pred(r.ticks[t])) return t;
  }
  return 0;
}

// Screen rectangles: the prompt on text row 29, and the best entry's name
// and score.
constexpr int kPromptX = 0, kPromptY = 232, kPromptW = 232, kPromptH = 8;
constexpr int kTopX = 80, kTopY = 32, kTopW = 96, kTopH = 8;

TEST(FrontRunner, FromAnEmptyDirectoryToAHighScoreThatOutlivesTheProgram) {
  struct CleanUp {
    ~CleanUp() {
      for (const char* name : {"fresh", "game", "played", "pictures"}) {
        const fs::path d = run_support::scratch_path("pyrahop-front-" + std::string(name));
        fs::remove_all(d);
        fs::remove_all(d.string() + "-out");
      }
    }
  } clean_up;
  // 1. Nothing pressed: one whole attract cycle and the start of the next.
  const fs::path dir = fresh_dir("fresh");
  const ProgramRun idle = run_program(dir, "", 3600);
  ASSERT_EQ(idle.status, 0) << idle.output;
  ASSERT_EQ(idle.ticks.size(), 3600u);
  EXPECT_TRUE(fs::exists(dir / "pzhigh.dat")) << "created at start-up";
  EXPECT_FALSE(fs::exists(dir / "pzkeys.dat")) << "written only by a redefinition";
  // Instruction screen, demo, table, demo, table, and the instruction screen again.
  std::vector<int> screens;
  for (const Tick& t : idle.ticks) {
    const int screen = t.demo_mode ? 4 : t.phase;
    if (screen != 0 && (screens.empty() || screens.back() != screen)) screens.push_back(screen);
  }
  ASSERT_EQ(screens, (std::vector<int>{1, 4, 7, 4, 7, 1}));
  const uint64_t first_table = first_tick(idle, 0, [](const Tick& t) { return t.phase == 7; });
  const uint64_t restart =
      first_tick(idle, first_table, [](const Tick& t) { return t.phase == 1; });

  // 2. Enter held in the next cycle does nothing until it is let go; then
  // the menu, F1 a one-player game: five hops down the right edge for 125
  // points, then hops off that edge until the lives are gone.
  const uint64_t enter = restart + 100;
  const uint64_t f1 = enter + 130;
  std::string keys = stroke(enter, "ENTER", 30) + stroke(f1, "F1");
  for (uint64_t i = 0; i < 5; ++i) keys += stroke(f1 + 650 + 40 * i, "M");
  auto off_the_edge = [&](uint64_t until) {
    std::string s;
    for (uint64_t k = f1 + 950; k + 10 < until; k += 300) s += stroke(k, "K");
    return s;
  };
  const ProgramRun game_only =
      run_program(fresh_dir("game"), keys + off_the_edge(f1 + 6000), f1 + 6000);
  ASSERT_EQ(game_only.status, 0) << game_only.output;
  const uint64_t entry_start =
      first_tick(game_only, f1, [](const Tick& t) { return t.name_entry_active == 1; });
  ASSERT_GT(entry_start, 0u) << "the game should have ended in the name entry";
  ASSERT_GT(game_only.ticks[entry_start].score, 100);

  // 3. The name: 'A', a hop down-right and up-right onto 'B', 'B' twice
  // (which puts the ball on DONE), and Enter on DONE.
  keys += off_the_edge(entry_start);
  uint64_t t = entry_start + 100;
  for (const char* k : {"ENTER", "M", "K", "ENTER", "ENTER", "ENTER"}) {
    keys += stroke(t, k);
    t += 100;
  }
  // After the table the menu is back; Esc there returns to the attract cycle.
  const uint64_t menu_esc = t + 400;
  keys += stroke(menu_esc, "ESC");
  const uint64_t frames = t + 600;
  const fs::path played = fresh_dir("played");
  const ProgramRun full = run_program(played, keys, frames);
  ASSERT_EQ(full.status, 0) << full.output;
  ASSERT_EQ(full.ticks.size(), frames);
  for (uint64_t k = enter; k < enter + 30; ++k) {
    ASSERT_EQ(full.ticks[k + 1].clock, full.ticks[k].clock + 1) << "held Enter, tick " << k;
  }
  // Let go: the menu owns the frames, the cycle stands still.
  EXPECT_EQ(full.ticks[f1 - 5].clock, full.ticks[enter + 40].clock);
  const uint64_t entry_end =
      first_tick(full, t - 100, [](const Tick& k) { return k.name_entry_active == 0; });
  ASSERT_GT(entry_end, 0u) << "Enter on DONE ends the entry";
  const long score = full.ticks[entry_end].score;
  EXPECT_EQ(full.ticks[menu_esc - 5].clock, full.ticks[entry_end].clock) << "no cycle before Esc";
  EXPECT_GT(first_tick(full, menu_esc,
                       [](const Tick& k) { return k.phase == 1 && k.clock > 0 && k.clock < 20; }),
            0u)
      << "the cycle starts again with the instruction screen";

  std::ifstream file(played / "pzhigh.dat", std::ios::binary);
  const std::vector<uint8_t> saved{std::istreambuf_iterator<char>(file), {}};
  ASSERT_EQ(saved.size(), static_cast<size_t>(kHighScoreFileSize));
  HighScoreTable table{};
  unpack_high_scores(saved.data(), table);
  EXPECT_EQ(std::string(table.names[0], 4), std::string("ABB") + '\0');
  EXPECT_EQ(table.scores[0], score);
  for (int i = 1; i < kHighScoreEntries; ++i) {
    EXPECT_EQ(std::string(table.names[i], 4), std::string("...") + '\0') << i;
    EXPECT_EQ(table.scores[i], 100) << i;
  }

  // 4. The same run again for its pictures: the prompt blinks over the
  // instruction screen and the table; after the entry the new best blinks,
  // hidden 10 frames in every 32.
  auto with_clock = [&](uint64_t from, int phase, int low_bits) {
    return first_tick(full, from, [&](const Tick& k) {
      return k.phase == phase && k.demo_mode == 0 && (k.clock & 31) == low_bits;
    });
  };
  const uint64_t prompt_on = with_clock(200, 1, 6);
  const uint64_t prompt_off = with_clock(200, 1, 22);
  const uint64_t table_on = with_clock(first_table + 2, 7, 6);
  const uint64_t table_off = with_clock(first_table + 2, 7, 22);
  const std::set<uint64_t> shots = {prompt_on,     prompt_off,     table_on,       table_off,
                                    entry_end + 4, entry_end + 20, entry_end + 36, entry_end + 52};
  const ProgramRun pictures = run_program(fresh_dir("pictures"), keys, frames, shots);
  ASSERT_EQ(pictures.status, 0) << pictures.output;
  for (uint64_t s : shots) ASSERT_TRUE(pictures.shot(s).ok()) << s;
  EXPECT_FALSE(pictures.shot(prompt_on).plain(kPromptX, kPromptY, kPromptW, kPromptH));
  EXPECT_TRUE(pictures.shot(prompt_off).plain(kPromptX, kPromptY, kPromptW, kPromptH));
  EXPECT_FALSE(pictures.shot(table_on).plain(kPromptX, kPromptY, kPromptW, kPromptH));
  EXPECT_TRUE(pictures.shot(table_off).plain(kPromptX, kPromptY, kPromptW, kPromptH));
  const std::vector<uint8_t> default_top = pictures.shot(table_on).area(kTopX, kTopY, kTopW, kTopH);
  EXPECT_TRUE(pictures.shot(entry_end + 4).plain(kTopX, kTopY, kTopW, kTopH));
  EXPECT_TRUE(pictures.shot(entry_end + 36).plain(kTopX, kTopY, kTopW, kTopH));
  const std::vector<uint8_t> new_top =
      pictures.shot(entry_end + 20).area(kTopX, kTopY, kTopW, kTopH);
  EXPECT_FALSE(pictures.shot(entry_end + 20).plain(kTopX, kTopY, kTopW, kTopH));
  EXPECT_EQ(pictures.shot(entry_end + 52).area(kTopX, kTopY, kTopW, kTopH), new_top);
  EXPECT_NE(new_top, default_top);

  // 5. A second run of the program in the played directory: its table shows
  // the entry, and the file is left as it was.
  const ProgramRun again = run_program(played, "", first_table + 40, {first_table + 20});
  ASSERT_EQ(again.status, 0) << again.output;
  ASSERT_EQ(again.ticks[first_table + 20].phase, 7);
  ASSERT_TRUE(again.shot(first_table + 20).ok());
  EXPECT_EQ(again.shot(first_table + 20).area(kTopX, kTopY, kTopW, kTopH), new_top);
  std::ifstream after(played / "pzhigh.dat", std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(after), {}), saved);
}

}  // namespace
