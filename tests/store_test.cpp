// The sample store and the loading of sample files into it.

#include "store/store.h"

#include <numeric>
#include <vector>

#include "sound_fixture.h"

namespace {

// Each byte is i * 13 plus i / 256, kept to eight bits, so neighbouring bytes differ and the
// pattern shifts each 256 bytes; a misplaced or dropped chunk then shows in the comparison.
std::vector<uint8_t> counting(size_t length) {
  std::vector<uint8_t> v(length);
  for (size_t i = 0; i < length; ++i) v[i] = static_cast<uint8_t>(i * 13 + i / 256);
  return v;
}

class StoreTest : public MachineTest {
 protected:
  // The store is set up after the machine fixture and freed before it in TearDown, so each test
  // starts with a fresh store.
  void SetUp() override {
    MachineTest::SetUp();
    store_setup();
  }
  void TearDown() override {
    store_free();
    MachineTest::TearDown();
  }
  std::vector<uint8_t> stored(uint32_t offset, uint16_t count) {
    std::vector<uint8_t> out(count);
    EXPECT_TRUE(store_read(offset, out.data(), count));
    return out;
  }
  ScratchDir dir_{"pyrahop-store"};
};

// Odd sizes lose their last byte, so 1023 keeps 1022 and 2049 keeps 2048, while an empty file
// keeps 0.
TEST_F(StoreTest, FilesAreStoredWholeInEvenLengths) {
  struct Case {
    size_t size;
    uint32_t kept;
  };
  // Sizes around the 1,024-byte chunks, odd and even, and empty.
  const Case cases[] = {{0, 0},       {1, 0},       {2, 2},       {1023, 1022},
                        {1024, 1024}, {1025, 1024}, {2049, 2048}, {5000, 5000}};
  uint32_t offset = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes");
    const std::vector<uint8_t> file = counting(c.size);
    dir_.write("s.pcm", file);
    // Starting at 99 shows that load_sample_file overwrites the length, even with 0.
    uint32_t length = 99;
    ASSERT_TRUE(load_sample_file("s.pcm", offset, length));
    EXPECT_EQ(length, c.kept);
    if (c.kept > 0) {
      const std::vector<uint8_t> back = stored(offset, static_cast<uint16_t>(c.kept));
      EXPECT_TRUE(std::equal(back.begin(), back.end(), file.begin()));
    }
    // Each file is loaded right after the bytes kept from the one before, so 100, then 100, 100,
    // 102, and so on.
    offset += length;
  }
  EXPECT_EQ(machine.console, "");
}

// The 2049 bytes keep 2048 at offsets 0 to 2047, and the next file starts at 2048, so offsets 2046
// to 2049 read 200, 200, 50, 50.
TEST_F(StoreTest, OddByteIsLostAndTheNextSampleFollowsAtOnce) {
  dir_.write("odd.pcm", std::vector<uint8_t>(2049, 200));
  dir_.write("next.pcm", std::vector<uint8_t>(10, 50));
  uint32_t a = 0, b = 0;
  ASSERT_TRUE(load_sample_file("odd.pcm", 0, a));
  ASSERT_TRUE(load_sample_file("next.pcm", a, b));
  EXPECT_EQ(a, 2048u);
  EXPECT_EQ(stored(2046, 4), (std::vector<uint8_t>{200, 200, 50, 50}));
}

TEST_F(StoreTest, FileErrorsPrintTheirMessageAndReleaseTheStore) {
  uint32_t length = 7;
  EXPECT_FALSE(load_sample_file("hello.pcm", 0, length));
  EXPECT_EQ(machine.console,
            "\n\nERROR - Could not open file 'hello.pcm'\n"
            "        Please ensure file is in current directory.\n\n");
  uint8_t two[2] = {};
  // A failed load leaves the store released, so reads fail until store_setup runs again.
  EXPECT_FALSE(store_read(0, two, 2));

  // A file that runs past the end of the store.
  store_setup();
  machine.console.clear();
  dir_.write("big.pcm", counting(3000));
  // 3000 bytes from kStoreSize - 2000 run 1000 bytes past the end.
  EXPECT_FALSE(load_sample_file("big.pcm", kStoreSize - 2000, length));
  EXPECT_EQ(machine.console, "ERROR - Could not move data to extended memory.\n\n");
  EXPECT_FALSE(store_read(0, two, 2));
}

TEST_F(StoreTest, CopiesStayInsideTheStore) {
  const std::vector<uint8_t> data = counting(64);
  EXPECT_TRUE(store_write(data.data(), kStoreSize - 64, 64));
  EXPECT_EQ(stored(kStoreSize - 64, 64), data);
  EXPECT_FALSE(store_write(data.data(), kStoreSize - 62, 64));
  // The offset plus 64 overflows 32 bits, and the write must still fail.
  EXPECT_FALSE(store_write(data.data(), 0xFFFFFFF0u, 64));  // no wrap-around
  std::vector<uint8_t> out(64, 0);
  EXPECT_FALSE(store_read(kStoreSize - 2, out.data(), 64));
  // A failed read fills the buffer with 128.
  EXPECT_EQ(out, std::vector<uint8_t>(64, 128));  // silence, not garbage
}

// Release acts only while store_ready is set, and it clears the flag, after which writes fail.
TEST_F(StoreTest, ReleaseAtExitOnlyWhenTheStoreWasTaken) {
  const uint8_t two[2] = {1, 2};
  store_ready = 0;
  release_store_at_exit();
  EXPECT_TRUE(store_write(two, 0, 2));
  store_ready = 1;
  release_store_at_exit();
  EXPECT_EQ(store_ready, 0);
  EXPECT_FALSE(store_write(two, 0, 2));
}

}  // namespace
