#include "gfx/backbuffer.h"

#include <cstring>

#include "platform/machine.h"

uint8_t backbuffer[kBackBufferSize];

int16_t set_play_mode() {
  platform::set_video_mode(platform::VideoMode::kPicture);
  return 0;
}

void set_bios_mode(int16_t mode) {
  // Mode 19 is a picture mode; the text modes become the console.
  platform::set_video_mode(mode == 19 ? platform::VideoMode::kPicture : platform::VideoMode::kText);
}

int16_t clear_backbuffer() {
  // Kept on purpose: 16,250 words of 32 bits, stopping 536 bytes short of the
  // end, as the old clear did.
  std::memset(backbuffer, 0, 65000);
  return 0;
}

void present() {
  platform::Display& d = platform::display();
  // Kept on purpose: 64,000 bytes, the source wrapping from 65,535 to 0; the
  // last 2,544 bytes come from the start of the BackBuffer and land in video
  // memory past the shown picture.
  constexpr int kFirstPart = kBackBufferSize - kVisibleOffset;  // 61,456
  std::memcpy(d.video, backbuffer + kVisibleOffset, kFirstPart);
  std::memcpy(d.video + kFirstPart, backbuffer, kPresentBytes - kFirstPart);
  ++d.version;
}

void present_row(uint16_t offset) {
  platform::Display& d = platform::display();
  for (int i = 0; i < kRowBytes; ++i) {
    d.video[static_cast<uint16_t>(offset + i)] =
        backbuffer[static_cast<uint16_t>(offset + kVisibleOffset + i)];
  }
  ++d.version;
}

void plot_pixel(int16_t x, int16_t y, int16_t colour) {
  uint16_t offset = static_cast<uint16_t>(240 * (static_cast<uint8_t>(y) + 1) + x);
  backbuffer[offset] = static_cast<uint8_t>(colour);
}
