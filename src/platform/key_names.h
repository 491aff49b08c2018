// Names of the PC keys as scan code set 1 bytes, for key scripts.
#pragma once

#include <cstdint>
#include <string_view>

struct KeyCode {
  uint8_t code;   // make code 1..127
  bool extended;  // sent behind the 0xE0 prefix
};

// Looks a key up by name (ESC, ENTER, A, F1, UP, PAGEUP, KP5, ...), case
// insensitively. False for an unknown name.
bool key_code_by_name(std::string_view name, KeyCode& out);
