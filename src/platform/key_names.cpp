/*
 * Maps a key name to its set 1 make code and whether it is sent behind the 0xE0 prefix, by a
 * case-insensitive linear search of one table. Several names can share a row's code (MINUS and -),
 * and the cursor keys reuse the keypad codes, told apart only by the extended flag.
 */
#include "platform/key_names.h"

#include <cctype>

namespace {

// One table row; the code is the make byte, without the release bit.
struct NamedKey {
  const char* name;
  uint8_t code;
  bool extended;
};

// Plain rows come before the extended ones that share their codes. For example, KP8 and UP are
// both 72 and differ only in the flag.
constexpr NamedKey kKeys[] = {
    {"ESC", 1, false},
    {"1", 2, false},
    {"2", 3, false},
    {"3", 4, false},
    {"4", 5, false},
    {"5", 6, false},
    {"6", 7, false},
    {"7", 8, false},
    {"8", 9, false},
    {"9", 10, false},
    {"0", 11, false},
    {"-", 12, false},
    {"MINUS", 12, false},
    {"=", 13, false},
    {"EQUALS", 13, false},
    {"DEL", 14, false},
    {"BACKSPACE", 14, false},
    {"TAB", 15, false},
    {"Q", 16, false},
    {"W", 17, false},
    {"E", 18, false},
    {"R", 19, false},
    {"T", 20, false},
    {"Y", 21, false},
    {"U", 22, false},
    {"I", 23, false},
    {"O", 24, false},
    {"P", 25, false},
    {"[", 26, false},
    {"]", 27, false},
    {"ENTER", 28, false},
    {"CTRL", 29, false},
    {"A", 30, false},
    {"S", 31, false},
    {"D", 32, false},
    {"F", 33, false},
    {"G", 34, false},
    {"H", 35, false},
    {"J", 36, false},
    {"K", 37, false},
    {"L", 38, false},
    {";", 39, false},
    {"'", 40, false},
    {"`", 41, false},
    {"LSHIFT", 42, false},
    {"\\", 43, false},
    {"Z", 44, false},
    {"X", 45, false},
    {"C", 46, false},
    {"V", 47, false},
    {"B", 48, false},
    {"N", 49, false},
    {"M", 50, false},
    {",", 51, false},
    {".", 52, false},
    {"/", 53, false},
    {"RSHIFT", 54, false},
    {"*", 55, false},
    {"ALT", 56, false},
    {"SPACE", 57, false},
    {"CAPSLOCK", 58, false},
    {"F1", 59, false},
    {"F2", 60, false},
    {"F3", 61, false},
    {"F4", 62, false},
    {"F5", 63, false},
    {"F6", 64, false},
    {"F7", 65, false},
    {"F8", 66, false},
    {"F9", 67, false},
    {"F10", 68, false},
    {"NUMLOCK", 69, false},
    {"SCROLLLOCK", 70, false},
    {"KP7", 71, false},
    {"KP8", 72, false},
    {"KP9", 73, false},
    {"KP-", 74, false},
    {"KP4", 75, false},
    {"KP5", 76, false},
    {"KP6", 77, false},
    {"+", 78, false},
    {"KP+", 78, false},
    {"KP1", 79, false},
    {"KP2", 80, false},
    {"KP3", 81, false},
    {"KP0", 82, false},
    {"KP.", 83, false},
    {"F11", 87, false},
    {"F12", 88, false},
    // The separate cursor block and the other extended keys.
    {"HOME", 71, true},
    {"UP", 72, true},
    {"PAGEUP", 73, true},
    {"LEFT", 75, true},
    {"RIGHT", 77, true},
    {"END", 79, true},
    {"DOWN", 80, true},
    {"PAGEDN", 81, true},
    {"PAGEDOWN", 81, true},
    {"INSERT", 82, true},
    {"DELETE", 83, true},
    {"KPENTER", 28, true},
    {"RCTRL", 29, true},
    {"RALT", 56, true},
    {"KP/", 53, true},
};

// Compares the upper-cased input with the table name, which is stored in upper case. Both must end
// together, so "F1" does not match "F10", nor "f10" match "F1".
bool same_name(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    // toupper gets an unsigned char so bytes above 127 never pass a negative value; symbols such
    // as "[" compare unchanged.
    if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return i == a.size() && b[i] == '\0';
}

}  // namespace

// Returns the first matching row, and out is left untouched when nothing matches. For example,
// "kp5" gives code 76, not extended.
bool key_code_by_name(std::string_view name, KeyCode& out) {
  for (const auto& k : kKeys) {
    if (same_name(name, k.name)) {
      out = KeyCode{k.code, k.extended};
      return true;
    }
  }
  return false;
}
