#include "store/store.h"

#include <cstdio>
#include <cstring>

#include "platform/file_places.h"
#include "platform/file_sync.h"
#include "platform/machine.h"
#include "store/samples.h"

int16_t store_ready = 0;

namespace {

uint8_t store[kStoreSize];
bool store_taken = false;  // stands for the old driver handle being non-zero

bool in_store(uint32_t offset, uint16_t count) {
  return store_taken && offset <= kStoreSize && count <= kStoreSize - offset;
}

void print(const char* format, const char* name) {
  char line[400];
  std::snprintf(line, sizeof line, format, name);
  platform::console_write(line);
}

}  // namespace

void store_setup() {
  store_taken = true;
}

void store_free() {
  store_taken = false;
}

void release_store_at_exit() {
  if (store_ready == 1) {
    store_free();
    store_ready = 0;
  }
}

bool store_write(const uint8_t* source, uint32_t offset, uint16_t count) {
  if (!in_store(offset, count)) return false;
  std::memcpy(store + offset, source, count);
  return true;
}

bool store_read(uint32_t offset, uint8_t* destination, uint16_t count) {
  if (!in_store(offset, count)) {
    std::memset(destination, 128, count);
    return false;
  }
  std::memcpy(destination, store + offset, count);
  return true;
}

bool load_sample_file(const char* name, uint32_t offset, uint32_t& stored) {
  stored = 0;
  // Mended: only a regular file; a FIFO or a device would stall the start
  // for good.
  platform::OpenResult result{};
  std::FILE* file = platform::open_regular_file(platform::sample_file(name).c_str(), result);
  if (!file) {
    print("\n\nERROR - Could not open file '%s'\n", name);
    platform::console_write("        Please ensure file is in current directory.\n");
    // An installed game reads its samples elsewhere: name the place looked in.
    if (!platform::sample_dir().empty())
      print("        (looked in %s)\n", platform::sample_dir().c_str());
    platform::console_write("\n");
    store_free();
    return false;
  }
  uint8_t chunk[kLoadChunk];
  for (;;) {
    size_t count = std::fread(chunk, 1, kLoadChunk, file);
    if (count < kLoadChunk) {
      // A read error is not the end of the file: say so rather than keep a
      // sample cut short without a word.
      if (std::ferror(file)) {
        std::fclose(file);
        print("\n\nERROR - Could not read file '%s'\n", name);
        store_free();
        return false;
      }
      count &= ~static_cast<size_t>(1);  // lengths are always even
    }
    if (count == 0) break;
    if (!store_write(chunk, offset, static_cast<uint16_t>(count))) {
      std::fclose(file);
      platform::console_write("ERROR - Could not move data to extended memory.\n\n");
      store_free();
      return false;
    }
    offset += static_cast<uint32_t>(count);
    stored += static_cast<uint32_t>(count);
  }
  std::fclose(file);
  return true;
}

bool load_all_samples() {
  uint32_t offset = 0;
  for (int i = 0; i < kSampleCount; ++i) {
    uint32_t length = 0;
    if (!load_sample_file(sample_file_names[i], offset, length)) return false;
    sample_table[i].start = offset;
    sample_table[i].length = length;
    offset += length;
    const bool spin_file = i >= kSampleSpinB1 && i <= kSampleSpinB8;
    if (!spin_file) platform::console_write(".");
  }
  return true;
}
