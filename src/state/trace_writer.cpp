/*
 * Builds JSON text by appending to a caller-owned string. Keys and values go through write_key,
 * whose separator puts a comma before every item but the first in a container; begin_ calls set
 * first_ so the first member gets none, and end_ calls clear it so the next sibling does.
 */
#include "state/trace_writer.h"

#include <cstdio>

void TraceWriter::separator() {
  if (!first_) out_ += ',';
  first_ = false;
}

void TraceWriter::write_key(const char* key) {
  separator();
  if (key) {
    out_ += '"';
    out_ += key;
    out_ += "\":";
  }
}

void TraceWriter::begin_object(const char* key) {
  write_key(key);
  out_ += '{';
  first_ = true;
}

void TraceWriter::end_object() {
  out_ += '}';
  first_ = false;
}

void TraceWriter::begin_array(const char* key) {
  write_key(key);
  out_ += '[';
  first_ = true;
}

void TraceWriter::end_array() {
  out_ += ']';
  first_ = false;
}

void TraceWriter::field(const char* key, int64_t value) {
  write_key(key);
  out_ += std::to_string(value);
}

void TraceWriter::field(const char* key, const char* text) {
  int n = 0;
  while (text[n]) ++n;
  field(key, text, n);
}

void TraceWriter::field(const char* key, const char* text, int length) {
  write_key(key);
  out_ += '"';
  for (int i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += static_cast<char>(c);
    } else if (c < 32 || c > 126) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out_ += esc;
    } else {
      out_ += static_cast<char>(c);
    }
  }
  out_ += '"';
}

void TraceWriter::element(int64_t value) {
  separator();
  out_ += std::to_string(value);
}
