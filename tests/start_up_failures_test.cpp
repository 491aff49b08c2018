// What the program does with bad files at start-up: a sample it cannot load
// ends it with its message and a failure status; something that is no file
// in the place of a sample, pzhigh.dat or pzkeys.dat never stalls it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_support.h"

namespace {

using run_support::RunResult;

// A run that would hang ends after 30 seconds with status 124.
RunResult run_in(const std::filesystem::path& dir, const std::string& options) {
  std::string command = "timeout 30 ";
  command += PYRAHOP_RUN_EXE;
  command += " --dir " + dir.string() + " " + options + " 2>&1";
  return run_support::run_shell(command);
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(StartUpFailure, SampleThatCannotBeLoadedEndsTheProgramWithStatus1) {
  const std::string open_message =
      "\n\nERROR - Could not open file 'greenb.pcm'\n"
      "        Please ensure file is in current directory.\n\n";
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& sample);
    std::string message;
  };
  const Case cases[] = {
      {"missing", [](const std::filesystem::path&) {}, open_message},
      {"a directory",
       [](const std::filesystem::path& sample) { std::filesystem::create_directory(sample); },
       open_message},
      {"a FIFO", [](const std::filesystem::path& sample) { ::mkfifo(sample.c_str(), 0644); },
       open_message},
      {"too big for the store",
       [](const std::filesystem::path& sample) {
         std::ofstream out(sample, std::ios::binary);
         out << std::string(1300 * 1024, '\x80');
       },
       "ERROR - Could not move data to extended memory.\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto dir = run_support::scratch_dir("pyrahop-start-failure");
    c.make(dir / "greenb.pcm");
    run_support::link_samples(dir, {"greenb.pcm"});
    const RunResult run = run_in(dir, "--frames 10");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(has(run.output, c.message)) << run.output;
    // Nothing of the game was started, so there is nothing to shut down.
    EXPECT_FALSE(has(run.output, "Bye Bye")) << run.output;
    std::filesystem::remove_all(dir);
  }
}

TEST(StartUpFailure, NoFileInPlaceOfASavedFileIsRefusedWithoutWaiting) {
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"pzhigh.dat", "ERROR - Failed to open file for high score table !"},
      {"pzkeys.dat", "ERROR - pzkeys.dat is not a file: default keys used.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = run_support::run_dir("pyrahop-start-fifo");
    ASSERT_EQ(::mkfifo((dir / c.name).c_str(), 0644), 0);
    const RunResult run = run_in(dir, "--frames 30");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(has(run.output, c.message)) << run.output;
    EXPECT_TRUE(has(run.output, "Bye Bye...")) << run.output;
    // Still the FIFO: nothing was written in its place.
    EXPECT_TRUE(std::filesystem::is_fifo(dir / c.name));
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
