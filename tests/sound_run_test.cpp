// The whole program on the headless machine greets the player: the greeting
// sample is heard in the runner's WAV output, mixed as channel A alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundRun, GreetingIsHeardAtStartUp) {
  const std::string stem = (std::filesystem::temp_directory_path() /
                            ("pyrahop-hello-" + std::to_string(::getpid()))).string();
  const std::string wav = stem + ".wav";
  const std::string trace = stem + ".jsonl";
  const std::string command = std::string(PYRAHOP_RUN_EXE) + " --dir " + PYRAHOP_RUN_DIR +
                              " --frames 120 --wav " + wav + " --trace " + trace + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const std::vector<uint8_t> hello = read_file(std::string(PYRAHOP_RUN_DIR) + "/hello.pcm");
  std::vector<uint8_t> out = read_file(wav);
  ASSERT_GT(hello.size(), 4096u);
  ASSERT_GT(out.size(), 44u);
  out.erase(out.begin(), out.begin() + 44);  // the WAV header
  std::vector<uint8_t> heard(hello.size());
  for (size_t i = 0; i < hello.size(); ++i) heard[i] = static_cast<uint8_t>(128 - (hello[i] - 128) / 3);

  const auto at = std::search(out.begin(), out.end(), heard.begin(), heard.end());
  ASSERT_NE(at, out.end()) << "the greeting is not in the output";
  const size_t start = static_cast<size_t>(at - out.begin());
  EXPECT_EQ(start % 256, 0u);  // it starts with an interrupt's block
  // Before it only the start-up's resting level; after it silence.
  for (size_t i = 0; i < start; ++i) ASSERT_TRUE(out[i] == 127 || out[i] == 128) << i;
  for (size_t i = start + heard.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 128) << i;

  // The trace shows channel A playing and then idle.
  const std::vector<uint8_t> trace_bytes = read_file(trace);
  const std::string lines(trace_bytes.begin(), trace_bytes.end());
  EXPECT_NE(lines.find("\"sound\":{\"a\":{\"active\":1,\"solo\":0,\"lock\":0}"), std::string::npos);
  EXPECT_NE(lines.find("\"sound\":{\"a\":{\"active\":0,\"solo\":0,\"lock\":0}"), std::string::npos);
  std::filesystem::remove(wav);
  std::filesystem::remove(trace);
}

TEST(SoundRun, MissingSampleEndsTheProgramBeforeTheGameStarts) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("pyrahop-missing-sample-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const auto& f : std::filesystem::directory_iterator(PYRAHOP_RUN_DIR)) {
    if (f.path().extension() == ".pcm" && f.path().filename() != "greenb.pcm") {
      std::filesystem::create_symlink(f.path(), dir / f.path().filename());
    }
  }
  const std::string out = (dir / "out.txt").string();
  const std::string command = std::string(PYRAHOP_RUN_EXE) + " --dir " + dir.string() +
                              " --frames 100 > " + out;
  EXPECT_EQ(std::system(command.c_str()), 0);  // exit status 0
  const std::vector<uint8_t> bytes = read_file(out);
  const std::string text(bytes.begin(), bytes.end());
  const std::string message =
      "\n\nERROR - Could not open file 'greenb.pcm'\n"
      "        Please ensure file is in current directory.\n\n";
  ASSERT_GE(text.size(), message.size());
  EXPECT_EQ(text.substr(text.size() - message.size()), message);  // nothing after it
  std::filesystem::remove_all(dir);
}

}  // namespace
