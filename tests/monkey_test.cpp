// The runner's monkey: its checks of the saved files, its strokes (the same
// for a seed, no Esc in the attract screens until its last stretch), and a
// run that goes through the menus and a game and fails on a damaged file.
#include "app/monkey.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/saved_files_check.h"
#include "run_support.h"

namespace {

using run_support::run_program;
using run_support::RunResult;

// Builds a 192-byte table image: 24 four-byte names of three dots and a NUL, then 24 little-endian
// 32-bit scores falling from 1000 to 977, so the order check passes.
std::string table_bytes() {
  std::string b;
  for (int i = 0; i < 24; ++i) b += std::string("...") + '\0';
  for (int i = 0; i < 24; ++i) {
    const uint32_t score = 1000u - static_cast<uint32_t>(i);
    for (int k = 0; k < 4; ++k) b += static_cast<char>((score >> (8 * k)) & 0xFF);
  }
  return b;
}

// Writes each code as a little-endian 16-bit value, so eight codes make the 16 bytes a keys file
// should hold.
std::string keys_bytes(std::vector<int> codes) {
  std::string b;
  for (int c : codes) {
    b += static_cast<char>(c & 0xFF);
    b += static_cast<char>((c >> 8) & 0xFF);
  }
  return b;
}

TEST(MonkeyFileChecks, HighScoreTable) {
  const std::string good = table_bytes();
  EXPECT_EQ(high_score_file_fault(good), "");

  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string bad_name = good;
  // Byte 4 is the first character of the second name, and 0x07 is not printable.
  bad_name[4] = '\x07';
  std::string long_name = good;
  // Byte 7 is the NUL that ends the second name, so that name no longer ends within its four
  // bytes.
  long_name[7] = 'X';
  std::string disorder = good;
  // Scores start at byte 96. Index 5 holds 995 (0x3E3), and setting its low byte to 0xFF makes it
  // 1023, above index 4's 996.
  disorder[96 + 4 * 5] = static_cast<char>(0xFF);  // entry 6 above entry 5
  const Case cases[] = {{"empty", ""},
                        {"short", good.substr(0, 191)},
                        {"long", good + "x"},
                        {"unprintable name", bad_name},
                        {"no end to a name", long_name},
                        {"out of order", disorder}};
  for (const Case& c : cases) EXPECT_NE(high_score_file_fault(c.bytes), "") << c.what;
}

TEST(MonkeyFileChecks, KeysFile) {
  // The same four codes may appear for both players. The failing case "a key twice" repeats 37
  // within one group of four, and codes run from 1 to 127.
  EXPECT_EQ(keys_file_fault(keys_bytes({37, 50, 30, 44, 37, 50, 30, 44})), "");
  EXPECT_EQ(keys_file_fault(keys_bytes({1, 2, 3, 127, 72, 80, 75, 77})), "");
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {{"short", keys_bytes({37, 50, 30, 44, 37, 50, 30})},
                        {"long", keys_bytes({37, 50, 30, 44, 37, 50, 30, 44, 1})},
                        {"code 0", keys_bytes({37, 50, 30, 44, 37, 0, 30, 44})},
                        {"code 128", keys_bytes({128, 50, 30, 44, 37, 50, 30, 44})},
                        {"negative", keys_bytes({37, 50, 30, 44, 37, 50, 30, -1})},
                        {"a key twice", keys_bytes({37, 50, 30, 44, 37, 50, 37, 44})}};
  for (const Case& c : cases) EXPECT_NE(keys_file_fault(c.bytes), "") << c.what;
}

// Strokes of a monkey over a run whose screens follow a fixed pattern.
std::vector<std::pair<uint64_t, uint8_t>> strokes(uint64_t seed, uint64_t frames,
                                                  Screen (*screen_at)(uint64_t)) {
  // Steps the monkey once per frame with the screen the pattern gives for that frame, and tags
  // each byte it emits with the frame number.
  Monkey m(seed, frames);
  MonkeyJoystick joystick;
  std::vector<std::pair<uint64_t, uint8_t>> out;
  std::vector<uint8_t> bytes;
  for (uint64_t t = 0; t < frames; ++t) {
    bytes.clear();
    m.step(t, screen_at(t), bytes, joystick);
    for (uint8_t b : bytes) out.emplace_back(t, b);
  }
  return out;
}

Screen menus_then_attract(uint64_t t) {
  static constexpr Screen kCycle[] = {Screen::kMainMenu,      Screen::kInstructions,
                                      Screen::kOnePlayerGame, Screen::kDemo,
                                      Screen::kTitle,         Screen::kHighScores};
  // Each screen lasts 500 frames, so the six-screen pattern repeats every 3000 frames.
  return kCycle[(t / 500) % 6];
}

TEST(Monkey, SameSeedSameStrokes) {
  const auto a = strokes(7, 60000, menus_then_attract);
  EXPECT_EQ(a, strokes(7, 60000, menus_then_attract));
  EXPECT_NE(a, strokes(8, 60000, menus_then_attract));
  // Over 1000 strokes in 60000 frames shows the comparison is between real streams, not two empty
  // ones.
  EXPECT_GT(a.size(), 1000u);
}

TEST(Monkey, EscOnlyOutsideTheAttractScreensUntilTheEnd) {
  constexpr uint64_t kFrames = 100000;
  const Monkey m(3, kFrames);
  uint64_t esc_in_menus = 0;
  uint64_t esc_at_end = 0;
  for (const auto& [tick, byte] : strokes(3, kFrames, menus_then_attract)) {
    // Byte 1 is the Esc scan code, the same value main_menu stores for Esc.
    if (byte != 1) continue;
    // Within the monkey's leaving stretch Esc may come on any screen. Before it, every Esc must
    // land on a screen that is not an attract screen.
    if (m.leaving(tick)) {
      ++esc_at_end;
    } else {
      EXPECT_FALSE(is_attract_screen(menus_then_attract(tick))) << "Esc at tick " << tick;
      ++esc_in_menus;
    }
  }
  EXPECT_GT(esc_in_menus, 0u);
  EXPECT_GT(esc_at_end, 0u);
}

// A fresh run directory holding the sound samples.
std::filesystem::path monkey_dir(const char* name) {
  return run_support::run_dir(std::string("pyrahop-monkey-") + name);
}

TEST(MonkeyRun, WandersThroughTheMenusAndAGameAndLeaves) {
  const auto dir = monkey_dir("wander");
  const RunResult r = run_program("--dir " + dir.string() + " --monkey 1 --frames 40000");
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* seen : {"main menu", "1-player game", "controls", "game options"}) {
    // The report names each screen after two spaces. The tick count is read 16 characters into the
    // match, and strtol skips the padding before the number.
    const size_t at = r.output.find(std::string("  ") + seen + " ");
    ASSERT_NE(at, std::string::npos) << seen;
    // The tick count after the name is above zero.
    const long ticks = std::strtol(r.output.c_str() + at + 16, nullptr, 10);
    EXPECT_GT(ticks, 0) << seen << "\n" << r.output;
  }
  EXPECT_NE(r.output.find("left through Esc at the end"), std::string::npos) << r.output;
  // A second run starts from fresh files too: the first one saved its scores.
  const auto again = monkey_dir("wander-again");
  // The second run uses a fresh directory with the same seed and frame limit, so its report must
  // match the first byte for byte.
  EXPECT_EQ(r.output, run_program("--dir " + again.string() + " --monkey 1 --frames 40000").output)
      << "the same seed gives the same run";
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(again);
}

TEST(MonkeyRun, ADamagedSavedFileEndsTheRunWithAnError) {
  const auto dir = monkey_dir("damaged");
  {
    std::ofstream keys(dir / "pzkeys.dat", std::ios::binary);
    // Sixteen valid bytes plus five extra make the 21-byte file the error message names.
    keys << keys_bytes({37, 50, 30, 44, 37, 50, 30, 44}) << "extra";
  }
  const RunResult r = run_program("--dir " + dir.string() + " --monkey 1 --frames 5000");
  // A damaged file gives exit status 1, while a missing --frames below gives status 2.
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("pzkeys.dat is 21 bytes long, not 16"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Bye Bye"), std::string::npos) << "ends through the shutdown";
  std::filesystem::remove_all(dir);
}

TEST(MonkeyRun, NeedsAFrameLimit) {
  const RunResult r = run_program("--monkey 1");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("--monkey needs --frames"), std::string::npos) << r.output;
}

}  // namespace
