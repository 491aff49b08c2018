#include "platform/shared/png_encoder.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// PNG's own limit on a width or height, and ours on the bytes of a picture,
// so that every count below fits zlib's 32-bit sizes.
constexpr uint32_t kMaxSide = 0x7FFFFFFF;
constexpr size_t kMaxRawBytes = size_t{1} << 30;
// zlib's default, as libpng's: at 9 the game's pictures come out an eighth
// smaller in four times the time.
constexpr int kLevel = 6;

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Length, type, data and the CRC of type and data.
void put_chunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t size) {
  put32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + start, static_cast<uInt>(4 + size));
  put32(out, static_cast<uint32_t>(crc));
}

uint8_t paeth(uint8_t a, uint8_t b, uint8_t c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// One row in the five filters; `out` gets the filter's number and the row
// through the one whose bytes, taken as signed, add up to the least.
void filter_row(const uint8_t* row, const uint8_t* above, size_t bytes, size_t pixel,
                uint8_t* trial, uint8_t* out) {
  uint64_t best_sum = UINT64_MAX;
  for (uint8_t type = 0; type < 5; ++type) {
    uint64_t sum = 0;
    for (size_t i = 0; i < bytes; ++i) {
      const uint8_t a = i >= pixel ? row[i - pixel] : 0;
      const uint8_t b = above ? above[i] : 0;
      const uint8_t c = above && i >= pixel ? above[i - pixel] : 0;
      uint8_t predicted = 0;
      switch (type) {
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = static_cast<uint8_t>((a + b) / 2);
          break;
        case 4:
          predicted = paeth(a, b, c);
          break;
        default:
          break;
      }
      const uint8_t v = static_cast<uint8_t>(row[i] - predicted);
      trial[i] = v;
      sum += v < 128 ? v : 256u - v;
    }
    if (sum < best_sum) {
      best_sum = sum;
      out[0] = type;
      std::memcpy(out + 1, trial, bytes);
    }
  }
}

}  // namespace

bool encode_png(int width, int height, PngColour colour, const PngRows& rows,
                std::vector<uint8_t>& png) {
  png.clear();
  const size_t pixel = colour == PngColour::kRgba ? 4 : 3;
  if (width <= 0 || height <= 0 || static_cast<uint32_t>(width) > kMaxSide ||
      static_cast<uint32_t>(height) > kMaxSide) {
    return false;
  }
  const size_t row_bytes = static_cast<size_t>(width) * pixel;
  if (row_bytes + 1 > kMaxRawBytes / static_cast<size_t>(height)) return false;

  uint8_t header[13];
  const uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<uint8_t>(w >> (24 - 8 * i));
    header[4 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
  }
  header[8] = 8;  // bits a channel
  header[9] = static_cast<uint8_t>(colour);
  header[10] = 0;  // deflate
  header[11] = 0;  // the five filters
  header[12] = 0;  // not interlaced
  png.insert(png.end(), kSignature, kSignature + sizeof kSignature);
  put_chunk(png, "IHDR", header, sizeof header);

  // The IDAT chunk is deflated in place behind its length and type, which
  // are filled in at the end; the rows are filtered and fed one at a time.
  const size_t idat = png.size();
  png.resize(idat + 8);
  z_stream z{};
  if (deflateInit2(&z, kLevel, Z_DEFLATED, 15, 8, Z_FILTERED) != Z_OK) {
    png.clear();
    return false;
  }
  std::vector<uint8_t> previous(row_bytes), current(row_bytes), trial(row_bytes),
      filtered(row_bytes + 1);
  uint8_t out[16384];
  bool failed = false, finished = false;
  for (int y = 0; y < height && !failed; ++y) {
    rows(y, current.data());
    filter_row(current.data(), y > 0 ? previous.data() : nullptr, row_bytes, pixel, trial.data(),
               filtered.data());
    current.swap(previous);
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
    // Until deflate leaves room in the buffer: all taken in (and, at the
    // end, all given out).
    do {
      z.next_out = out;
      z.avail_out = sizeof out;
      const int result = deflate(&z, flush);
      if (result == Z_STREAM_ERROR) {
        failed = true;
        break;
      }
      finished = result == Z_STREAM_END;
      png.insert(png.end(), out, out + (sizeof out - z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  const size_t packed = png.size() - idat - 8;
  if (failed || !finished || packed > kMaxSide) {
    png.clear();
    return false;
  }
  for (int i = 0; i < 4; ++i)
    png[idat + static_cast<size_t>(i)] = static_cast<uint8_t>(packed >> (24 - 8 * i));
  std::memcpy(&png[idat + 4], "IDAT", 4);
  uLong crc = crc32(crc32(0L, Z_NULL, 0), &png[idat + 4], 4);
  crc = crc32_z(crc, &png[idat + 8], packed);
  put32(png, static_cast<uint32_t>(crc));
  put_chunk(png, "IEND", nullptr, 0);
  return true;
}

bool encode_png(const uint8_t* pixels, int width, int height, PngColour colour,
                std::vector<uint8_t>& png) {
  const size_t row_bytes =
      static_cast<size_t>(width > 0 ? width : 0) * (colour == PngColour::kRgba ? 4 : 3);
  return encode_png(
      width, height, colour,
      [&](int y, uint8_t* row) {
        std::memcpy(row, pixels + static_cast<size_t>(y) * row_bytes, row_bytes);
      },
      png);
}

}  // namespace platform
