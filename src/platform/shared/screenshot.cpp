#include "platform/shared/screenshot.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/shared/picture_files.h"

namespace platform {
namespace {

// Takes the name for us alone: the exclusive create fails on a file that is
// already there, even one made a moment ago by another program.
bool claim(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wbx");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace

bool save_screenshot(const Display& display, const std::string& dir, int scale,
                     std::string& written, std::string& error) {
  std::error_code ec;
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot make the directory " + dir + ": " + ec.message();
    return false;
  }
  char stamp[32] = "pyrahop";
  const std::time_t now = std::time(nullptr);
  if (const std::tm* local = std::localtime(&now)) {
    std::strftime(stamp, sizeof stamp, "pyrahop-%Y%m%d-%H%M%S", local);
  }
  const std::string base = (dir.empty() ? std::string() : dir + "/") + stamp;
  for (int n = 1; n < 1000; ++n) {
    const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    const std::string plain = name + ".png";
    const std::string scaled = name + "-x" + std::to_string(scale) + ".png";
    if (!claim(plain)) continue;
    if (scale > 1 && !claim(scaled)) {
      std::remove(plain.c_str());
      continue;
    }
    if (!write_png(plain, display, 1, error)) return false;
    written = plain;
    if (scale > 1) {
      if (!write_png(scaled, display, scale, error)) return false;
      written += " and " + scaled;
    }
    return true;
  }
  error = "no free screenshot name left in " + dir;
  return false;
}

}  // namespace platform
