// How many 256-sample blocks of audio fall due by a given tick of the 60 Hz
// clock, so the output keeps pace with the frames exactly.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace platform {

inline uint64_t audio_blocks_due(uint64_t ticks) {
  return ticks * kAudioRate / kTicksPerSecond / kAudioBlock;
}

}  // namespace platform
