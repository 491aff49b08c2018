// The two fingerprints by which two machines are shown to have played the
// same: one of the trace, line by line, and one of the final picture with
// its colours. The runner prints them; the web edition's test hook reads
// them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/byte_hash.h"

class TraceHash {
 public:
  // Adds the trace line of `tick` (with its newline) and returns that line.
  const std::string& add_tick(uint64_t tick);
  uint64_t value() const { return hash_; }

 private:
  std::string line_;
  uint64_t hash_ = platform::kByteHashSeed;
};

// The picture as shown: the 240 x 240 bytes of video memory, then the DAC.
uint64_t screen_hash();
