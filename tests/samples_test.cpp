// The 37 samples the build writes into the run directory: each fits its
// moment in the game, rests at 128 at both ends, never clips, and they all
// fit the store together.

#include "store/samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/store.h"

namespace {

constexpr double kRate = 22222.0;

std::vector<uint8_t> sample_file(const std::string& name) {
  std::ifstream in(std::string(PYRAHOP_RUN_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double seconds(const std::vector<uint8_t>& s) {
  return static_cast<double>(s.size()) / kRate;
}

// Loudness of the loudest 50 ms, in steps from the middle.
double loudest(const std::vector<uint8_t>& s) {
  const size_t window = static_cast<size_t>(0.05 * kRate);
  double best = 0;
  for (size_t i = 0; i + window <= s.size(); i += window / 2) {
    double sum = 0;
    for (size_t j = i; j < i + window; ++j) sum += (s[j] - 128.0) * (s[j] - 128.0);
    best = std::max(best, std::sqrt(sum / static_cast<double>(window)));
  }
  return best;
}

// Zero crossings a second over the sample: a rough pitch.
double crossings_per_second(const std::vector<uint8_t>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 128) != (s[i] < 128);
  return n / seconds(s);
}

TEST(Samples, EachFitsItsMomentAndRestsAtTheMiddle) {
  struct Case {
    const char* name;
    double min_s, max_s;  // length that fits the moment
  };
  const Case cases[] = {
      {"hello.pcm", 0.7, 1.3},    {"pz-jump.pcm", 0.03, 0.2},     {"pzfall.pcm", 1.5, 2.0},
      {"pzdrops.pcm", 0.05, 0.4}, {"spinner.pcm", 2.5, 3.5},      {"endlev.pcm", 2.0, 3.0},
      {"spin-b1.pcm", 0.4, 0.6},  {"spin-b2.pcm", 0.4, 0.6},      {"spin-b3.pcm", 0.4, 0.6},
      {"spin-b4.pcm", 0.4, 0.6},  {"spin-b5.pcm", 0.4, 0.6},      {"spin-b6.pcm", 0.4, 0.6},
      {"spin-b7.pcm", 0.4, 0.6},  {"spin-b8.pcm", 0.4, 0.6},      {"exlife.pcm", 1.2, 1.8},
      {"level1.pcm", 3.0, 5.0},   {"level2.pcm", 3.0, 5.0},       {"level3.pcm", 3.0, 5.0},
      {"level4.pcm", 3.0, 5.0},   {"pz-sw1.pcm", 1.0, 1.5},       {"pz-sw2.pcm", 1.0, 1.5},
      {"pz-sw3.pcm", 1.0, 1.5},   {"pzbalhit.pcm", 0.1, 0.6},     {"snake-ht.pcm", 0.1, 0.6},
      {"sw-hit.pcm", 0.1, 0.6},   {"greenb.pcm", 0.3, 2.0},       {"ball-d2.pcm", 0.05, 0.3},
      {"ball-d1.pcm", 0.05, 0.3}, {"snakeb.pcm", 0.05, 0.3},      {"sn-jump.pcm", 0.05, 0.3},
      {"snfall.pcm", 1.0, 2.5},   {"sns.pcm", 4096 / kRate, 2.0}, {"pz-sw-a.pcm", 0.05, 0.4},
      {"pz-sw-b.pcm", 0.05, 0.4}, {"pz-sw-c.pcm", 0.05, 0.4},     {"pz-sw-d.pcm", 0.05, 0.4},
      {"pz-sw-m.pcm", 0.05, 0.4},
  };
  ASSERT_EQ(std::size(cases), static_cast<size_t>(kSampleCount));
  size_t total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> s = sample_file(c.name);
    ASSERT_FALSE(s.empty());
    total += s.size();
    EXPECT_EQ(s.size() % 2, 0u);  // the store keeps even lengths only
    EXPECT_GE(seconds(s), c.min_s);
    EXPECT_LE(seconds(s), c.max_s);
    EXPECT_EQ(s.front(), 128);
    EXPECT_EQ(s.back(), 128);
    const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
    EXPECT_GT(*lo, 0);
    EXPECT_LT(*hi, 255);
    // Loudness even from one sound to the next, at a third of the swing
    // each in the mix.
    EXPECT_GE(loudest(s), 30.0);
    EXPECT_LE(loudest(s), 60.0);
  }
  EXPECT_LE(total, kStoreSize);
}

TEST(Samples, PitchesTellTheSoundsApart) {
  // The snake's fall whistles lower than the hopper's.
  EXPECT_LT(crossings_per_second(sample_file("snfall.pcm")),
            0.7 * crossings_per_second(sample_file("pzfall.pcm")));
  // The bonus tones rise one by one, and so do the four walker arrivals.
  const std::vector<std::vector<const char*>> scales = {
      {"spin-b1.pcm", "spin-b2.pcm", "spin-b3.pcm", "spin-b4.pcm", "spin-b5.pcm", "spin-b6.pcm",
       "spin-b7.pcm", "spin-b8.pcm"},
      {"pz-sw-a.pcm", "pz-sw-b.pcm", "pz-sw-c.pcm", "pz-sw-d.pcm"}};
  for (const auto& scale : scales) {
    for (size_t i = 1; i < scale.size(); ++i) {
      SCOPED_TRACE(scale[i]);
      EXPECT_GT(crossings_per_second(sample_file(scale[i])),
                1.03 * crossings_per_second(sample_file(scale[i - 1])));
    }
  }
}

TEST(Samples, CreatureLoopJoinsWithoutAClick) {
  // The loop fills whole blocks of the channel and its end meets its start.
  const std::vector<uint8_t> s = sample_file("sns.pcm");
  ASSERT_GE(s.size(), 4096u);
  int biggest_step = 0;
  for (size_t i = 1; i < s.size(); ++i)
    biggest_step = std::max(biggest_step, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), std::max(4, biggest_step / 4));
}

}  // namespace
