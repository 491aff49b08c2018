// The sound output on Windows: waveOut at the card's rate, unsigned 8-bit
// mono, fed with blocks mixed on the game's thread by the frame clock.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace platform::win32 {

class SoundOutput {
 public:
  ~SoundOutput() { close(); }
  // False when there is no device or it refuses the format. `tick` is the
  // frame clock's count now: the blocks are made by it from here on.
  bool open(uint64_t tick);
  void close();
  // Makes exactly the blocks the ticks since open() call for, as the runner
  // does: the sound channels' state (a sample still playing) is part of the
  // game, so the mixer follows the frame clock, never the device. The device
  // takes the finished blocks: a dry queue gets a block of silence, an
  // overfull one leaves a block out. A device that fails while playing is
  // let go, and the blocks are still made and thrown away, so the game runs
  // on as it would with sound.
  void feed(uint64_t tick);

 private:
  static constexpr int kBlocks = 8;
  // Blocks kept queued: about 46 ms, enough to ride over a late frame,
  // little enough that a hop is heard when it is seen.
  static constexpr int kQueued = 4;

  void release_device();
  // The device's blocks that have not played yet.
  int queued_blocks();
  // Queues the next free block holding `samples`; false when the device
  // failed (and has been let go).
  bool queue(const uint8_t* samples);

  bool open_ = false;  // the game has sound, with or without the device
  uint64_t opened_at_ = 0;
  uint64_t blocks_made_ = 0;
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
