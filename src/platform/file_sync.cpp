#include "platform/file_sync.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace platform {

bool sync_file(std::FILE* file) {
  if (!file) return false;
#if defined(_WIN32)
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

}  // namespace platform
