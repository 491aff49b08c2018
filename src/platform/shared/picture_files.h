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

// False in a build without a PNG library (write_png then always fails).
bool png_output_available();
bool write_png(const std::string& path, const Display& display, int scale, std::string& error);
bool write_wav(const std::string& path, const std::vector<uint8_t>& samples, std::string& error);

}  // namespace platform
