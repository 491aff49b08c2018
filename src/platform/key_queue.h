// Key bytes from a real keyboard, waiting for the tick at which the game
// receives them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class KeyByteQueue {
 public:
  // Drops the byte when the queue is full (nobody types 512 bytes a frame).
  void push(uint8_t byte);
  // Hands the waiting bytes to the game's handler, oldest first. A key
  // tapped faster than a frame would be pressed and released inside one
  // tick and never seen held, so a release of a key pressed in this same
  // tick waits for the next one (the old machine's loops polled the keyboard
  // far more often than once a frame).
  void deliver_tick();
  size_t size() const { return count_; }

 private:
  uint8_t bytes_[512] = {};
  size_t head_ = 0;
  size_t count_ = 0;
};

}  // namespace platform
