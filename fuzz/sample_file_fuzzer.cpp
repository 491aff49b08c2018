// A sample file: any bytes, any length, loaded anywhere in the store,
// including where it does not fit. What fits is stored byte for byte, even
// in length (an odd last byte is dropped); what does not fit is refused and
// nothing outside the store is touched.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "store/store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first two bytes place the file: near the start, or so many bytes
  // before the end of the store.
  const uint16_t place = static_cast<uint16_t>(data[0] | (data[1] << 8));
  const uint32_t offset = (place & 0x8000) ? kStoreSize - (place & 0x7FFF) : place;
  const uint8_t* body = data + 2;
  const size_t length = size - 2;

  const std::string path = fuzz::scratch_dir() + "/sample.pcm";
  fuzz::write_file(path, body, length);

  store_setup();
  uint32_t stored = 0xFFFFFFFF;
  const bool loaded = load_sample_file(path.c_str(), offset, stored);
  const size_t even = length & ~static_cast<size_t>(1);
  const bool fits = offset + even <= kStoreSize;
  FUZZ_CHECK(loaded == fits, "a file loads exactly when it fits in the store");
  if (loaded) {
    FUZZ_CHECK(stored == even, "the stored length is the file's, made even");
    std::vector<uint8_t> back(even);
    for (size_t done = 0; done < even;) {
      const auto count = static_cast<uint16_t>(std::min<size_t>(even - done, kLoadChunk));
      FUZZ_CHECK(store_read(offset + static_cast<uint32_t>(done), back.data() + done, count),
                 "the stored bytes can be read back");
      done += count;
    }
    FUZZ_CHECK(even == 0 || std::memcmp(back.data(), body, even) == 0,
               "the store holds the file's bytes");
  } else {
    uint8_t probe[2];
    FUZZ_CHECK(!store_read(0, probe, sizeof probe), "a failed load gives the store back");
  }
  store_free();
  return 0;
}
