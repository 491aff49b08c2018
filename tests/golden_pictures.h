// The pictures of a golden replay: read from and written to PNG, kept in the
// repository as one gzip file of the pictures at its checkpoints (each stored
// as its difference to the one before, so still screens cost next to
// nothing), and set side by side when a replay no longer matches.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/shared/png_encoder.h"
#include "png_reader.h"

namespace golden_pictures {

struct Picture {
  uint64_t tick = 0;
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3
  bool ok() const { return width > 0 && rgb.size() == size_t{width} * height * 3; }
};

inline Picture read_png(const std::string& path) {
  Picture p;
  png_reader::Image image = png_reader::read(path);
  if (!image.ok() || image.channels != 3) return p;
  p.width = image.width;
  p.height = image.height;
  p.rgb = std::move(image.pixels);
  return p;
}

inline bool write_png(const std::string& path, const Picture& p) {
  std::vector<uint8_t> png;
  if (!platform::encode_png(p.rgb.data(), static_cast<int>(p.width), static_cast<int>(p.height),
                            platform::PngColour::kRgb, png)) {
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  return std::fclose(f) == 0 && ok;
}

// Expected, got and their difference (the differing pixels in red over a
// dimmed copy of the expected picture), each scaled up by `scale`.
inline Picture side_by_side(const Picture& expected, const Picture& got, uint32_t scale) {
  Picture out;
  const uint32_t w = expected.width, h = expected.height, gap = 4;
  out.width = (3 * w + 2 * gap) * scale;
  out.height = h * scale;
  out.rgb.assign(size_t{out.width} * out.height * 3, 96);
  auto put = [&](uint32_t panel, uint32_t x, uint32_t y, const uint8_t* c) {
    for (uint32_t dy = 0; dy < scale; ++dy) {
      for (uint32_t dx = 0; dx < scale; ++dx) {
        const size_t at =
            (size_t{y * scale + dy} * out.width + panel * (w + gap) * scale + x * scale + dx) * 3;
        out.rgb[at] = c[0];
        out.rgb[at + 1] = c[1];
        out.rgb[at + 2] = c[2];
      }
    }
  };
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      const size_t at = (size_t{y} * w + x) * 3;
      const uint8_t* e = &expected.rgb[at];
      const uint8_t* g = got.width == w && got.height == h ? &got.rgb[at] : e;
      put(0, x, y, e);
      put(1, x, y, g);
      const bool same = e[0] == g[0] && e[1] == g[1] && e[2] == g[2];
      const uint8_t red[3] = {255, 0, 0};
      const uint8_t dim[3] = {static_cast<uint8_t>(e[0] / 4), static_cast<uint8_t>(e[1] / 4),
                              static_cast<uint8_t>(e[2] / 4)};
      put(2, x, y, same ? dim : red);
    }
  }
  return out;
}

inline size_t differing_pixels(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return size_t{a.width} * a.height;
  size_t n = 0;
  for (size_t i = 0; i < a.rgb.size(); i += 3) {
    if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ++n;
  }
  return n;
}

// Each record: a line "TICK WIDTH HEIGHT", then the RGB bytes, each XORed with
// the same byte of the record before (none before the first).
inline bool write_all(const std::string& path, const std::vector<Picture>& pictures) {
  gzFile f = gzopen(path.c_str(), "wb9");
  if (!f) return false;
  std::vector<uint8_t> previous, delta;
  bool ok = true;
  for (const Picture& p : pictures) {
    char head[64];
    const int n = std::snprintf(head, sizeof head, "%llu %u %u\n",
                                static_cast<unsigned long long>(p.tick), p.width, p.height);
    delta = p.rgb;
    if (previous.size() == delta.size()) {
      for (size_t i = 0; i < delta.size(); ++i) delta[i] ^= previous[i];
    }
    ok = ok && gzwrite(f, head, static_cast<unsigned>(n)) == n &&
         gzwrite(f, delta.data(), static_cast<unsigned>(delta.size())) ==
             static_cast<int>(delta.size());
    previous = p.rgb;
  }
  return gzclose(f) == Z_OK && ok;
}

// The picture stored for `tick`; not ok() if there is none.
inline Picture read_one(const std::string& path, uint64_t tick) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return {};
  Picture p;
  std::vector<uint8_t> previous;
  char head[64];
  while (gzgets(f, head, sizeof head)) {
    unsigned long long t = 0;
    unsigned w = 0, h = 0;
    if (std::sscanf(head, "%llu %u %u", &t, &w, &h) != 3 || w == 0 || h == 0 || w * h > 4096 * 4096)
      break;
    std::vector<uint8_t> rgb(size_t{w} * h * 3);
    if (gzread(f, rgb.data(), static_cast<unsigned>(rgb.size())) != static_cast<int>(rgb.size())) {
      break;
    }
    if (previous.size() == rgb.size()) {
      for (size_t i = 0; i < rgb.size(); ++i) rgb[i] ^= previous[i];
    }
    if (t == tick) {
      p.tick = t;
      p.width = w;
      p.height = h;
      p.rgb = rgb;
      break;
    }
    previous.swap(rgb);
  }
  gzclose(f);
  return p;
}

// The lines of a gzip file (the trace as recorded).
inline std::vector<std::string> read_lines(const std::string& path) {
  std::vector<std::string> lines;
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return lines;
  std::string line;
  char buf[8192];
  while (gzgets(f, buf, sizeof buf)) {
    line += buf;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  gzclose(f);
  return lines;
}

inline bool write_file_gz(const std::string& from, const std::string& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return false;
  gzFile out = gzopen(to.c_str(), "wb9");
  bool ok = out != nullptr;
  char buf[65536];
  size_t n;
  while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) {
    ok = gzwrite(out, buf, static_cast<unsigned>(n)) == static_cast<int>(n);
  }
  std::fclose(in);
  return out && gzclose(out) == Z_OK && ok;
}

}  // namespace golden_pictures
