/*
 * A fixed ring of 512 bytes, filled by push and emptied at each tick by deliver_tick, which hands
 * whole keys to deliver_key_byte.
 */
#include "platform/key_queue.h"

#include "platform/machine.h"

namespace platform {

void KeyByteQueue::push(uint8_t byte) {
  constexpr size_t kSize = sizeof bytes_;
  if (count_ == kSize) return;
  bytes_[(head_ + count_) % kSize] = byte;
  ++count_;
}

void KeyByteQueue::deliver_tick() {
  constexpr size_t kSize = sizeof bytes_;
  bool pressed_this_tick[128] = {};
  while (count_ > 0) {
    size_t length = 1;
    uint8_t code = bytes_[head_];
    if (code == 0xE0) {
      if (count_ < 2) break;  // the rest of the key follows
      length = 2;
      code = bytes_[(head_ + 1) % kSize];
    }
    // A release of a key already pressed this tick stops delivery, leaving it and every later byte
    // for the next tick, so their order is kept.
    if ((code & 0x80) && pressed_this_tick[code & 0x7F]) break;
    if (!(code & 0x80)) pressed_this_tick[code & 0x7F] = true;
    for (size_t i = 0; i < length; ++i) {
      const uint8_t byte = bytes_[head_];
      head_ = (head_ + 1) % kSize;
      --count_;
      deliver_key_byte(byte);
    }
  }
}

}  // namespace platform
