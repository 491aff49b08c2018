// The writer of the runner's trace: one JSON object a tick. Each subsystem
// writes its own fields through a function of its own (trace_play,
// trace_sound, ...); the program assembles the line (program/trace_line.h).
#pragma once

#include <cstdint>
#include <string>

class TraceWriter {
 public:
  explicit TraceWriter(std::string& out) : out_(out) {}
  void begin_object(const char* key = nullptr);
  void end_object();
  void begin_array(const char* key);
  void end_array();
  void field(const char* key, int64_t value);
  void field(const char* key, const char* text);
  // Fixed-length text (a board map, a name): bytes outside printable ASCII
  // are escaped.
  void field(const char* key, const char* text, int length);
  void element(int64_t value);

 private:
  void separator();
  void write_key(const char* key);
  std::string& out_;
  bool first_ = true;
};
