/*
 * Reads a whole file into a string through open_file, in 4096-byte chunks.
 */
#include "platform/shared/whole_file.h"

#include <cstdio>

#include "platform/file_sync.h"

namespace platform {

bool read_whole_file(const std::string& path, std::string& out, FileMode mode) {
  std::FILE* file = open_file(path.c_str(), mode == FileMode::kText ? "r" : "rb");
  if (!file) return false;
  out.clear();
  char chunk[4096];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.append(chunk, got);
  // fread returning 0 ends the loop on error and end alike; ferror tells which.
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

}  // namespace platform
