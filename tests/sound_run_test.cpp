// The whole program on the headless machine, heard through the runner's WAV
// output: the greeting at start-up, and the sounds of a round at their
// moments.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "run_support.h"

namespace {

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundRun, GreetingIsHeardAtStartUp) {
  const std::string stem = run_support::scratch_path("pyrahop-hello").string();
  const std::string wav = stem + ".wav";
  const std::string trace = stem + ".jsonl";
  // 100 frames: the greeting and the silence after it, before the
  // instruction screen's first hop sound at frame 108.
  const run_support::RunResult run = run_support::run_program(
      "--dir " + std::string(PYRAHOP_RUN_DIR) + " --frames 100 --wav " + wav + " --trace " + trace);
  ASSERT_EQ(run.status, 0);

  const std::vector<uint8_t> hello = read_file(std::string(PYRAHOP_RUN_DIR) + "/hello.pcm");
  std::vector<uint8_t> out = read_file(wav);
  ASSERT_GT(hello.size(), 4096u);
  ASSERT_GT(out.size(), 44u);
  out.erase(out.begin(), out.begin() + 44);  // the WAV header
  std::vector<uint8_t> heard(hello.size());
  for (size_t i = 0; i < hello.size(); ++i)
    heard[i] = static_cast<uint8_t>(128 - (hello[i] - 128) / 3);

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

// What one channel alone makes of a sample: a third of its swing, inverted,
// the division truncating toward zero.
std::vector<uint8_t> heard_alone(const std::vector<uint8_t>& sample) {
  std::vector<uint8_t> out(sample.size());
  for (size_t i = 0; i < sample.size(); ++i)
    out[i] = static_cast<uint8_t>(128 - (sample[i] - 128) / 3);
  return out;
}

TEST(SoundRun, RoundWithADiskRideAndAContactIsHeardAtItsMoments) {
  const auto dir = run_support::scratch_dir("pyrahop-round-sound");
  run_support::link_samples(dir, {"level1.pcm"});
  // A short level tune, so the round starts at the same frame whatever the
  // tune's length; the round's own sounds are the real ones.
  std::ofstream(dir / "level1.pcm", std::ios::binary) << std::string(256, '\x80');
  // One-player game; four hops down-left to row 5, up-left onto its disk,
  // the ride to the top, then down-right under a dropping red ball.
  std::ofstream(dir / "keys.txt")
      << "20 press ENTER\n22 release ENTER\n100 press F1\n102 release F1\n"
         "600 press Z\n602 release Z\n640 press Z\n642 release Z\n"
         "680 press Z\n682 release Z\n720 press Z\n722 release Z\n"
         "772 press A\n774 release A\n1004 press M\n1006 release M\n";
  const std::string wav = (dir / "out.wav").string();
  const std::string trace_path = (dir / "trace.jsonl").string();
  // The key script is named relative to the run directory, where the program starts.
  const run_support::RunResult run =
      run_support::run_program("--dir " + dir.string() + " --input keys.txt --frames 1150 --wav " +
                                   wav + " --trace " + trace_path,
                               dir);
  ASSERT_EQ(run.status, 0);

  const std::vector<std::string> trace = run_support::read_trace(trace_path);
  ASSERT_EQ(trace.size(), 1150u);
  std::vector<uint8_t> out = read_file(wav);
  ASSERT_GT(out.size(), 44u);
  out.erase(out.begin(), out.begin() + 44);

  // The value of a traced variable, or -1000.
  auto traced = [&](size_t t, std::initializer_list<std::string_view> path) {
    return run_support::trace_field(trace[t], path, -1000);
  };
  auto a_active = [&](size_t t) { return traced(t, {"sound", "a", "active"}); };
  auto b_active = [&](size_t t) { return traced(t, {"sound", "b", "active"}); };
  // The first tick from `from` on at which `what` holds.
  auto first = [&](size_t from, auto what) {
    for (size_t t = from; t < trace.size(); ++t) {
      if (what(t)) return t;
    }
    return trace.size();
  };
  const size_t hop = first(590, [&](size_t t) { return a_active(t) == 1; });
  const size_t ride = first(hop, [&](size_t t) { return traced(t, {"ride_state"}) == 2; });
  const size_t drop = first(ride, [&](size_t t) { return traced(t, {"hopper_state"}) == 7; });
  const size_t landing = first(drop, [&](size_t t) { return traced(t, {"hopper_state"}) == 1; });
  // A ball's landing while channel A is idle, so it is heard alone.
  const size_t bounce = first(landing, [&](size_t t) {
    return t > 0 && b_active(t) == 1 && b_active(t - 1) == 0 && a_active(t) == 0;
  });
  const size_t contact =
      first(landing, [&](size_t t) { return traced(t, {"round_outcome"}) == 2; });
  const size_t curse =
      first(contact, [&](size_t t) { return a_active(t) == 1 && a_active(t - 1) == 0; });
  ASSERT_LT(curse, trace.size()) << "the round no longer has its ride and its contact";
  ASSERT_LT(bounce, contact);

  const std::string run_dir = PYRAHOP_RUN_DIR;
  struct Moment {
    const char* what;
    size_t tick;
    const char* sample;
    size_t from, length;  // the part of the sample heard with no other channel
  };
  const Moment moments[] = {
      {"hop", hop, "pz-jump.pcm", 0, 2048},
      {"spinner", ride, "spinner.pcm", 0, 4096},
      {"drop", drop, "pzdrops.pcm", 0, 256},
      {"landing on the top cube", landing, "pz-jump.pcm", 0, 2048},
      {"ball landing", bounce, "ball-d2.pcm", 0, 2048},
      // The hop's own landing sound still plays under the crash's start.
      {"contact", contact, "pzbalhit.pcm", 2048, 2048},
      {"curse", curse, "pz-sw1.pcm", 0, 4096},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    const std::vector<uint8_t> h = heard_alone(read_file(run_dir + "/" + m.sample));
    ASSERT_GE(h.size(), m.from + m.length);
    // Where the frame clock had the output when the sound was asked for.
    const size_t expected = m.tick * 22222 / 60 + m.from;
    const auto part = h.begin() + static_cast<std::ptrdiff_t>(m.from);
    const auto lo = out.begin() + static_cast<std::ptrdiff_t>(expected - 2048);
    const auto hi =
        out.begin() + static_cast<std::ptrdiff_t>(std::min(out.size(), expected + 2048 + m.length));
    EXPECT_NE(std::search(lo, hi, part, part + static_cast<std::ptrdiff_t>(m.length)), hi)
        << "not heard within 2,048 samples of tick " << m.tick;
  }
  std::filesystem::remove_all(dir);
}

TEST(SoundRun, MissingSampleEndsTheProgramBeforeTheGameStarts) {
  const auto dir = run_support::scratch_dir("pyrahop-missing-sample");
  run_support::link_samples(dir, {"greenb.pcm"});
  const run_support::RunResult run =
      run_support::run_program("--dir " + dir.string() + " --frames 100");
  EXPECT_EQ(run.status, 1);  // a failure
  const std::string& text = run.output;
  const std::string message =
      "\n\nERROR - Could not open file 'greenb.pcm'\n"
      "        Please ensure file is in current directory.\n\n";
  ASSERT_GE(text.size(), message.size());
  EXPECT_EQ(text.substr(text.size() - message.size()), message);  // nothing after it
  std::filesystem::remove_all(dir);
}

}  // namespace
