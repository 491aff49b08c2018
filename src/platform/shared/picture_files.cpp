#include "platform/shared/picture_files.h"

#ifndef PYRAHOP_NO_PNG
#include <png.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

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

#ifdef PYRAHOP_NO_PNG
// Built without libpng (the Windows runner): hashes, traces and WAV files
// work; pictures do not.
bool png_output_available() {
  return false;
}

bool write_png(const std::string& path, const Display&, int, std::string& error) {
  error = "cannot write " + path + ": this build has no PNG writer";
  return false;
}
#else
bool png_output_available() {
  return true;
}

namespace {

// libpng reports an error by a long jump back to the setjmp here, past every
// frame in between. So this function and the ones it calls hold no C++
// object (a jump past one would skip its destructor): only the file, the
// picture and a row buffer that the caller owns.
// The caller reports the failure; libpng's own message would only repeat it.
[[noreturn]] void png_failed(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

bool encode_png(std::FILE* file, const uint8_t* rgb, uint8_t* row, int scale) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_failed, png_warned);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const int size = kScreenWidth * scale;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y) {
    const uint8_t* src = rgb + static_cast<size_t>(y / scale) * kScreenWidth * 3;
    for (int x = 0; x < size; ++x) {
      std::memcpy(row + static_cast<size_t>(x) * 3, src + (x / scale) * 3, 3);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_png(const std::string& path, const Display& display, int scale, std::string& error) {
  if (scale < 1) scale = 1;
  std::vector<uint8_t> rgb;
  screen_rgb(display, rgb);
  std::vector<uint8_t> row(static_cast<size_t>(kScreenWidth * scale) * 3);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = encode_png(file, rgb.data(), row.data(), scale);
  int code = ok ? 0 : errno;
  if (ok && (std::fflush(file) != 0 || std::ferror(file))) {
    ok = false;
    code = errno;
  }
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    code = errno;
  }
  if (!ok) {
    error = "cannot write " + path;
    if (code != 0) error += std::string(": ") + std::strerror(code);
    return false;
  }
  return true;
}

#endif

bool write_wav(const std::string& path, const std::vector<uint8_t>& samples, std::string& error) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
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
  u32(h + 4, 36 + n);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  u32(h + 16, 16);
  u16(h + 20, 1);  // PCM
  u16(h + 22, 1);  // mono
  u32(h + 24, kAudioRate);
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
