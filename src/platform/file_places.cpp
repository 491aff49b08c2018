/*
 * Holds the two directories set before play and joins a file name onto either one in a fixed
 * buffer; the name stays bare when the directory is empty.
 */
#include "platform/file_places.h"

#include <cstdio>

namespace platform {
namespace {

std::string g_sample_dir;
std::string g_saved_dir;

FilePath join(const std::string& dir, const char* name) {
  FilePath path{};
  const int length = dir.empty()
                         ? std::snprintf(path.text, sizeof path.text, "%s", name)
                         : std::snprintf(path.text, sizeof path.text, "%s/%s", dir.c_str(), name);
  // A failed or truncated format gives an empty path rather than a cut-off one that could name
  // some other file.
  if (length < 0 || static_cast<size_t>(length) >= sizeof path.text) path.text[0] = '\0';
  return path;
}

}  // namespace

void set_file_places(std::string sample_dir, std::string saved_dir) {
  g_sample_dir = std::move(sample_dir);
  g_saved_dir = std::move(saved_dir);
}

const std::string& sample_dir() {
  return g_sample_dir;
}

const std::string& saved_dir() {
  return g_saved_dir;
}

FilePath sample_file(const char* name) {
  return join(g_sample_dir, name);
}

FilePath saved_file(const char* name) {
  return join(g_saved_dir, name);
}

}  // namespace platform
