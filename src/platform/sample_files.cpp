/*
 * Keeps one sample directory and opens named files under it, or by the bare name when it is empty.
 */
#include "platform/sample_files.h"

namespace platform {

namespace {

std::string sample_directory;

}  // namespace

void set_sample_directory(const std::string& directory) {
  sample_directory = directory;
}

std::FILE* open_sample_file(const char* name) {
  if (sample_directory.empty()) return std::fopen(name, "rb");
  std::string path = sample_directory;
  // Adds a slash only when missing, so "data" and "data/" both give "data/name".
  if (path.back() != '/') path += '/';
  path += name;
  return std::fopen(path.c_str(), "rb");
}

}  // namespace platform
