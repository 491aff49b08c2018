/*
 * Turns the display into pictures, and sound into WAV files. Each video byte indexes a DAC entry
 * of three 6-bit components, and each component is widened to 8 bits to give an RGB buffer.
 * screen_png enlarges that buffer by a whole factor as the encoder asks for rows. The writers
 * report a failing step with the C library's error text.
 */
#include "platform/shared/picture_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/file_sync.h"
#include "platform/shared/png_encoder.h"

namespace platform {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Far beyond any screen; keeps the scaled copy's memory bounded.
constexpr int kMaxPictureScale = 64;

// Keeps the low six bits and stretches 0..63 to 0..255: 63 gives 255, and 32 gives 8160 / 63 =
// 129.
uint8_t scale6(uint8_t v) {
  return static_cast<uint8_t>((v & 63) * 255 / 63);
}

}  // namespace

void screen_rgb(const Display& display, std::vector<uint8_t>& rgb) {
  rgb.resize(static_cast<size_t>(kScreenBytes) * 3);
  for (int i = 0; i < kScreenBytes; ++i) {
    const uint8_t* c = display.dac[display.video[i]];
    rgb[static_cast<size_t>(i) * 3 + 0] = scale6(c[0]);
    rgb[static_cast<size_t>(i) * 3 + 1] = scale6(c[1]);
    rgb[static_cast<size_t>(i) * 3 + 2] = scale6(c[2]);
  }
}

bool screen_png(const Display& display, int scale, std::vector<uint8_t>& png) {
  // A scale over the limit fails with `png` emptied, as the encoder leaves it on failure.
  if (scale < 1) scale = 1;
  if (scale > kMaxPictureScale) {
    png.clear();
    return false;
  }
  std::vector<uint8_t> rgb;
  screen_rgb(display, rgb);
  const int side = kScreenWidth * scale;
  // Each screen row `scale` times, each pixel `scale` times along it.
  return encode_png(
      side, kScreenHeight * scale, PngColour::kRgb,
      [&](int y, uint8_t* row) {
        // Output row y copies source row y / scale: at scale 3, rows 0 to 2 all copy screen row 0.
        const uint8_t* src = rgb.data() + static_cast<size_t>(y / scale) * kScreenWidth * 3;
        for (int x = 0; x < side; ++x, row += 3) std::memcpy(row, src + x / scale * 3, 3);
      },
      png);
}

bool write_png(const std::string& path, const Display& display, int scale, std::string& error) {
  std::vector<uint8_t> png;
  if (!screen_png(display, scale, png)) {
    error = "cannot write " + path + ": the picture could not be made at " + std::to_string(scale) +
            " times";
    return false;
  }
  // Opened without File so that the result of fclose can be checked below.
  std::FILE* file = open_file(path.c_str(), "wb");
  if (!file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  // fflush makes buffered write errors show up here.
  bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
  int code = ok ? 0 : errno;
  // fclose supplies the error only when the writes succeeded, so the first failure's reason is
  // kept.
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    code = errno;
  }
  if (!ok) {
    error = "cannot write " + path;
    if (code != 0) error += std::string(": ") + std::strerror(code);
  }
  return ok;
}

bool write_wav(const std::string& path, const std::vector<uint8_t>& samples, std::string& error) {
  File file(open_file(path.c_str(), "wb"));
  if (!file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  // RIFF fields are little-endian.
  auto u32 = [](uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto u16 = [](uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
  };
  uint8_t h[44];
  const uint32_t n = static_cast<uint32_t>(samples.size());
  std::memcpy(h, "RIFF", 4);
  // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus n data bytes.
  u32(h + 4, 36 + n);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  u32(h + 16, 16);
  u16(h + 20, 1);  // PCM
  u16(h + 22, 1);  // mono
  u32(h + 24, kAudioRate);
  // The byte rate equals the sample rate, since each mono 8-bit frame is one byte.
  u32(h + 28, kAudioRate);
  u16(h + 32, 1);
  u16(h + 34, 8);
  std::memcpy(h + 36, "data", 4);
  u32(h + 40, n);
  bool ok = std::fwrite(h, 1, sizeof h, file.get()) == sizeof h &&
            std::fwrite(samples.data(), 1, samples.size(), file.get()) == samples.size() &&
            std::fflush(file.get()) == 0;
  if (!ok) error = "cannot write " + path + ": " + std::strerror(errno);
  return ok;
}

}  // namespace platform
