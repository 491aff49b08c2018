// The top-level loop as a player meets it, on the headless runner: which
// keys leave the attract cycle, when, and to where.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "run_support.h"

namespace {

// The fields of one trace line that these tests read.
struct Tick {
  int demo_mode = 0;
  int phase = 0;
  int clock = 0;
  int demo_script = 0;
  int last_scan = 0;
};

struct ProgramRun : run_support::RunResult {
  std::vector<Tick> ticks;  // one a frame, until the program ended
};

// Runs the program in a directory of its own holding the samples, with a key
// script, and reads back its trace.
ProgramRun run_program(const char* name, const std::string& keys, int frames) {
  const auto dir = run_support::run_dir("pyrahop-attract-" + std::string(name));
  std::ofstream(dir / "keys.txt") << keys;
  ProgramRun r{
      run_support::run_program("--dir " + dir.string() + " --input " + (dir / "keys.txt").string() +
                               " --frames " + std::to_string(frames) + " --trace " +
                               (dir / "t.jsonl").string()),
      {}};
  for (const std::string& line : run_support::read_trace(dir / "t.jsonl")) {
    // The integer at a path of keys, or -9999.
    auto field = [&](std::initializer_list<std::string_view> path) {
      return static_cast<int>(run_support::trace_field(line, path, -9999));
    };
    Tick t;
    t.demo_mode = field({"demo_mode"});
    t.phase = field({"attract", "phase"});
    t.clock = field({"attract", "clock"});
    t.demo_script = field({"attract", "demo_script"});
    t.last_scan = field({"last_scan"});
    r.ticks.push_back(t);
  }
  std::filesystem::remove_all(dir);
  return r;
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The first demo of a cycle starts at clock 750, about tick 752 after start-up.
constexpr int kInFirstDemo = 800;

TEST(AttractRunner, EnterReleasedInADemoOpensTheMenuAtOnce) {
  // Enter held for a while, then released; Esc in the menu returns to the cycle.
  const ProgramRun r = run_program(
      "enter", "800 press ENTER\n830 release ENTER\n900 press ESC\n902 release ESC\n", 1800);
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_EQ(r.ticks.size(), 1800u) << "Esc in the menu does not end the program";
  for (int t = kInFirstDemo; t < 830; ++t)
    ASSERT_EQ(r.ticks[t].demo_mode, 1) << "held Enter does nothing, tick " << t;
  // Straight into the menu, which clears demo_mode; the table is not shown.
  EXPECT_EQ(r.ticks[832].demo_mode, 0);
  EXPECT_EQ(r.ticks[832].phase, 99);
  int restart = -1;
  for (int t = 830; t < 1000 && restart < 0; ++t) {
    EXPECT_NE(r.ticks[t].phase, 7) << t;
    if (r.ticks[t].phase == 1 && r.ticks[t].clock < 5) restart = t;
  }
  ASSERT_GT(restart, 902) << "the menu stays until Esc";
  EXPECT_LT(restart, 910) << "leaving the menu starts the cycle again with the instruction screen";
  // The stopped demo's script is played again by the next cycle's first demo.
  int next_demo = -1;
  for (int t = restart; t < 1800 && next_demo < 0; ++t) {
    if (r.ticks[t].demo_mode == 1) next_demo = t;
  }
  ASSERT_GT(next_demo, restart + 740);
  EXPECT_EQ(r.ticks[kInFirstDemo].demo_script, 0);
  EXPECT_EQ(r.ticks[next_demo].demo_script, 0);
}

TEST(AttractRunner, EscPressedInADemoEndsTheProgramAfterTheTable) {
  const ProgramRun r = run_program("esc", "800 press ESC\n830 release ESC\n", 2000);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(ends_with(r.output, "Bye Bye...\n\n")) << r.output;
  // The demo ends once no key is held; the frame of the cycle finishes with
  // the table, and the released Esc ends the program.
  ASSERT_GT(r.ticks.size(), 831u);
  EXPECT_LT(r.ticks.size(), 840u);
  for (int t = kInFirstDemo; t < 829; ++t) ASSERT_EQ(r.ticks[t].demo_mode, 1) << t;
  EXPECT_EQ(r.ticks.back().phase, 7);
}

TEST(AttractRunner, DigitKeysOneToSevenRestartTheLoop) {
  struct Case {
    const char* key;
    int scan;
    bool restarts;
  };
  const Case cases[] = {
      {"1", 2, true}, {"4", 5, true}, {"7", 8, true}, {"8", 9, false}, {"X", 45, false}};
  for (const Case& c : cases) {
    const std::string keys = std::string("100 press ") + c.key + "\n102 release " + c.key + "\n";
    const ProgramRun r = run_program(c.key, keys, 120);
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.ticks.size(), 120u) << c.key;
    // A restart clears the key bytes and nothing else: the cycle runs on.
    EXPECT_EQ(r.ticks[110].last_scan, c.restarts ? 0 : c.scan + 128) << c.key;
    EXPECT_EQ(r.ticks[110].clock - r.ticks[90].clock, 20) << c.key;
    EXPECT_EQ(r.ticks[110].phase, 1) << c.key;
  }
}

}  // namespace
