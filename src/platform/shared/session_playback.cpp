/*
 * Replays a parsed script by tick. deliver_due moves two cursors forward through the sorted key
 * and joystick lists, passes each due key byte on, and keeps the last due joystick event.
 * joystick_read then reports that event.
 */
#include "platform/shared/session_playback.h"

#include <utility>

namespace platform {

SessionPlayback::SessionPlayback(Script script, uint64_t frame_limit, bool silent)
    : script_(std::move(script)), frame_limit_(frame_limit), silent_(silent) {}

void SessionPlayback::deliver_due(uint64_t tick) {
  // The same order as the runner: the stick first, then the key bytes.
  while (next_joy_ < script_.joystick.size() && script_.joystick[next_joy_].tick <= tick) {
    joystick_ = script_.joystick[next_joy_++];
  }
  while (next_key_ < script_.keys.size() && script_.keys[next_key_].tick <= tick) {
    deliver_key_byte(script_.keys[next_key_++].byte);
  }
}

bool SessionPlayback::joystick_read(uint16_t& x, uint16_t& y, bool& fire) const {
  // Before any joystick event, and after "joy none", there is no reading.
  if (!joystick_.present) return false;
  x = joystick_.x;
  y = joystick_.y;
  fire = joystick_.fire;
  return true;
}

}  // namespace platform
