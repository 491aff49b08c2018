// PNG files of our own pictures, made with zlib alone: 8 bits a channel,
// RGB or RGBA, not interlaced, the rows filtered as libpng would (each row
// the filter with the smallest sum of differences) and deflated into one
// IDAT chunk.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

enum class PngColour : uint8_t {
  kRgb = 2,   // 3 bytes a pixel
  kRgba = 6,  // 4 bytes a pixel, straight (not premultiplied) alpha
};

// Puts row `y` (0 at the top) of the picture into `row`, width times the
// pixel's bytes.
using PngRows = std::function<void(int y, uint8_t* row)>;

// The whole file goes into `png`, the rows asked for one at a time, so a
// large picture need not be held whole. False (and `png` empty) for a size
// PNG cannot hold or when zlib fails.
bool encode_png(int width, int height, PngColour colour, const PngRows& rows,
                std::vector<uint8_t>& png);

// The same for `height` rows of `width` pixels one after the other.
bool encode_png(const uint8_t* pixels, int width, int height, PngColour colour,
                std::vector<uint8_t>& png);

}  // namespace platform
