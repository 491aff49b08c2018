// Reads back the PNG files the game writes, with zlib alone and strictly: the
// signature, every chunk's CRC, IHDR first and IEND last, the IDAT data
// inflated to exactly the rows it must hold, and each row's filter undone.
// 8 bits a channel, RGB or RGBA, not interlaced: anything else is refused.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace png_reader {

struct Image {
  uint32_t width = 0, height = 0;
  int channels = 0;                 // 3 (RGB) or 4 (RGBA)
  std::vector<uint8_t> pixels;      // rows top first, `channels` bytes a pixel
  std::vector<std::string> chunks;  // the chunk types in file order
  unsigned filters_used = 0;        // bit N: some row went through filter N
  std::string error;                // empty when the file was read whole
  bool ok() const { return error.empty(); }
};

// Assembles a 32-bit value from four bytes, most significant first, as PNG stores its lengths,
// sizes and CRCs: {0x00, 0x00, 0x01, 0x00} gives 256.
inline uint32_t be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Walks the chunks one by one, collecting the IDAT bytes, then inflates them in one call and
// undoes each row's filter into `pixels`. The first failed check ends the walk. On failure
// `chunks`, `width` and `height` may already hold what was read before it.
inline Image decode(const std::vector<uint8_t>& file) {
  Image image;
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) {
    image.error = "no PNG signature";
    return image;
  }
  std::vector<uint8_t> packed;
  size_t at = 8;
  bool ended = false;
  while (!ended) {
    // Even an empty chunk needs 12 bytes: length, type and CRC. A file that stops before IEND runs
    // out here.
    if (file.size() - at < 12) {
      image.error = "cut off before IEND";
      return image;
    }
    const uint32_t length = be32(&file[at]);
    // Subtracting 12 cannot wrap, because the check above left at least 12 bytes. The data length
    // must fit in what remains after those fixed bytes.
    if (length > file.size() - at - 12) {
      image.error = "a chunk runs past the end";
      return image;
    }
    const uint8_t* type = &file[at + 4];
    const uint8_t* data = type + 4;
    const std::string name(type, type + 4);
    // The CRC covers the type and the data but not the length field, so the type pointer starts
    // the sum.
    const uint32_t crc = static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), type, length + 4));
    if (crc != be32(data + length)) {
      image.error = "bad CRC in " + name;
      return image;
    }
    if (image.chunks.empty() && name != "IHDR") {
      image.error = "the first chunk is " + name;
      return image;
    }
    image.chunks.push_back(name);
    if (name == "IHDR") {
      // The type was already pushed, so a second IHDR makes the size 2 and is refused. Byte 8 is
      // the bit depth, byte 9 the colour type, and bytes 10 to 12 are compression, filter method
      // and interlace, all of which must be 0.
      if (length != 13 || image.chunks.size() != 1) {
        image.error = "bad IHDR";
        return image;
      }
      image.width = be32(data);
      image.height = be32(data + 4);
      image.channels = data[9] == 2 ? 3 : data[9] == 6 ? 4 : 0;
      if (image.width == 0 || image.height == 0 || data[8] != 8 || image.channels == 0 ||
          data[10] != 0 || data[11] != 0 || data[12] != 0) {
        image.error = "a kind of PNG the game does not write";
        return image;
      }
    } else if (name == "IDAT") {
      // A zlib stream may be split over several IDAT chunks, so their data is joined in order
      // before inflating.
      packed.insert(packed.end(), data, data + length);
    } else if (name == "IEND") {
      ended = true;
    } else if (!(type[0] & 0x20)) {
      image.error = "unknown critical chunk " + name;
      return image;
    }
    at += 12 + length;
  }
  if (at != file.size()) {
    image.error = "bytes after IEND";
    return image;
  }
  // Each stored row is one filter byte followed by `stride` bytes. For a 320-pixel RGB image the
  // stride is 960 and each stored row is 961 bytes.
  const size_t stride = size_t{image.width} * static_cast<size_t>(image.channels);
  std::vector<uint8_t> raw((stride + 1) * image.height);
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    image.error = "inflateInit failed";
    return image;
  }
  z.next_in = packed.data();
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = raw.data();
  z.avail_out = static_cast<uInt>(raw.size());
  const int result = inflate(&z, Z_FINISH);
  // The stream must end, fill the row buffer exactly and use every input byte. Too little data,
  // too much data or trailing bytes all fail.
  const bool whole = result == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
  inflateEnd(&z);
  if (!whole) {
    image.error = "the IDAT data is not the rows' size or is not a whole zlib stream";
    return image;
  }
  const size_t bpp = static_cast<size_t>(image.channels);
  image.pixels.resize(stride * image.height);
  for (size_t y = 0; y < image.height; ++y) {
    const uint8_t filter = raw[y * (stride + 1)];
    const uint8_t* in = &raw[y * (stride + 1) + 1];
    uint8_t* out = &image.pixels[y * stride];
    if (filter < 5) image.filters_used |= 1u << filter;
    // `up` is the row above after its filter was undone, since filters predict from reconstructed
    // bytes. On the first row b and c are 0.
    const uint8_t* up = y > 0 ? out - stride : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      // The byte `bpp` back is the same channel of the pixel to the left.
      const int a = i >= bpp ? out[i - bpp] : 0;
      const int b = up ? up[i] : 0;
      const int c = up && i >= bpp ? up[i - bpp] : 0;
      int predicted = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          // Integer halving rounds down: a = 200, b = 101 predicts 150.
          predicted = (a + b) / 2;
          break;
        case 4: {
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          // Ties go to a, then b, then c. For a = 10, b = 20, c = 15: p = 15, pa = 5, pb = 5, pc =
          // 0, so c is chosen.
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        // A filter above 4 set no bit in `filters_used`. The image is refused and its half-built
        // pixels are dropped.
        default:
          image.error = "filter type " + std::to_string(filter);
          image.pixels.clear();
          return image;
      }
      // The cast wraps the sum modulo 256, as the filter arithmetic requires.
      out[i] = static_cast<uint8_t>(in[i] + predicted);
    }
  }
  return image;
}

// Reads the whole file as bytes and hands it to `decode`; a file that will not open comes back
// with only `error` set.
inline Image read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Image image;
    image.error = "cannot open " + path;
    return image;
  }
  return decode(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace png_reader
