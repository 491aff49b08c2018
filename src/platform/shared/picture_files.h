// What the screen shows (video memory through the DAC) as a PNG file, and
// the sound output as a WAV file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_hash.h"
#include "platform/machine.h"

namespace platform {

// 8-bit RGB of the shown 240 x 240 picture.
void screen_rgb(const Display& display, std::vector<uint8_t>& rgb);

// The shown picture, each pixel `scale` x `scale` (at least 1), as the
// bytes of an RGB PNG file.
bool screen_png(const Display& display, int scale, std::vector<uint8_t>& png);
// The same written to `path` (replacing a file there); false with the reason
// in `error` when it is not wholly written.
bool write_png(const std::string& path, const Display& display, int scale, std::string& error);
bool write_wav(const std::string& path, const std::vector<uint8_t>& samples, std::string& error);

}  // namespace platform
