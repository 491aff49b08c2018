// The picture files: PNG as the game writes it, read back with zlib alone,
// and F12's screenshots, at 1:1 and at the window's scale, never written
// over an earlier one.

#include "platform/shared/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/shared/picture_files.h"
#include "platform/shared/png_encoder.h"
#include "png_reader.h"
#include "run_support.h"

namespace {

namespace fs = std::filesystem;

// Every palette index on screen, and a palette with the levels' ends in it.
platform::Display& busy_display() {
  platform::Display& d = platform::display();
  for (int i = 0; i < platform::kScreenBytes; ++i) {
    d.video[i] = static_cast<uint8_t>(i * 7 + i / 240);
  }
  for (int c = 0; c < 256; ++c) {
    for (int k = 0; k < 3; ++k) d.dac[c][k] = static_cast<uint8_t>((c * (k + 3)) & 63);
  }
  d.dac[0][0] = d.dac[0][1] = d.dac[0][2] = 0;
  d.dac[1][0] = 63;
  d.dac[1][1] = 32;
  d.dac[1][2] = 1;
  return d;
}

// What a picture of `d` at `scale` must hold: each DAC level (0..63) widened
// to 0..255, each screen pixel a scale x scale square.
void expect_picture_of(const platform::Display& d, int scale, const png_reader::Image& image) {
  ASSERT_TRUE(image.ok()) << image.error;
  const uint32_t side = 240u * static_cast<uint32_t>(scale);
  ASSERT_EQ(image.width, side);
  ASSERT_EQ(image.height, side);
  ASSERT_EQ(image.channels, 3);
  size_t wrong = 0;
  for (uint32_t y = 0; y < side; ++y) {
    for (uint32_t x = 0; x < side; ++x) {
      const uint8_t* dac = d.dac[d.video[(y / scale) * 240 + x / scale]];
      const uint8_t* got = &image.pixels[(size_t{y} * side + x) * 3];
      for (int k = 0; k < 3; ++k) wrong += got[k] != dac[k] * 255 / 63;
    }
  }
  EXPECT_EQ(wrong, 0u);
  // The levels 63, 32 and 1 of index 1 (first shown at x 183 of the top
  // row), in figures.
  for (int i = 0; i < platform::kScreenBytes; ++i) {
    if (d.video[i] != 1) continue;
    const size_t at = (size_t{static_cast<uint32_t>(i / 240 * scale)} * side +
                       static_cast<uint32_t>(i % 240 * scale)) *
                      3;
    EXPECT_EQ(image.pixels[at], 255);
    EXPECT_EQ(image.pixels[at + 1], 129);
    EXPECT_EQ(image.pixels[at + 2], 4);
    break;
  }
}

TEST(PictureFiles, WrittenPngReadsBackAsTheShownPixels) {
  run_support::WorkDir dir("pyrahop-picture-files");
  const platform::Display& d = busy_display();
  for (int scale : {1, 3}) {
    SCOPED_TRACE(scale);
    std::string error;
    ASSERT_TRUE(platform::write_png("shot.png", d, scale, error)) << error;
    const png_reader::Image image = png_reader::read("shot.png");
    expect_picture_of(d, scale, image);
    EXPECT_EQ(image.chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  }
}

TEST(PngEncoder, PicturesOfEveryKindComeBackByteForByte) {
  struct Case {
    const char* what;
    int width, height;
    platform::PngColour colour;
    int pattern;  // 0 noise, 1 gradients, 2 one colour, 3 stripes
  };
  const Case cases[] = {
      {"one pixel", 1, 1, platform::PngColour::kRgb, 0},
      {"one column", 1, 9, platform::PngColour::kRgba, 1},
      {"odd noise", 7, 5, platform::PngColour::kRgb, 0},
      {"gradients", 64, 48, platform::PngColour::kRgba, 1},
      {"gradients, RGB", 33, 17, platform::PngColour::kRgb, 1},
      {"one colour", 240, 240, platform::PngColour::kRgb, 2},
      {"stripes", 50, 40, platform::PngColour::kRgba, 3},
  };
  std::mt19937 random(7);
  unsigned filters_seen = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t channels = c.colour == platform::PngColour::kRgba ? 4 : 3;
    std::vector<uint8_t> pixels(static_cast<size_t>(c.width * c.height) * channels);
    for (size_t i = 0; i < pixels.size(); ++i) {
      const size_t x = i / channels % static_cast<size_t>(c.width);
      const size_t y = i / channels / static_cast<size_t>(c.width);
      const size_t k = i % channels;
      switch (c.pattern) {
        case 0:
          pixels[i] = static_cast<uint8_t>(random());
          break;
        case 1:
          pixels[i] = static_cast<uint8_t>(x * (k + 1) * 3 + y * y * (4 - k) + x * y);
          break;
        case 2:
          pixels[i] = static_cast<uint8_t>(40 * k + 9);
          break;
        default:
          pixels[i] = static_cast<uint8_t>((x / 3 + y / 2) % 2 ? 200 - k : 17 * k);
          break;
      }
    }
    std::vector<uint8_t> png;
    ASSERT_TRUE(platform::encode_png(pixels.data(), c.width, c.height, c.colour, png));
    const png_reader::Image image = png_reader::decode(png);
    ASSERT_TRUE(image.ok()) << image.error;
    EXPECT_EQ(image.width, static_cast<uint32_t>(c.width));
    EXPECT_EQ(image.height, static_cast<uint32_t>(c.height));
    EXPECT_EQ(static_cast<size_t>(image.channels), channels);
    EXPECT_EQ(image.pixels, pixels);
    filters_seen |= image.filters_used;
  }
  // The rows went through every one of the five filters somewhere.
  EXPECT_EQ(filters_seen, 0x1Fu);

  // Sizes PNG cannot hold, or we will not.
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {100000, 100000}}) {
    std::vector<uint8_t> png{1, 2, 3};
    const uint8_t pixel[4] = {};
    EXPECT_FALSE(platform::encode_png(pixel, w, h, platform::PngColour::kRgb, png))
        << w << "x" << h;
    EXPECT_TRUE(png.empty());
  }
}

