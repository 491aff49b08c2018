#include "platform/shared/screenshot.h"

#include <ctime>
#include <vector>

#include "platform/file_sync.h"
#include "platform/shared/picture_files.h"

namespace platform {
namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

}  // namespace

bool save_screenshot(const Display& display, const std::string& dir, int scale,
                     std::string& written, std::string& error) {
  if (scale < 1) scale = 1;
  FileError failure;
  if (!dir.empty() && !make_directories(dir.c_str(), failure)) {
    error = "cannot make the directory " + dir + ": " + failure.text;
    return false;
  }
  std::vector<uint8_t> plain_png, scaled_png;
  if (!screen_png(display, 1, plain_png) ||
      (scale > 1 && !screen_png(display, scale, scaled_png))) {
    error = "cannot make the picture for a screenshot";
    return false;
  }
  char stamp[32] = "pyrahop";
  const std::time_t now = std::time(nullptr);
  if (const std::tm* local = std::localtime(&now)) {
    std::strftime(stamp, sizeof stamp, "pyrahop-%Y%m%d-%H%M%S", local);
  }
  const std::string base = (dir.empty() ? std::string() : dir + kSeparator) + stamp;
  // Each file is written whole under a temporary name and takes its own
  // name only if that is free, so a shot never replaces another one nor
  // leaves a cut file behind.
  for (int n = 1; n < 1000; ++n) {
    const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    const std::string plain = name + ".png";
    const std::string scaled = name + "-x" + std::to_string(scale) + ".png";
    if (!create_file_atomically(plain.c_str(), plain_png.data(), plain_png.size(), failure)) {
      if (failure.name_taken) continue;
      error = "cannot write " + plain + ": " + failure.text;
      return false;
    }
    written = plain;
    if (scale == 1) return true;
    if (!create_file_atomically(scaled.c_str(), scaled_png.data(), scaled_png.size(), failure)) {
      // The pair keeps one name: taken by another file, both go to the next.
      remove_file(plain.c_str());
      if (failure.name_taken) continue;
      error = "cannot write " + scaled + ": " + failure.text;
      return false;
    }
    written += " and " + scaled;
    return true;
  }
  error = "no free screenshot name left in " + dir;
  return false;
}

}  // namespace platform
