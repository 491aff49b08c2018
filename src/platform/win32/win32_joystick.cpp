/*
 * Reads one joystick position for the game. The XInput gamepad in slot 0 is tried first, then the
 * first multimedia-API joystick. Both are scaled to 0..65535 counts growing right and down, with
 * the fire button alongside.
 */
#include "platform/win32/win32_joystick.h"

#include <windows.h>
// After windows.h, which they need.
#include <mmsystem.h>
#include <xinput.h>

#include <initializer_list>

namespace platform::win32 {

namespace {

constexpr uint64_t kRetryMilliseconds = 2000;

// A thumb value of -32768..32767 is shifted to 0..65535. Flipping turns a full-up stick, 32767,
// into count 0.
uint16_t from_thumb(SHORT v, bool flip) {
  const int count = static_cast<int>(v) + 32768;
  return static_cast<uint16_t>(flip ? 65535 - count : count);
}

// The reading is clamped into low..high and scaled to 0..65535. With a range of 0..1000, a reading
// of 500 gives 32767. An empty or inverted range reads as centred, 32768.
uint16_t from_range(DWORD v, UINT low, UINT high) {
  if (high <= low) return 32768;
  const uint64_t span = high - low;
  const uint64_t at = v < low ? 0 : (v > high ? span : v - low);
  return static_cast<uint16_t>(at * 65535 / span);
}

}  // namespace

Joystick::Joystick() {
  // Loaded, not linked: Windows versions differ in which XInput they carry,
  // and without one the plain joystick still works.
  for (const wchar_t* name : {L"xinput1_4.dll", L"xinput1_3.dll", L"xinput9_1_0.dll"}) {
    HMODULE library = LoadLibraryW(name);
    if (!library) continue;
    auto address = GetProcAddress(library, "XInputGetState");
    if (address) {
      xinput_ = library;
      get_state_ = reinterpret_cast<GetStateFunction>(reinterpret_cast<void*>(address));
      break;
    }
    FreeLibrary(library);
  }
}

Joystick::~Joystick() {
  if (xinput_) FreeLibrary(static_cast<HMODULE>(xinput_));
}

bool Joystick::read(uint16_t& x, uint16_t& y, bool& fire) {
  const uint64_t now = GetTickCount64();
  // While a miss is still recent, the read fails at once without querying either API.
  if (now < retry_at_) return false;
  if (get_state_) {
    XINPUT_STATE state{};
    if (get_state_(0, &state) == ERROR_SUCCESS) {
      x = from_thumb(state.Gamepad.sThumbLX, false);
      y = from_thumb(state.Gamepad.sThumbLY, true);  // the stick counts up as positive
      fire = (state.Gamepad.wButtons & XINPUT_GAMEPAD_A) != 0;
      return true;
    }
  }
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
  JOYCAPSW caps{};
  if (joyGetPosEx(JOYSTICKID1, &info) == JOYERR_NOERROR &&
      joyGetDevCapsW(JOYSTICKID1, &caps, sizeof caps) == JOYERR_NOERROR) {
    x = from_range(info.dwXpos, caps.wXmin, caps.wXmax);
    y = from_range(info.dwYpos, caps.wYmin, caps.wYmax);
    fire = (info.dwButtons & JOY_BUTTON1) != 0;
    return true;
  }
  // The retry wait starts only when both APIs fail. A working plain joystick is therefore read
  // every time, even when no gamepad is found.
  retry_at_ = now + kRetryMilliseconds;
  return false;
}

}  // namespace platform::win32
