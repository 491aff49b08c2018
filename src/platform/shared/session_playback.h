// Plays a recorded session into the game in place of the real keyboard and
// joystick: what the backend delivers at each tick comes from the recording.
#pragma once

#include <cstdint>

#include "platform/machine.h"
#include "platform/shared/key_script.h"

namespace platform {

class SessionPlayback {
 public:
  // `silent`: the session's sound device would not open; the game must
  // find none now either, or its replay would part from the session.
  SessionPlayback(Script script, uint64_t frame_limit, bool silent = false);

  // The frame limit is reached: the backend ends the program.
  bool finished() const { return tick_count() >= frame_limit_; }
  bool silent() const { return silent_; }
  // Delivers the key bytes of tick `tick` and earlier, and takes the joystick
  // state they left.
  void deliver_due(uint64_t tick);
  bool joystick_read(uint16_t& x, uint16_t& y, bool& fire) const;

 private:
  Script script_;
  uint64_t frame_limit_;
  bool silent_;
  size_t next_key_ = 0;
  size_t next_joy_ = 0;
  JoystickEvent joystick_{0, false, 0, 0, false};
};

}  // namespace platform
