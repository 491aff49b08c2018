#include "platform/shared/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/shared/picture_files.h"

namespace platform {
namespace {

// Takes the name for us alone: the exclusive create fails on a file that is
// already there, even one made a moment ago by another program.
enum class Claim { kOurs, kTaken, kFailed };
Claim claim(const std::string& path) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wbx");
  if (!file) return errno == EEXIST ? Claim::kTaken : Claim::kFailed;
  std::fclose(file);
  return Claim::kOurs;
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
    Claim got = claim(plain);
    int why = errno;
    if (got == Claim::kOurs && scale > 1) {
      got = claim(scaled);
      why = errno;
      if (got != Claim::kOurs) std::remove(plain.c_str());
    }
    if (got == Claim::kTaken) continue;
    if (got == Claim::kFailed) {
      error = "cannot write a screenshot into " + dir + ": " + std::strerror(why);
      return false;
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
