// The sound output on Windows: waveOut at the card's rate, unsigned 8-bit
// mono, fed with blocks mixed on the game's thread at each tick.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace platform::win32 {

class SoundOutput {
 public:
  ~SoundOutput() { close(); }
  // False when there is no device or it refuses the format.
  bool open();
  void close();
  bool is_open() const { return device_ != nullptr; }
  // Tops the device's queue up to a few blocks; a device that fails while
  // playing is closed, and the game plays on silent.
  void feed();

 private:
  static constexpr int kBlocks = 8;
  // Blocks kept queued: about 46 ms, enough to ride over a late frame,
  // little enough that a hop is heard when it is seen.
  static constexpr int kQueued = 4;

  void* device_ = nullptr;
  struct Block {
    uint8_t samples[kAudioBlock];
    unsigned char header[64];  // a WAVEHDR, kept opaque to this header
    bool queued = false;
  };
  Block blocks_[kBlocks];
  int next_ = 0;
};

}  // namespace platform::win32
