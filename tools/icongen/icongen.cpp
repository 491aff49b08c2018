// icongen: the desktop icon, drawn from the game's own sprite of the hopper
// standing, through the game's palette, scaled by whole multiples with the
// nearest neighbour (sharp pixels at every size). Writes DIR/N/pyrahop.png
// for each size N given.
//   icongen DIR 16 32 48 ...

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/art_data.h"
#include "gfx/palette.h"
#include "platform/shared/png_encoder.h"

namespace {

constexpr int kCell = 14;  // the hopper standing, facing down-left
constexpr int kSide = 16;

// The cell as RGBA, transparent where its mask is clear.
std::vector<uint8_t> hopper_rgba() {
  std::vector<uint8_t> rgba(kSide * kSide * 4);
  const int j = kCell - 1;
  const int base = (j % 16) * 16 + (j / 16) * 8192;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const int at = base + 256 * y + x;
      const uint8_t index = art::sprite_sheet[at];
      const bool opaque = art::sprite_sheet[at + 4096] != 0;
      uint8_t* out = &rgba[static_cast<size_t>((y * kSide + x) * 4)];
      for (int c = 0; c < 3; ++c) {
        out[c] = static_cast<uint8_t>(GamePalette[static_cast<size_t>(index * 3 + c)] * 255 / 63);
      }
      out[3] = opaque ? 255 : 0;
    }
  }
  return rgba;
}

bool write_icon(const std::string& path, const std::vector<uint8_t>& rgba, int size) {
  std::vector<uint8_t> scaled(static_cast<size_t>(size * size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const size_t from = static_cast<size_t>(((y * kSide / size) * kSide + x * kSide / size) * 4);
      std::memcpy(&scaled[static_cast<size_t>((y * size + x) * 4)], &rgba[from], 4);
    }
  }
  std::vector<uint8_t> png;
  if (!platform::encode_png(scaled.data(), size, size, platform::PngColour::kRgba, png)) {
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icongen DIR SIZE...\n");
    return 2;
  }
  const std::vector<uint8_t> rgba = hopper_rgba();
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < kSide || size % kSide != 0) {
      std::fprintf(stderr, "icongen: %s is not a whole multiple of %d\n", argv[i], kSide);
      return 2;
    }
    const std::string dir = std::string(argv[1]) + "/" + argv[i];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !write_icon(dir + "/pyrahop.png", rgba, size)) {
      std::fprintf(stderr, "icongen: cannot write %s/pyrahop.png\n", dir.c_str());
      return 1;
    }
  }
  return 0;
}
