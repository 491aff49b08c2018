/*
 * Computes the two run fingerprints: a chained hash of the trace lines and one of the picture.
 */
#include "program/run_hashes.h"

#include "platform/machine.h"
#include "program/trace_line.h"

const std::string& TraceHash::add_tick(uint64_t tick) {
  line_.clear();
  append_trace_line(line_, tick);
  line_ += '\n';
  // Chaining from the previous hash makes the order of the lines matter.
  hash_ = platform::hash_bytes(line_.data(), line_.size(), hash_);
  return line_;
}

uint64_t screen_hash() {
  const platform::Display& d = platform::display();
  const uint64_t video = platform::hash_bytes(d.video, platform::kScreenBytes);
  return platform::hash_bytes(d.dac, sizeof d.dac, video);
}
