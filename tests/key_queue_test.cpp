// Key bytes from a real keyboard reach the game a tick at a time, and a
// quick tap is seen held for at least one tick.
#include "platform/key_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"

namespace {

std::vector<int> delivered;
void record(uint8_t byte) {
  delivered.push_back(byte);
}

std::vector<int> tick(platform::KeyByteQueue& q) {
  delivered.clear();
  q.deliver_tick();
  return delivered;
}

TEST(KeyByteQueue, AQuickTapIsHeldForATick) {
  platform::set_key_handler(record);
  struct Case {
    const char* what;
    std::vector<int> typed;  // all within one tick
    std::vector<std::vector<int>> ticks;
  };
  const Case cases[] = {
      {"press only", {0x3B}, {{0x3B}, {}}},
      {"tap", {0x3B, 0xBB}, {{0x3B}, {0xBB}, {}}},
      {"extended tap", {0xE0, 0x48, 0xE0, 0xC8}, {{0xE0, 0x48}, {0xE0, 0xC8}, {}}},
      {"release of a key held before goes at once", {0xBB, 0x1E}, {{0xBB, 0x1E}}},
      {"two taps", {0x1E, 0x9E, 0x2C, 0xAC}, {{0x1E}, {0x9E, 0x2C}, {0xAC}, {}}},
      {"repeats of a held key", {0x32, 0x32, 0x32}, {{0x32, 0x32, 0x32}}},
      {"a tap behind a lone prefix waits", {0xE0}, {{}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    platform::KeyByteQueue q;
    for (int b : k.typed) q.push(static_cast<uint8_t>(b));
    for (const auto& want : k.ticks) EXPECT_EQ(tick(q), want);
  }
  platform::set_key_handler(nullptr);
}

TEST(KeyByteQueue, AFullQueueDropsNewBytes) {
  platform::set_key_handler(record);
  platform::KeyByteQueue q;
  for (int i = 0; i < 600; ++i) q.push(0x1E);
  EXPECT_EQ(q.size(), 512u);
  EXPECT_EQ(tick(q).size(), 512u);
  EXPECT_EQ(q.size(), 0u);
  platform::set_key_handler(nullptr);
}

}  // namespace
