// The runner's key script: any text. What parses is a script whose events
// come in tick order, and printed in the script's own syntax it parses back
// to the very same events (so a script means one thing only).
#include <cstdio>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "platform/headless/headless_backend.h"

namespace {

// Prints every key event, then every joystick event, one per line in the script's syntax. Keys and
// joystick events live in separate lists, so grouping them this way keeps each list's order.
std::string print_script(const platform::Script& script) {
  std::ostringstream out;
  for (const auto& k : script.keys) {
    char byte[8];
    // A byte of 10 prints as 0x0A.
    std::snprintf(byte, sizeof byte, "0x%02X", k.byte);
    out << k.tick << ' ' << byte << '\n';
  }
  for (const auto& j : script.joystick) {
    out << j.tick << " joy ";
    if (j.present) {
      out << j.x << ' ' << j.y << ' ' << (j.fire ? 1 : 0) << '\n';
    } else {
      out << "none\n";
    }
  }
  return out.str();
}

// Coordinates are compared only for a present stick, as the printed none line has no coordinates.
bool same_events(const platform::Script& a, const platform::Script& b) {
  if (a.keys.size() != b.keys.size() || a.joystick.size() != b.joystick.size()) return false;
  for (size_t i = 0; i < a.keys.size(); ++i) {
    if (a.keys[i].tick != b.keys[i].tick || a.keys[i].byte != b.keys[i].byte) return false;
  }
  for (size_t i = 0; i < a.joystick.size(); ++i) {
    const auto& x = a.joystick[i];
    const auto& y = b.joystick[i];
    if (x.tick != y.tick || x.present != y.present || x.fire != y.fire ||
        (x.present && (x.x != y.x || x.y != y.y))) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  platform::Script script;
  std::string error;
  // A refused script only has to leave a message in error.
  if (!platform::parse_script(in, script, error)) {
    FUZZ_CHECK(!error.empty(), "a refused script says why");
    return 0;
  }
  // Equal ticks pass: events need only be non-decreasing.
  for (size_t i = 1; i < script.keys.size(); ++i) {
    FUZZ_CHECK(script.keys[i - 1].tick <= script.keys[i].tick, "key events come in tick order");
  }
  for (size_t i = 1; i < script.joystick.size(); ++i) {
    FUZZ_CHECK(script.joystick[i - 1].tick <= script.joystick[i].tick,
               "joystick events come in tick order");
  }

  // The round trip: print, parse again into a fresh Script, then compare each list entry by entry.
  const std::string printed = print_script(script);
  std::istringstream again(printed);
  platform::Script reparsed;
  FUZZ_CHECK(platform::parse_script(again, reparsed, error), "a printed script parses");
  FUZZ_CHECK(same_events(script, reparsed), "a printed script parses to the same events");
  return 0;
}
