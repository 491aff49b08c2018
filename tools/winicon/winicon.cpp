// winicon: turns the hopper's sprite cell into a Windows icon file with
// several sizes, each scaled by whole steps (nearest neighbour), so the icon
// is the game's own art and never blurred.
//
//   winicon SPRITE_SOURCE CELL OUT.ico
//
// SPRITE_SOURCE is one of the text sprite sources (legend lines map a
// character to a palette index, '.' is transparent); the colours come from
// the game's palette.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/palette.h"

namespace {

constexpr int kCell = 16;

struct Cell {
  // Palette index of each pixel, or -1 where the sprite is transparent.
  std::array<int, kCell * kCell> pixels{};
};

bool read_cell(const std::string& path, int wanted, Cell& cell, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::map<char, int> legend;
  std::string line;
  int row = -1;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "legend") {
      char c = 0;
      int index = 0;
      if (words >> c >> index) legend[c] = index;
    } else if (word == "cell") {
      int number = -1;
      words >> number;
      row = number == wanted ? 0 : -1;
    } else if (row >= 0 && row < kCell && line.size() >= kCell) {
      for (int x = 0; x < kCell; ++x) {
        const char c = line[static_cast<size_t>(x)];
        if (c == '.') {
          cell.pixels[static_cast<size_t>(row * kCell + x)] = -1;
        } else if (legend.count(c)) {
          cell.pixels[static_cast<size_t>(row * kCell + x)] = legend[c];
        } else {
          error = std::string("unknown pixel character '") + c + "' in " + path;
          return false;
        }
      }
      if (++row == kCell) return true;
    }
  }
  error = "cell " + std::to_string(wanted) + " not found whole in " + path;
  return false;
}

void put16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, unsigned v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// One icon image: a 32-bit bottom-up DIB (height doubled for the AND mask
// that follows, as icons have it) of the cell scaled `scale` times.
std::vector<uint8_t> icon_image(const Cell& cell, int scale) {
  const int size = kCell * scale;
  std::vector<uint8_t> out;
  put32(out, 40);
  put32(out, static_cast<unsigned>(size));
  put32(out, static_cast<unsigned>(size * 2));
  put16(out, 1);
  put16(out, 32);
  for (int i = 0; i < 6; ++i) put32(out, 0);
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const int index = cell.pixels[static_cast<size_t>((y / scale) * kCell + x / scale)];
      if (index < 0) {
        put32(out, 0);
        continue;
      }
      auto level = [&](int k) {
        return static_cast<uint8_t>(GamePalette[static_cast<size_t>(index * 3 + k)] * 255 / 63);
      };
      out.push_back(level(2));
      out.push_back(level(1));
      out.push_back(level(0));
      out.push_back(255);
    }
  }
  const int mask_row = ((size + 31) / 32) * 4;
  for (int y = size - 1; y >= 0; --y) {
    std::vector<uint8_t> bits(static_cast<size_t>(mask_row), 0);
    for (int x = 0; x < size; ++x) {
      if (cell.pixels[static_cast<size_t>((y / scale) * kCell + x / scale)] < 0) {
        bits[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
    out.insert(out.end(), bits.begin(), bits.end());
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: winicon SPRITE_SOURCE CELL OUT.ico\n");
    return 2;
  }
  Cell cell;
  std::string error;
  if (!read_cell(argv[1], std::atoi(argv[2]), cell, error)) {
    std::fprintf(stderr, "winicon: %s\n", error.c_str());
    return 1;
  }
  constexpr int kScales[] = {1, 2, 3, 4, 8, 16};  // 16 to 256 pixels
  constexpr int kCount = sizeof kScales / sizeof kScales[0];
  std::vector<std::vector<uint8_t>> images;
  for (int scale : kScales) images.push_back(icon_image(cell, scale));

  std::vector<uint8_t> file;
  put16(file, 0);
  put16(file, 1);  // an icon
  put16(file, kCount);
  unsigned offset = 6 + 16 * kCount;
  for (int i = 0; i < kCount; ++i) {
    const int size = kCell * kScales[i];
    file.push_back(static_cast<uint8_t>(size >= 256 ? 0 : size));  // 0 stands for 256
    file.push_back(static_cast<uint8_t>(size >= 256 ? 0 : size));
    file.push_back(0);
    file.push_back(0);
    put16(file, 1);
    put16(file, 32);
    put32(file, static_cast<unsigned>(images[static_cast<size_t>(i)].size()));
    put32(file, offset);
    offset += static_cast<unsigned>(images[static_cast<size_t>(i)].size());
  }
  for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());

  std::FILE* out = std::fopen(argv[3], "wb");
  if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() ||
      std::fclose(out) != 0) {
    std::fprintf(stderr, "winicon: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
