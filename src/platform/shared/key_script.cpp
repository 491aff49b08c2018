/*
 * Turns the text of a key script into two lists sorted by tick: key bytes and joystick readings.
 * Each line is cut at '#', split into words and checked one word at a time. The first bad line
 * stops parsing with a message that gives its number and text. Events are appended in file order
 * and stable-sorted only at the end, so the lines need not come in tick order.
 */
#include "platform/shared/key_script.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <sstream>
#include <system_error>

#include "platform/key_names.h"

namespace platform {

namespace {

// Digits only, decimal, and nothing that does not fit: "010" is ten, and a
// tick past 2^64 - 1 is refused rather than taken as the largest.
bool parse_decimal(const std::string& text, uint64_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  // from_chars reports result_out_of_range past 2^64 - 1 and takes no sign. A stop short of the
  // end means trailing characters: "12a" stops at 'a' and is refused.
  const auto [stop, error] = std::from_chars(text.data(), end, out, 10);
  return error == std::errc() && stop == end;
}

// A byte as 0xNN (hex) or in decimal.
bool parse_byte(const std::string& text, uint64_t& out) {
  // The prefix needs a digit after it: "0x" alone falls to decimal, where the 'x' makes it fail.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const char* end = text.data() + text.size();
    // "0x1FF" parses as 511, which the caller then refuses as over 255.
    const auto [stop, error] = std::from_chars(text.data() + 2, end, out, 16);
    return error == std::errc() && stop == end;
  }
  return parse_decimal(text, out);
}

}  // namespace

bool parse_script(std::istream& in, Script& out, std::string& error) {
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    // A comment may follow an event on the same line.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string tick_text, what;
    // A skipped line still counts in line_no, so error messages give the file's own line numbers.
    if (!(words >> tick_text)) continue;  // blank or comment
    // Events from earlier lines stay in `out` when parsing stops here.
    auto bad = [&](const std::string& why) {
      error = "line " + std::to_string(line_no) + ": " + why + ": " + line;
      return false;
    };
    uint64_t tick = 0;
    if (!parse_decimal(tick_text, tick)) return bad("expected a tick number");
    if (!(words >> what)) return bad("expected press, release, joy or a byte");
    std::string rest;
    if (what == "press" || what == "release") {
      std::string name;
      if (!(words >> name)) return bad("expected a key name");
      KeyCode key{};
      if (!key_code_by_name(name, key)) return bad("unknown key '" + name + "'");
      if (words >> rest) return bad("unexpected '" + rest + "'");
      // An extended key becomes two bytes at the same tick: 0xE0 first, then the code.
      if (key.extended) out.keys.push_back({tick, 0xE0});
      // A release sets the top bit: code 0x1E released becomes 0x9E.
      out.keys.push_back({tick, static_cast<uint8_t>(key.code | (what == "release" ? 0x80 : 0))});
    } else if (what == "joy") {
      std::string a;
      if (!(words >> a)) return bad("expected joystick X Y FIRE or none");
      if (a == "none") {
        out.joystick.push_back({tick, false, 0, 0, false});
      } else {
        std::string b, c;
        uint64_t x = 0, y = 0, fire = 0;
        // All three words must be present and decimal before their ranges are checked.
        if (!(words >> b >> c) || !parse_decimal(a, x) || !parse_decimal(b, y) ||
            !parse_decimal(c, fire) || x > 65535 || y > 65535 || fire > 1) {
          return bad("expected joystick X Y FIRE (counts 0..65535, fire 0 or 1)");
        }
        out.joystick.push_back(
            {tick, true, static_cast<uint16_t>(x), static_cast<uint16_t>(y), fire == 1});
      }
      if (words >> rest) return bad("unexpected '" + rest + "'");
    } else {
      // Any other second word is a raw byte, such as "0x1C" or "28", and is pushed unchanged.
      uint64_t byte = 0;
      if (!parse_byte(what, byte) || byte > 255) return bad("expected a byte 0x00..0xFF");
      if (words >> rest) return bad("unexpected '" + rest + "'");
      out.keys.push_back({tick, static_cast<uint8_t>(byte)});
    }
  }
  // Events keep their order within a tick.
  std::stable_sort(out.keys.begin(), out.keys.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.tick < b.tick; });
  std::stable_sort(out.joystick.begin(), out.joystick.end(),
                   [](const JoystickEvent& a, const JoystickEvent& b) { return a.tick < b.tick; });
  return true;
}

}  // namespace platform
