/*
 * Works out from environment variables and the files on disk where the game reads its samples,
 * keeps saved files and screenshots, and finds its settings file. The helpers resolve XDG base
 * directories and the pictures directory with $HOME fallbacks, and test a directory for the first
 * sample. find_places tries the candidate places in order and stops at the first one that holds
 * samples. make_directory creates a chosen place when it is needed. Nothing is cached, so each
 * call reads the environment and the file system again.
 */
#include "app/user_places.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace app {
namespace {

namespace fs = std::filesystem;

// An unset variable and an empty one both give an empty string, so callers only test empty().
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// The base directories must be absolute; a relative one is ignored, as the
// XDG rules ask.
std::string xdg_dir(const char* variable, const char* under_home) {
  const std::string value = env(variable);
  if (!value.empty() && value[0] == '/') return value;
  const std::string home = env("HOME");
  // Without HOME there is no fallback, and the empty result tells callers to leave that place
  // unset.
  if (home.empty()) return std::string();
  return home + "/" + under_home;
}

bool has_samples(const std::string& dir) {
  std::error_code ec;
  // An empty directory means the current one. The error_code overload keeps a missing or
  // unreadable path from throwing; such a path just reads as holding no samples.
  return fs::is_regular_file(fs::path(dir.empty() ? "." : dir) / kFirstSample, ec);
}

// The pictures directory: $XDG_PICTURES_DIR, the one named in user-dirs.dirs,
// or ~/Pictures.
std::string pictures_dir() {
  std::string dir = env("XDG_PICTURES_DIR");
  if (!dir.empty() && dir[0] == '/') return dir;
  const std::string home = env("HOME");
  std::ifstream dirs(xdg_dir("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=\"";
  while (std::getline(dirs, line)) {
    // Only lines of the exact form XDG_PICTURES_DIR="..." count. The key test runs first, so an
    // empty line never reaches back().
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // A leading $HOME is expanded: "$HOME/Pics" becomes home + "/Pics", dropping the five
    // characters of "$HOME".
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // A relative or empty result, for example when HOME is unset, is skipped and later lines are
    // still tried.
    if (!value.empty() && value[0] == '/') return value;
  }
  return home.empty() ? std::string() : home + "/Pictures";
}

std::string normal(const fs::path& p) {
  return p.lexically_normal().string();
}

}  // namespace

Places find_places(const std::string& data_dir) {
  Places places;
  const std::string config = xdg_dir("XDG_CONFIG_HOME", ".config");
  places.config_file = config.empty() ? std::string() : config + "/pyrahop/pyrahop.conf";
  if (!data_dir.empty()) {
    // A given directory overrides every search, pictures included; only the settings file is still
    // placed as usual.
    places.samples = places.saved = places.pictures = data_dir;
    return places;
  }
  const std::string pictures = pictures_dir();
  places.pictures = pictures.empty() ? std::string() : pictures + "/pyrahop";
  // With samples in the current directory, samples and saved stay empty, which means the current
  // directory.
  if (has_samples("")) return places;
  const std::string exe = executable_dir();
  if (!exe.empty()) {
    const std::string run = normal(fs::path(exe) / "run");
    if (has_samples(run)) {
      places.samples = places.saved = run;
      return places;
    }
    // This path is not checked for samples; the saved files go to the XDG data directory below.
    places.samples = normal(fs::path(exe) / ".." / "share" / "pyrahop");
  }
  const std::string data = xdg_dir("XDG_DATA_HOME", ".local/share");
  // With neither XDG_DATA_HOME nor HOME, saved stays empty and falls back to the current
  // directory.
  if (!data.empty()) places.saved = data + "/pyrahop";
  return places;
}

bool make_directory(const std::string& dir, std::string& error) {
  // An empty directory stands for the current one, which needs no making.
  if (dir.empty()) return true;
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Success needs both no error and a directory actually present afterwards. The message adds the
  // system's text only when one of the calls set ec.
  if (ec || !fs::is_directory(dir, ec)) {
    error = "cannot make the directory " + dir + (ec ? ": " + ec.message() : std::string());
    return false;
  }
  return true;
}

}  // namespace app