// The reader's own checks are real: a changed byte or a cut file is caught.
TEST(PngEncoder, DamageIsCaughtOnReading) {
  std::vector<uint8_t> png;
  ASSERT_TRUE(platform::screen_png(busy_display(), 1, png));
  ASSERT_TRUE(png_reader::decode(png).ok());
  std::vector<uint8_t> changed = png;
  changed[png.size() / 2] ^= 0x10;
  EXPECT_EQ(png_reader::decode(changed).error, "bad CRC in IDAT");
  const std::vector<uint8_t> cut(png.begin(), png.end() - 12);
  EXPECT_EQ(png_reader::decode(cut).error, "cut off before IEND");
}

TEST(Screenshot, EachShotGetsNewFilesAndAFailureSaysWhy) {
  run_support::WorkDir dir("pyrahop-screenshot");
  const platform::Display& d = busy_display();
  std::string first, second, error;
  ASSERT_TRUE(platform::save_screenshot(d, "shots/pyrahop", 3, first, error)) << error;
  ASSERT_TRUE(platform::save_screenshot(d, "shots/pyrahop", 3, second, error)) << error;
  EXPECT_NE(first, second);
  int plain = 0, scaled = 0;
  for (const auto& f : fs::directory_iterator("shots/pyrahop")) {
    const std::string name = f.path().filename().string();
    EXPECT_EQ(name.rfind("pyrahop-", 0), 0u) << name;
    const bool is_scaled = name.find("-x3.png") != std::string::npos;
    SCOPED_TRACE(name);
    expect_picture_of(d, is_scaled ? 3 : 1, png_reader::read(f.path().string()));
    (is_scaled ? scaled : plain)++;
  }
  EXPECT_EQ(plain, 2);
  EXPECT_EQ(scaled, 2);

  // A file where the directory should be.
  std::ofstream("blocked") << "x";
  EXPECT_FALSE(platform::save_screenshot(d, "blocked/pyrahop", 1, first, error));
  EXPECT_NE(error.find("blocked"), std::string::npos) << error;
}

}  // namespace
