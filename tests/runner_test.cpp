// The headless runner as a program: repeatable runs and clear answers to
// bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless/headless_backend.h"
#include "run_support.h"

namespace {

using run_support::run_program;
using run_support::RunResult;

// A fresh run directory holding the sound samples the game loads at start.
std::filesystem::path temp_dir(const char* name) {
  // run_dir clears anything an earlier run left, then links in the samples.
  return run_support::run_dir(std::string("pyrahop-test-") + name);
}

// The size check comes first so that the offset passed to compare cannot underflow; for example
// "ab" with end "abc" returns false.
bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Two runs with the same key script and frame count must print exactly the same thing. The screen
// hashes come after the farewell text.
TEST(Runner, SameRunSameHashes) {
  auto dir = temp_dir("hash");
  {
    // The inner scope closes the stream, so the script is flushed to disk before the program reads
    // it.
    std::ofstream keys(dir / "keys.txt");
    keys << "# a key pressed and released during the attract screens\n"
            "20 press K\n25 release K\n40 press UP\n41 release UP\n";
  }
  const std::string args =
      "--dir " + dir.string() + " --input " + (dir / "keys.txt").string() + " --frames 300 --hash";
  RunResult a = run_program(args);
  RunResult b = run_program(args);
  ASSERT_EQ(a.status, 0) << a.output;
  EXPECT_NE(a.output.find("screen "), std::string::npos);
  EXPECT_NE(a.output.find("Bye Bye...\n\nscreen "), std::string::npos) << a.output;
  EXPECT_EQ(a.output, b.output);
}

// Each line must start with {"tick":N, where N counts up from 0, so 50 frames give ticks 0 to 49.
// rfind(x, 0) == 0 tests for a prefix.
TEST(Runner, TraceHasOneObjectATick) {
  auto dir = temp_dir("trace");
  RunResult r =
      run_program("--dir " + dir.string() + " --frames 50 --trace " + (dir / "t.jsonl").string());
  ASSERT_EQ(r.status, 0) << r.output;
  std::ifstream in(dir / "t.jsonl");
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    EXPECT_EQ(line.rfind("{\"tick\":" + std::to_string(lines) + ",", 0), 0u) << line;
    EXPECT_NE(line.find("\"last_scan\":"), std::string::npos);
    ++lines;
  }
  EXPECT_EQ(lines, 50);
}

// Counts every line, blank ones included.
int trace_lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) ++n;
  return n;
}

// The limit of 500 frames is far above the expected count, so a count near 500 would mean the
// release did not end the program.
TEST(Runner, EscEndsTheProgramWhenReleased) {
  auto dir = temp_dir("esc");
  {
    std::ofstream keys(dir / "keys.txt");
    keys << "10 press ESC\n60 release ESC\n";
  }
  RunResult r = run_program("--dir " + dir.string() + " --input " + (dir / "keys.txt").string() +
                            " --frames 500 --trace " + (dir / "t.jsonl").string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(ends_with(r.output, "Bye Bye...\n\n")) << r.output;
  // Held from tick 10, the program goes on; the release at tick 60 ends it
  // within a frame or two, long before the frame limit.
  const int ticks = trace_lines(dir / "t.jsonl");
  EXPECT_GT(ticks, 60);
  EXPECT_LT(ticks, 70);
}

// The screenshots go into the run directory itself, at ticks 5 and 20 of 30.
TEST(Runner, ScreenshotsAreWritten) {
  auto dir = temp_dir("shots");
  RunResult r = run_program("--dir " + dir.string() + " --frames 30 --shots " + dir.string() +
                            " --shot-at 5,20 --scale 2");
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* name : {"shot-000005.png", "shot-000020.png"}) {
    std::ifstream png(dir / name, std::ios::binary);
    ASSERT_TRUE(png) << name;
    char magic[8] = {};
    png.read(magic, 8);
    // Bytes 1 to 3 of the PNG signature spell PNG.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  }
}

TEST(Runner, BadInputGetsAClearAnswer) {
  auto dir = temp_dir("bad");
  {
    std::ofstream keys(dir / "bad.txt");
    keys << "10 press ESC\n\n12 release ESK\n";
  }
  RunResult bad_key = run_program("--input " + (dir / "bad.txt").string());
  EXPECT_EQ(bad_key.status, 2);
  EXPECT_NE(bad_key.output.find("line 3"), std::string::npos) << bad_key.output;
  EXPECT_NE(bad_key.output.find("ESK"), std::string::npos);

  RunResult no_dir = run_program("--dir " + (dir / "missing").string());
  EXPECT_EQ(no_dir.status, 2);
  EXPECT_NE(no_dir.output.find("cannot enter directory"), std::string::npos) << no_dir.output;

  RunResult no_script = run_program("--input " + (dir / "missing.txt").string());
  EXPECT_EQ(no_script.status, 2);

  RunResult bad_option = run_program("--frames many");
  EXPECT_EQ(bad_option.status, 2);
}

// Keys are put in tick order: the release on tick 5, listed first, ends up last. Within tick 3 the
// lines keep their file order, and "up" gives two bytes.
TEST(KeyScript, LinesBecomeScanBytes) {
  std::istringstream in(
      "# comment\n"
      "5 release A   # trailing comment\n"
      "3 press up\n"
      "3 0x2A\n"
      "7 joy 100 200 1\n"
      "9 joy none\n");
  platform::Script s;
  std::string error;
  ASSERT_TRUE(platform::parse_script(in, s, error)) << error;
  ASSERT_EQ(s.keys.size(), 4u);
  EXPECT_EQ(s.keys[0].tick, 3u);
  EXPECT_EQ(s.keys[0].byte, 0xE0);  // the cursor key is an extended key
  EXPECT_EQ(s.keys[1].byte, 0x48);
  EXPECT_EQ(s.keys[2].byte, 0x2A);
  EXPECT_EQ(s.keys[3].tick, 5u);
  // This is A's press byte 0x1E with the top bit set, which is what a release gives.
  EXPECT_EQ(s.keys[3].byte, 0x9E);
  ASSERT_EQ(s.joystick.size(), 2u);
  EXPECT_TRUE(s.joystick[0].present);
  EXPECT_EQ(s.joystick[0].y, 200);
  EXPECT_FALSE(s.joystick[1].present);

  // These are refused in turn: a tick that is not a number, a missing key name, a byte over 0xFF,
  // an unknown word, an extra key, a joy line short of its third number, and a negative tick.
  for (const char* bad : {"x press A\n", "5 press\n", "5 0x100\n", "5 hold A\n", "5 press A B\n",
                          "5 joy 1 2\n", "-1 press A\n"}) {
    std::istringstream b(bad);
    platform::Script t;
    EXPECT_FALSE(platform::parse_script(b, t, error)) << bad;
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  }
}

}  // namespace
