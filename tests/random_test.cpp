#include "play/random.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// seed_random(2145): the first congruential step is
// 2145 x 22695477 + 1 = 48,681,798,166 = 11 x 2^32 + 1,437,157,910, whose bits
// 16..30 give 21929 (0x55A9), the start of word 0 before the bit-15 pass.
// The draws below come from a separate model of the same steps, checked by
// hand for the first two: draw 1 = word 0 XOR word 103, draw 2 = word 1 XOR 104.
constexpr uint16_t kFirstDraws[16] = {0x2158, 0x85DB, 0xFECE, 0x12FF, 0x1BDD, 0xB8A8,
                                      0x7593, 0x83FA, 0x5820, 0x9F12, 0xED04, 0xA351,
                                      0xDC9F, 0x0261, 0x8EE4, 0xC02F};

TEST(Random, FirstDrawsAfterSeed2145) {
  seed_random(2145);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(draw_random(), kFirstDraws[i]) << "draw " << i + 1;
}

TEST(Random, SeedingFixesTheIndependentWords) {
  seed_random(2145);
  EXPECT_EQ(random_index, 0);
  EXPECT_EQ(random_table[3], 0xE8CB);   // k = 0: bit 15 set
  EXPECT_EQ(random_table[14], 0x7FF7);  // k = 1: bit 15 clear, bit 14 set
  for (int k = 0; k < 16; ++k) {
    const uint16_t w = random_table[3 + 11 * k];
    EXPECT_EQ(w & (0x8000u >> k), 0x8000u >> k) << "word " << 3 + 11 * k;
    EXPECT_EQ(w & ~(0xFFFFu >> k) & 0xFFFF, 0u) << "word " << 3 + 11 * k;
  }
}

TEST(Random, TapWrapsAtIndex147AndIndexWrapsAt250) {
  seed_random(2145);
  // Replay the taps on a copy: below 147 the partner is 103 ahead, from 147
  // on it is 147 behind (words already changed in this pass).
  auto model = random_table;
  for (int n = 0; n < 253; ++n) {
    const int i = n % kRandomWords;
    const int j = i < 147 ? i + 103 : i - 147;
    model[i] ^= model[j];
    ASSERT_EQ(draw_random(), model[i]) << "draw at index " << i;
    if (n == kRandomWords - 1) {
      EXPECT_EQ(random_index, 0);
    }
  }
  EXPECT_EQ(random_index, 3);
}

TEST(Random, SameSeedSameSequenceOtherSeedOther) {
  uint16_t a[300], b[300];
  seed_random(2145);
  for (auto& v : a) v = draw_random();
  seed_random(2145);
  for (auto& v : b) v = draw_random();
  EXPECT_TRUE(std::equal(a, a + 300, b));
  seed_random(2146);
  int same = 0;
  for (auto v : a) same += draw_random() == v;
  EXPECT_LT(same, 10);
}

TEST(Random, ProgramStartTableIsBusyAndRestorable) {
  reset_random();
  const uint16_t first = draw_random();
  const uint16_t second = draw_random();
  reset_random();
  EXPECT_EQ(draw_random(), first);
  EXPECT_EQ(draw_random(), second);
  int ones = 0;
  for (int i = 0; i < 1000; ++i) ones += draw_random() & 1;
  EXPECT_GT(ones, 400);
  EXPECT_LT(ones, 600);
}

}  // namespace
