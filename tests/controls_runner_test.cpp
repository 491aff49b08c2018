// The key redefinition played through the menus of the whole program, on the
// headless runner, as a player would: the keys file it leaves is checked.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "run_support.h"
#include "store/samples.h"

namespace {

using controls_test::ScratchDir;
using controls_test::strokes;

TEST(ControlsRunner, RedefinedKeysReachTheKeysFile) {
  ScratchDir dir;
  // Silent samples, so the sound start-up finds every file.
  for (const char* name : sample_file_names) {
    std::ofstream(name, std::ios::binary) << std::string(256, '\x80');
  }
  // Enter opens the menu; F3 the controls; F2 player two's keys; Enter, four
  // keys with a repeat in between, any key to confirm; then Esc out of the
  // controls, the menu and the program.
  const std::string script =
      strokes({"ENTER"}, 20) +
      strokes({"F3", "F2", "ENTER", "U", "U", "I", "J", "N", "SPACE", "ESC", "ESC"}, 150, 100) +
      strokes({"ESC"}, 1500);
  std::ofstream("keys.txt") << script;
  const run_support::RunResult run =
      run_support::run_program("--dir " + dir.path().string() + " --input keys.txt --frames 3000");
  EXPECT_EQ(run.status, 0);

  std::ifstream in("pzkeys.dat", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  // Player 1 keeps K, M, A, Z; player 2 asked left-up U, right-up I,
  // left-down J, right-down N, stored right-up, right-down, left-up, left-down.
  const std::vector<uint8_t> want = {37, 0, 50, 0, 30, 0, 44, 0, 23, 0, 49, 0, 22, 0, 36, 0};
  EXPECT_EQ(bytes, want);
}

}  // namespace
