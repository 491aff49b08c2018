#include "app/session_files.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "front/key_setup.h"
#include "platform/file_sync.h"
#include "scores/high_scores.h"
#ifdef _WIN32
#include "platform/win32/wide_paths.h"
#endif

namespace app {
namespace {

namespace fs = std::filesystem;

// Between our UTF-8 names and the library's paths: on Windows a path made
// from a narrow string is read in the code page, so it goes through UTF-16.
fs::path system_path(const std::string& utf8) {
#ifdef _WIN32
  return fs::path(platform::win32::widen(utf8));
#else
  return fs::path(utf8);
#endif
}

std::string utf8_path(const fs::path& path) {
#ifdef _WIN32
  return platform::win32::narrow(path.wstring());
#else
  return path.string();
#endif
}

}  // namespace

std::vector<platform::SavedFile> read_saved_files(const std::string& dir) {
  std::vector<platform::SavedFile> files;
  for (const char* name : {kHighScoreFileName, kKeysFileName}) {
    platform::SavedFile f;
    f.name = name;
    const std::string path = (dir.empty() ? std::string() : dir + "/") + name;
    if (std::FILE* in = platform::open_file(path.c_str(), "rb")) {
      f.present = true;
      // Our files are small; anything past this is not the game's anyway.
      uint8_t buffer[4096];
      f.bytes.assign(buffer, buffer + std::fread(buffer, 1, sizeof buffer, in));
      std::fclose(in);
    }
    files.push_back(std::move(f));
  }
  return files;
}

bool load_recording(const std::string& path, const std::string& version, platform::Recording& out,
                    std::string& error) {
  return platform::read_recording(path, out, error) &&
         platform::recording_fits(out, version, error);
}

bool make_scratch_dir(std::string& dir, std::string& error) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) {
    error = "no temporary directory: " + ec.message();
    return false;
  }
  std::mt19937_64 random(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = base / ("pyrahop-replay-" + std::to_string(random() % 1000000000));
    // create_directory is false when the name was taken: try another.
    if (fs::create_directory(candidate, ec)) {
      fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, ec);
      dir = utf8_path(candidate);
      return true;
    }
  }
  error = "cannot make a scratch directory in " + utf8_path(base);
  return false;
}

void remove_scratch(const std::string& dir) {
  if (dir.empty()) return;
  std::error_code ec;
  fs::remove_all(system_path(dir), ec);
}

}  // namespace app
