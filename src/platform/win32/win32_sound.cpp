#include "platform/win32/win32_sound.h"

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <cstring>

namespace platform::win32 {

namespace {

static_assert(sizeof(WAVEHDR) <= 64);

WAVEHDR& header_of(unsigned char* bytes) {
  return *reinterpret_cast<WAVEHDR*>(bytes);
}

}  // namespace

bool SoundOutput::open() {
  if (device_) return true;
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = kAudioRate;
  format.wBitsPerSample = 8;
  format.nBlockAlign = 1;
  format.nAvgBytesPerSec = kAudioRate;
  HWAVEOUT device = nullptr;
  if (waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    return false;
  }
  device_ = device;
  for (Block& block : blocks_) {
    std::memset(block.header, 0, sizeof block.header);
    WAVEHDR& h = header_of(block.header);
    h.lpData = reinterpret_cast<LPSTR>(block.samples);
    h.dwBufferLength = kAudioBlock;
    if (waveOutPrepareHeader(device, &h, sizeof h) != MMSYSERR_NOERROR) {
      close();
      return false;
    }
    block.queued = false;
  }
  next_ = 0;
  return true;
}

void SoundOutput::close() {
  if (!device_) return;
  auto device = static_cast<HWAVEOUT>(device_);
  waveOutReset(device);  // hands every queued block back
  for (Block& block : blocks_) {
    WAVEHDR& h = header_of(block.header);
    if (h.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device, &h, sizeof h);
    block.queued = false;
  }
  waveOutClose(device);
  device_ = nullptr;
}

void SoundOutput::feed() {
  if (!device_) return;
  auto device = static_cast<HWAVEOUT>(device_);
  int queued = 0;
  for (Block& block : blocks_) {
    if (block.queued && (header_of(block.header).dwFlags & WHDR_DONE)) block.queued = false;
    if (block.queued) ++queued;
  }
  while (queued < kQueued) {
    Block& block = blocks_[next_];
    if (block.queued) break;  // the oldest block is still playing
    pull_audio_block(block.samples);
    WAVEHDR& h = header_of(block.header);
    h.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    if (waveOutWrite(device, &h, sizeof h) != MMSYSERR_NOERROR) {
      close();
      return;
    }
    block.queued = true;
    next_ = (next_ + 1) % kBlocks;
    ++queued;
  }
}

}  // namespace platform::win32
