// Golden replay: a recorded session must give the same picture and the same
// trace, frame for frame, as when it was recorded. A change that alters play,
// timing or the look of a screen on purpose rewrites the recording with
//   PYRAHOP_UPDATE_GOLDEN=1 ctest -R Golden
// (then look at the change with pyrahop-run --shots before committing it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "run_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(PYRAHOP_SOURCE_DIR) / "tests" / "golden";

// Runs the session in a fresh run directory (samples only, no saved files)
// and returns the two hash lines the runner prints.
std::string replay(const std::string& name, int frames) {
  const fs::path dir = run_support::run_dir("pyrahop-golden-" + name, run_support::Pid::kNone);
  std::string args = "--dir " + dir.string();
  args += " --input " + (kGolden / (name + ".keys")).string();
  args += " --frames " + std::to_string(frames);
  args += " --hash";
  const auto [status, output] = run_support::run_program(args);
  if (status != 0) return "failed: " + output;
  fs::remove_all(dir);
  const size_t at = output.rfind("screen ");
  return at == std::string::npos ? "no hashes: " + output : output.substr(at);
}

TEST(Golden, RecordedSessionReplaysExactly) {
  const std::string got = replay("session", 1800);
  ASSERT_EQ(got.rfind("screen ", 0), 0u) << got;
  const fs::path expected_file = kGolden / "session.hash";
  if (std::getenv("PYRAHOP_UPDATE_GOLDEN")) {
    std::ofstream(expected_file) << got;
    GTEST_SKIP() << "rewrote " << expected_file;
  }
  std::ifstream in(expected_file);
  ASSERT_TRUE(in) << "no recording at " << expected_file;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(got, expected.str())
      << "the session no longer plays as recorded; if the change is meant, rewrite it with "
         "PYRAHOP_UPDATE_GOLDEN=1";
}

}  // namespace
