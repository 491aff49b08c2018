// F12's screenshots: the picture as shown, at 1:1 and at the window's
// scale, never written over an earlier one.

#include "platform/shared/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "run_support.h"

namespace {

namespace fs = std::filesystem;

TEST(Screenshot, EachShotGetsNewFilesAndAFailureSaysWhy) {
  run_support::WorkDir dir("pyrahop-screenshot");
  platform::Display& d = platform::display();
  d.video[0] = 1;
  d.dac[1][0] = 63;
  std::string first, second, error;
  ASSERT_TRUE(platform::save_screenshot(d, "shots/pyrahop", 3, first, error)) << error;
  ASSERT_TRUE(platform::save_screenshot(d, "shots/pyrahop", 3, second, error)) << error;
  EXPECT_NE(first, second);
  int plain = 0, scaled = 0;
  for (const auto& f : fs::directory_iterator("shots/pyrahop")) {
    const std::string name = f.path().filename().string();
    EXPECT_EQ(name.rfind("pyrahop-", 0), 0u) << name;
    EXPECT_GT(fs::file_size(f.path()), 0u) << name;
    (name.find("-x3.png") != std::string::npos ? scaled : plain)++;
  }
  EXPECT_EQ(plain, 2);
  EXPECT_EQ(scaled, 2);

  // A file where the directory should be.
  std::ofstream("blocked") << "x";
  EXPECT_FALSE(platform::save_screenshot(d, "blocked/pyrahop", 1, first, error));
  EXPECT_NE(error.find("blocked"), std::string::npos) << error;
}

}  // namespace
