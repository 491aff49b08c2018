// The key script: key bytes and joystick readings, each with the tick the
// game receives it at, as text ("TICK press KEY", "TICK 0xNN", "TICK joy X Y
// FIRE"...). The runner reads it; recordings of the window are written in it.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace platform {

struct ScriptEvent {
  uint64_t tick;
  uint8_t byte;
};

struct JoystickEvent {
  uint64_t tick;
  bool present;
  uint16_t x;
  uint16_t y;
  bool fire;
};

struct Script {
  std::vector<ScriptEvent> keys;
  std::vector<JoystickEvent> joystick;
};

// Parses a key script: "TICK press KEY", "TICK release KEY", "TICK 0xNN",
// "TICK joy X Y FIRE" or "TICK joy none"; '#' starts a comment. On error,
// `error` names the line.
bool parse_script(std::istream& in, Script& out, std::string& error);

}  // namespace platform
