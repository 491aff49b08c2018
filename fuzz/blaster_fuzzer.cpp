// The BLASTER variable: any text. Only its first 127 characters count, its
// case does not, and settings written in the usual form read back as written
// whatever follows them.
#include <cctype>
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "sound/sound_card.h"

namespace {

struct Settings {
  uint16_t port = 0;
  int16_t irq = 0;
  int16_t dma = 0;
  bool operator==(const Settings&) const = default;
};

Settings parse(const std::string& value) {
  Settings s;
  parse_blaster_value(value.c_str(), s.port, s.irq, s.dma);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The environment holds no zero bytes: the value ends at the first.
  std::string value(reinterpret_cast<const char*>(data), size);
  value = value.substr(0, value.find('\0'));

  const Settings s = parse(value);
  FUZZ_CHECK(s == parse(value.substr(0, kBlasterCopy - 1)), "only the first 127 characters count");
  std::string lower = value;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  FUZZ_CHECK(s == parse(lower), "the case of the letters does not matter");
  // Settings written first, in the usual form, then the fuzzed text: the
  // first occurrence of each letter counts, so the tail changes nothing.
  if (size >= 4) {
    Settings want;
    want.port = static_cast<uint16_t>(data[0] | (data[1] << 8));
    want.irq = static_cast<int16_t>(data[2] % 16);
    want.dma = static_cast<int16_t>(data[3] % 4);
    char head[32];
    std::snprintf(head, sizeof head, "I%d D%d A%X ", want.irq, want.dma, want.port);
    std::string tail(reinterpret_cast<const char*>(data + 4), size - 4);
    tail = tail.substr(0, tail.find('\0'));
    FUZZ_CHECK(parse(head + tail) == want, "settings written first read back");
  }
  return 0;
}
