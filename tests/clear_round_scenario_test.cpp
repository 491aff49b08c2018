// A whole first round of a one-player game, played from the keyboard with
// the enemies running, checked through the runner's trace: every cube turned,
// the bonus with its two disks, and the next level-round. Played once in
// this process and once by the runner from the menu on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "front/game_session.h"
#include "front/options_menus.h"
#include "hop_driver.h"
#include "input/keyboard.h"
#include "platform/headless/headless_backend.h"
#include "play/actors.h"
#include "play/collisions.h"
#include "play/game_flow.h"
#include "play/random.h"
#include "program/game_state_reset.h"
#include "program/trace_line.h"
#include "run_support.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/screens.h"
#include "state/sound_channels.h"

namespace {

// The integer after "name": in a trace line, or -1.
int64_t field(const std::string& line, const char* name) {
  return run_support::trace_field(line, {name}, -1);
}

// Score, lives and level-round of the ticks from the clearing frame on, as
// the trace shows them.
void check_cleared_round(const std::vector<std::string>& trace) {
  size_t cleared = 0;
  while (cleared < trace.size() && field(trace[cleared], "round_cleared") != 1) ++cleared;
  ASSERT_LT(cleared, trace.size()) << "the round was never cleared";
  const std::string& at_clear = trace[cleared];
  EXPECT_EQ(field(at_clear, "score"), 28 * 25);
  EXPECT_EQ(field(at_clear, "lives"), 3);
  std::smatch board;
  ASSERT_TRUE(std::regex_search(at_clear, board, std::regex("\"board\":\"([^\"]*)\"")));
  const std::string map = board[1];
  EXPECT_EQ(std::count(map.begin(), map.end(), '0'), 28) << map;
  EXPECT_EQ(map.find_first_of("12"), std::string::npos) << map;

  std::vector<int64_t> scores;
  for (size_t i = cleared; i < trace.size(); ++i) {
    const int64_t s = field(trace[i], "score");
    if (scores.empty() || scores.back() != s) scores.push_back(s);
  }
  EXPECT_EQ(scores, (std::vector<int64_t>{700, 1700, 1750, 1800}));
  EXPECT_EQ(field(trace.back(), "level_round"), 1);
  EXPECT_EQ(field(trace.back(), "lives"), 3);
}

// Down the right edge, back up the left one and across: a path that stays
// clear of the balls and the snake of level 1, round 1, from the generator's
// program-start table. A change to the enemies' moves may need a new path.
const std::vector<PlannedHop> kPath = {
    {0, 'D'}, {0, 'D'}, {0, 'D'}, {0, 'D'}, {0, 'D'}, {0, 'D'}, {0, 'U'}, {0, 'L'}, {0, 'U'},
    {0, 'L'}, {0, 'U'}, {0, 'L'}, {0, 'U'}, {0, 'L'}, {0, 'U'}, {0, 'L'}, {0, 'U'}, {0, 'L'},
    {0, 'R'}, {0, 'R'}, {0, 'R'}, {0, 'D'}, {0, 'R'}, {0, 'D'}, {0, 'R'}, {0, 'D'}, {0, 'U'},
    {0, 'L'}, {0, 'U'}, {0, 'R'}, {0, 'U'}, {0, 'L'}, {0, 'R'}, {0, 'R'},
};

TEST(ClearRoundScenario, AllCubesBonusAndNextLevelRound) {
  reset_game_state();
  sound.sound_off = 1;
  platform::HeadlessBackend backend({}, 20000);
  platform::install_backend(&backend);
  install_keyboard();

  HopDriver driver(kPath);
  std::vector<std::string> trace;
  backend.on_tick = [&](uint64_t tick) {
    std::string line;
    append_trace_line(line, tick);
    trace.push_back(line);
    // The game goes on into level-round 1; the scenario ends when its first
    // round starts.
    if (players[0].level_round == 1 && game.frame_counter > 0 && game.level_round == 1 &&
        game.round_outcome == kOutcomeRunning)
      throw platform::QuitRequested{};
    driver.tick();
  };
  try {
    play_game(1);
  } catch (const platform::QuitRequested&) {
  }
  remove_keyboard();
  platform::install_backend(nullptr);
  std::memset(key_down, 0, sizeof key_down);

  EXPECT_EQ(driver.hops_started(), kPath.size());
  check_cleared_round(trace);
}

TEST(ClearRoundScenario, RunnerFromTheMenu) {
  const auto dir = run_support::run_dir("pyrahop-test-clear-round");
  const std::string script =
      std::string(PYRAHOP_SOURCE_DIR) + "/tests/scenarios/clear_level1_round1.txt";
  const run_support::RunResult run =
      run_support::run_program("--dir " + dir.string() + " --frames 3000 --input " + script +
                               " --trace " + (dir / "trace.jsonl").string());
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> trace = run_support::read_trace(dir / "trace.jsonl");
  ASSERT_EQ(trace.size(), 3000u);
  check_cleared_round(trace);
  std::filesystem::remove_all(dir);
}

}  // namespace
