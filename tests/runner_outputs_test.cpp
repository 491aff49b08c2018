// The runner's outputs and inputs at their edges: outputs that cannot be
// written, paths that are wrong from the start, scripts that cannot be read,
// and key-script numbers that are not plain decimal or do not fit.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "allocation_count.h"
#include "platform/headless/headless_backend.h"
#include "platform/shared/picture_files.h"
#include "run_support.h"

namespace {

using run_support::RunResult;
namespace fs = std::filesystem;

// True when part occurs anywhere in text; an empty part always counts as found.
bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A run the runner must refuse: its options, and what it must say.
struct RefusedRun {
  // Shown by SCOPED_TRACE so a failing case names itself; options are added after the shared part
  // of the command line, and message must appear somewhere in the collected output.
  const char* what;
  std::string options;
  std::string message;
};

// Each case points one output at /dev/full, where every write fails, and the run must stop with
// status 1 and name what it could not write.
TEST(RunnerOutputs, OutputThatCannotBeWrittenEndsWithStatus1) {
  const fs::path dir = run_support::run_dir("pyrahop-outputs-full");
  // Ends in a space so each case's options can be appended directly.
  const std::string run = "--dir " + dir.string() + " --frames 600 ";
  const RefusedRun cases[] = {
      // 600 ticks of trace are far more than the stream's buffer.
      {"trace", "--trace /dev/full 2>&1", "pyrahop-run: cannot write /dev/full: "},
      {"sound", "--wav /dev/full 2>&1", "pyrahop-run: cannot write /dev/full: "},
      {"standard output", "--hash 2>&1 >/dev/full",
       "pyrahop-run: cannot write the standard output"},
  };
  for (const RefusedRun& c : cases) {
    SCOPED_TRACE(c.what);
    // Built with run_shell rather than run_program because run_program adds its own 2>&1 at the
    // end, which would follow a case's >/dev/full and send the error message to /dev/full too. In
    // "2>&1 >/dev/full" the order matters: stderr is joined to the pipe first, and only then is
    // stdout moved away.
    const RunResult r =
        run_support::run_shell(std::string(PYRAHOP_RUN_EXE) + " " + run + c.options);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(has(r.output, c.message)) << r.output;
  }
  // Screenshots onto a full disk.
  const RunResult shots = run_support::run_on_full_disk(
      run + "--shots " + (dir / "shots").string() + " --shot-every 100 --scale 4");
  EXPECT_EQ(shots.status, 1) << shots.output;
  EXPECT_TRUE(has(shots.output, "pyrahop-run: cannot write " + (dir / "shots").string()))
      << shots.output;
  fs::remove_all(dir);
}

// Runs write_png in this process so live_allocations can show that a failed write frees every
// allocation it made.
TEST(RunnerOutputs, PictureThatCannotBeWrittenGivesBackAllItTook) {
  platform::Display& d = platform::display();
  // A pattern with little repetition gives the encoder real work: i = 1 gives 7, and i = 240 gives
  // 1680 + 1 = 1681, stored as 145.
  for (int i = 0; i < platform::kScreenBytes; ++i)
    d.video[i] = static_cast<uint8_t>(i * 7 + i / 240);
  for (int c = 0; c < 256; ++c) {
    // The mask keeps each colour part in 0..63; for example c = 20, k = 2 gives 100 & 63 = 36.
    for (int k = 0; k < 3; ++k) d.dac[c][k] = static_cast<uint8_t>((c * (k + 3)) & 63);
  }
  std::string error;
  error.reserve(256);  // the message must not count as taken
  // Scale 1 and scale 4 are both tried, so the enlarged picture path is covered as well.
  for (int scale : {1, 4}) {
    SCOPED_TRACE(scale);
    // clear() keeps the reserved capacity, so the message never has to grow while it is being
    // counted.
    error.clear();
    const int64_t before = live_allocations();
    EXPECT_FALSE(platform::write_png("/dev/full", d, scale, error));
    EXPECT_EQ(live_allocations(), before);
    EXPECT_TRUE(has(error, "cannot write /dev/full")) << error;
  }
}

// A bad output path must end the run with status 2 before any tick runs. The trace file must still
// exist with size 0, because file_size throws on a missing file.
TEST(RunnerOutputs, OutputPathsAreTriedBeforeTheFirstTick) {
  const fs::path dir = run_support::run_dir("pyrahop-outputs-paths");
  const std::string run =
      "--dir " + dir.string() + " --frames 100 --trace " + (dir / "t.jsonl").string() + " ";
  // hello.pcm is one of the linked samples, so it exists but is not a directory.
  const RefusedRun cases[] = {
      {"shots in a directory that is not there",
       "--shots " + (dir / "none" / "shots").string() + " --shot-every 10",
       "cannot make directory " + (dir / "none" / "shots").string()},
      {"shots into a file", "--shots " + (dir / "hello.pcm").string() + " --shot-every 10",
       (dir / "hello.pcm").string() + " is not a directory"},
      {"sound in a directory that is not there", "--wav " + (dir / "none" / "s.wav").string(),
       "cannot write " + (dir / "none" / "s.wav").string()},
  };
  for (const RefusedRun& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = run_support::run_program(run + c.options);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_TRUE(has(r.output, c.message)) << r.output;
    // Not a single tick was run.
    EXPECT_FALSE(has(r.output, "Bye Bye")) << r.output;
    EXPECT_EQ(fs::file_size(dir / "t.jsonl"), 0u);
  }

  // A missing shots directory whose parent is there is made.
  const RunResult made =
      run_support::run_program(run + "--shots " + (dir / "new").string() + " --shot-at 50");
  EXPECT_EQ(made.status, 0) << made.output;
  EXPECT_TRUE(fs::is_regular_file(dir / "new" / "shot-000050.png"));

  const RunResult help = run_support::run_program("--help");
  EXPECT_TRUE(has(help.output,
                  "--frames N         end the program after N ticks (0, the "
                  "default: no limit)"))
      << help.output;
  fs::remove_all(dir);
}

// A key script or recording that cannot be read is refused before the first
// tick; a directory in its place once read as an empty script and ran.
TEST(RunnerInputs, ScriptThatCannotBeReadIsRefused) {
  const fs::path dir = run_support::run_dir("pyrahop-inputs-unreadable");
  const std::string run = "--dir " + dir.string() + " --frames 100 ";
  // For --verify only the start of the message is checked, not its reason.
  const RefusedRun cases[] = {
      {"key script missing", "--input " + (dir / "none.keys").string(),
       "cannot read key script " + (dir / "none.keys").string() + ": No such file"},
      {"key script a directory", "--input " + dir.string(),
       "cannot read key script " + dir.string() + ": Is a directory"},
      {"recording a directory", "--verify " + dir.string(), "cannot read " + dir.string()},
  };
  for (const RefusedRun& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = run_support::run_program(run + c.options);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_TRUE(has(r.output, c.message)) << r.output;
    EXPECT_FALSE(has(r.output, "Bye Bye")) << r.output;
  }
  fs::remove_all(dir);
}

// Ticks are read only as plain decimal and must fit in 64 bits: "010" is 10, and
// 18446744073709551615 is the largest accepted value. Raw bytes may be written in hex, but a
// leading zero still means decimal, so "052" is 52 and not 42.
TEST(KeyScript, TicksAreDecimalAndMustFit) {
  struct Case {
    const char* line;
    bool good;
    uint64_t tick;
    uint8_t byte;
  };
  const Case cases[] = {
      {"010 press A", true, 10, 0x1E},
      {"18446744073709551615 press A", true, 18446744073709551615ull, 0x1E},
      {"18446744073709551616 press A", false, 0, 0},
      {"99999999999999999999999 press A", false, 0, 0},
      {"0x10 press A", false, 0, 0},
      {"+5 press A", false, 0, 0},
      {"5 0x2A", true, 5, 0x2A},
      {"5 42", true, 5, 42},
      {"5 052", true, 5, 52},
      {"5 0x1000000000000000000002A", false, 0, 0},
      {"5 joy 010 2 1", true, 5, 0},
      {"5 joy 99999999999999999999 2 1", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::istringstream in(std::string(c.line) + "\n");
    platform::Script s;
    std::string error;
    ASSERT_EQ(platform::parse_script(in, s, error), c.good) << error;
    if (!c.good) {
      // A refused line must be named by its number.
      EXPECT_TRUE(has(error, "line 1")) << error;
      continue;
    }
    // Only the joy lines fill joystick; "010" must be read as x = 10.
    if (!s.joystick.empty()) {
      EXPECT_EQ(s.joystick[0].tick, c.tick);
      EXPECT_EQ(s.joystick[0].x, 10);
      continue;
    }
    ASSERT_EQ(s.keys.size(), 1u);
    EXPECT_EQ(s.keys[0].tick, c.tick);
    EXPECT_EQ(s.keys[0].byte, c.byte);
  }
}

}  // namespace
