// One JSON object a tick of the game variables, for the headless runner's
// --trace. Each subsystem adds its own fields through a function of its own,
// called from append_trace_line.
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

// Appends one line (no trailing newline) with the tick and the game state.
void append_trace_line(std::string& out, uint64_t tick);
