// The joystick on Windows: the first XInput gamepad, or else the first
// joystick the multimedia API knows.
#pragma once

#include <cstdint>

namespace platform::win32 {

class Joystick {
 public:
  Joystick();
  ~Joystick();
  Joystick(const Joystick&) = delete;
  Joystick& operator=(const Joystick&) = delete;

  // Axis counts 0..65535 growing right and down, and the first button.
  bool read(uint16_t& x, uint16_t& y, bool& fire);

 private:
  using GetStateFunction = unsigned long(__stdcall*)(unsigned long, void*);
  void* xinput_ = nullptr;  // the XInput library, loaded if the system has one
  GetStateFunction get_state_ = nullptr;
  // Asking for a device that is not there is slow: after a miss, ask again
  // only every two seconds.
  uint64_t retry_at_ = 0;
};

}  // namespace platform::win32
