/*
 * Plays the game's sound as 8-bit mono PCM through the waveOut API. It uses a ring of prepared
 * blocks, and each block's header storage is treated as a WAVEHDR. feed is called every tick and
 * pulls as many blocks as audio_blocks_due gives for the ticks since open. Blocks are queued while
 * there is room and discarded otherwise. After a device error the device is released but the
 * output stays open, so pulling goes on without playback.
 */
#include "platform/win32/win32_sound.h"

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <cstring>

#include "platform/audio_clock.h"

namespace platform::win32 {

namespace {

// header_of reinterprets a block's header bytes as a WAVEHDR, and this assert keeps that structure
// within 64 bytes.
static_assert(sizeof(WAVEHDR) <= 64);

WAVEHDR& header_of(unsigned char* bytes) {
  return *reinterpret_cast<WAVEHDR*>(bytes);
}

}  // namespace

bool SoundOutput::open(uint64_t tick) {
  if (open_) return true;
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
    block.queued = false;
    // A header that fails to prepare releases the device. The release unprepares only headers
    // marked prepared, so it works part way through this loop.
    if (waveOutPrepareHeader(device, &h, sizeof h) != MMSYSERR_NOERROR) {
      release_device();
      return false;
    }
  }
  next_ = 0;
  open_ = true;
  opened_at_ = tick;
  blocks_made_ = 0;
  return true;
}

void SoundOutput::close() {
  release_device();
  open_ = false;
}

void SoundOutput::release_device() {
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

int SoundOutput::queued_blocks() {
  int queued = 0;
  for (Block& block : blocks_) {
    // The device sets WHDR_DONE on a block it has finished, which frees that block for reuse.
    if (block.queued && (header_of(block.header).dwFlags & WHDR_DONE)) block.queued = false;
    if (block.queued) ++queued;
  }
  return queued;
}

bool SoundOutput::queue(const uint8_t* samples) {
  Block& block = blocks_[next_];
  // No copy is needed when feed already pulled the samples into this block's own buffer.
  if (samples != block.samples) std::memcpy(block.samples, samples, kAudioBlock);
  WAVEHDR& h = header_of(block.header);
  h.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
  if (waveOutWrite(static_cast<HWAVEOUT>(device_), &h, sizeof h) != MMSYSERR_NOERROR) {
    release_device();
    return false;
  }
  block.queued = true;
  next_ = (next_ + 1) % kBlocks;
  return true;
}

void SoundOutput::feed(uint64_t tick) {
  if (!open_) return;
  int queued = device_ ? queued_blocks() : 0;
  // An empty queue gets one block of silence first; value 128 is the zero level of unsigned 8-bit
  // PCM.
  if (device_ && queued == 0) {
    uint8_t silence[kAudioBlock];
    std::memset(silence, 128, kAudioBlock);
    if (queue(silence)) ++queued;
  }
  const uint64_t due = audio_blocks_due(tick - opened_at_);
  uint8_t discarded[kAudioBlock];
  // Every due block is pulled, even with no room to play it, so the sound source stays in step
  // with the tick count.
  while (blocks_made_ < due) {
    ++blocks_made_;
    // The oldest block still playing, or a queue already full: the block is
    // made all the same, and left out.
    const bool room = device_ && queued < kQueued && !blocks_[next_].queued;
    if (!room) {
      pull_audio_block(discarded);
      continue;
    }
    pull_audio_block(blocks_[next_].samples);
    if (queue(blocks_[next_].samples)) ++queued;
  }
}

}  // namespace platform::win32
