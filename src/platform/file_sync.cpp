#include "platform/file_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace platform {

bool sync_file(std::FILE* file) {
  if (!file) return false;
  return fsync(fileno(file)) == 0;
}

bool replace_file(const char* temporary, const char* target) {
  if (std::rename(temporary, target) != 0) return false;
  // The new name lives in the directory: flush it too.
  const char* slash = std::strrchr(target, '/');
  const std::string directory =
      slash ? std::string(target, slash == target ? 1 : static_cast<size_t>(slash - target)) : ".";
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return true;  // the move is done; some systems cannot open directories
  fsync(fd);
  close(fd);
  return true;
}

}  // namespace platform
