// The flushed and atomic saves, the Windows way.
#include <windows.h>
// After windows.h, which it needs.
#include <io.h>

#include "platform/file_sync.h"
#include "platform/win32/wide_paths.h"

namespace platform {

bool sync_file(std::FILE* file) {
  if (!file) return false;
  const intptr_t handle = _get_osfhandle(_fileno(file));
  if (handle == -1) return false;
  return FlushFileBuffers(reinterpret_cast<HANDLE>(handle)) != 0;
}

bool replace_file(const char* temporary, const char* target) {
  // Write-through: the move is on the disk when the call returns.
  return MoveFileExW(win32::widen(temporary).c_str(), win32::widen(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace platform
