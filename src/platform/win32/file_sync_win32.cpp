// The Windows version of the game's file calls. Paths arrive as UTF-8 and
// are turned into wide strings in fixed buffers (no allocation in play), so a
// folder name in any script works.
#include <windows.h>
// After windows.h, which they need.
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cwchar>

#include "platform/file_sync.h"
#include "platform/machine.h"

namespace platform {

namespace {

constexpr size_t kPathMax = 4096;

void set_error(FileError& error, DWORD code) {
  wchar_t text[sizeof error.text];
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                     text, static_cast<DWORD>(sizeof error.text), nullptr);
  if (n == 0) {
    std::snprintf(error.text, sizeof error.text, "error %lu", static_cast<unsigned long>(code));
    return;
  }
  const int m = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), error.text,
                                    static_cast<int>(sizeof error.text) - 1, nullptr, nullptr);
  size_t length = m > 0 ? static_cast<size_t>(m) : 0;
  while (length > 0 && (error.text[length - 1] == '\n' || error.text[length - 1] == '\r' ||
                        error.text[length - 1] == '.' || error.text[length - 1] == ' ')) {
    --length;
  }
  error.text[length] = '\0';
}

void set_error(FileError& error, const char* text) {
  std::snprintf(error.text, sizeof error.text, "%s", text);
}

// UTF-8 to a wide path in `out`; false when it does not fit.
bool to_wide(const char* path, wchar_t (&out)[kPathMax]) {
  const int n =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, out, static_cast<int>(kPathMax));
  return n > 0;
}

bool is_regular(DWORD attributes) {
  return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

bool missing(DWORD code) {
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

bool no_room(DWORD code) {
  return code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL;
}

bool write_all(HANDLE file, const void* bytes, size_t size) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  while (size > 0) {
    const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, p, chunk, &written, nullptr) || written == 0) return false;
    p += written;
    size -= written;
  }
  return true;
}

// Writes the bytes into a fresh temporary file beside `path` (created only
// where nothing stands) and flushes it to the disk. Its name goes to `temp`;
// false with nothing left behind, the reason in `error` and GetLastError().
bool write_temporary(const char* path, const void* bytes, size_t size, wchar_t (&temp)[kPathMax],
                     FileError& error) {
  static unsigned counter = 0;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    char name[kPathMax];
    const unsigned salt = static_cast<unsigned>(GetTickCount()) * 2654435761u + ++counter;
    if (std::snprintf(name, sizeof name, "%s.%lu-%08x.tmp", path,
                      static_cast<unsigned long>(GetCurrentProcessId()),
                      salt) >= static_cast<int>(sizeof name) ||
        !to_wide(name, temp)) {
      set_error(error, ERROR_FILENAME_EXCED_RANGE);
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return false;
    }
    file = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
      const DWORD code = GetLastError();
      set_error(error, code);
      SetLastError(code);
      return false;
    }
  }
  if (file == INVALID_HANDLE_VALUE) {
    set_error(error, ERROR_FILE_EXISTS);
    return false;
  }
  DWORD code = 0;
  if (!write_all(file, bytes, size) || !FlushFileBuffers(file)) code = GetLastError();
  if (!CloseHandle(file) && code == 0) code = GetLastError();
  if (code != 0) {
    set_error(error, code);
    DeleteFileW(temp);
    SetLastError(code);
    return false;
  }
  return true;
}

// A full disk has no room for a second copy, but an existing file of at
// least the new size has room for the bytes where its own stand.
bool overwrite_in_place(const char* path, const void* bytes, size_t size) {
  wchar_t wide[kPathMax];
  if (!to_wide(path, wide)) return false;
  const HANDLE file = CreateFileW(wide, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER length{};
  bool ok = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &length) &&
            length.QuadPart >= static_cast<LONGLONG>(size) && write_all(file, bytes, size) &&
            SetEndOfFile(file) && FlushFileBuffers(file);
  ok = CloseHandle(file) && ok;
  return ok;
}

bool is_separator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

// Makes the folder named by the first `length` characters of `path`, after
// its parents: up to the nearest one that is there, then down again.
bool make_folder(wchar_t* path, size_t length, FileError& error) {
  const wchar_t kept = path[length];
  path[length] = L'\0';
  bool ok = true;
  const DWORD attributes = GetFileAttributesW(path);
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    ok = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (!ok) set_error(error, "it is a file, not a folder");
  } else {
    size_t parent = length;
    while (parent > 0 && !is_separator(path[parent - 1])) --parent;
    while (parent > 0 && is_separator(path[parent - 1])) --parent;
    // Not above a drive ("C:") or the start of a network name.
    if (parent > 2) ok = make_folder(path, parent, error);
    if (ok && !CreateDirectoryW(path, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      set_error(error, GetLastError());
      ok = false;
    }
  }
  path[length] = kept;
  return ok;
}

}  // namespace

bool make_directories(const char* path, FileError& error) {
  wchar_t wide[kPathMax];
  if (!to_wide(path, wide)) {
    set_error(error, ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  size_t length = std::wcslen(wide);
  while (length > 1 && is_separator(wide[length - 1])) --length;
  return length > 0 && make_folder(wide, length, error);
}

bool remove_file(const char* path) {
  wchar_t wide[kPathMax];
  return to_wide(path, wide) && DeleteFileW(wide);
}

std::FILE* open_file(const char* path, const char* mode) {
  wchar_t wide[kPathMax];
  wchar_t wide_mode[8];
  if (!to_wide(path, wide) || MultiByteToWideChar(CP_UTF8, 0, mode, -1, wide_mode, 8) <= 0) {
    errno = EINVAL;  // not UTF-8, or too long for a path
    return nullptr;
  }
  return _wfopen(wide, wide_mode);
}

std::FILE* open_regular_file(const char* path, OpenResult& result, bool* writable) {
  wchar_t wide[kPathMax];
  if (!to_wide(path, wide)) {
    result = OpenResult::kRefused;
    return nullptr;
  }
  // Looked at before opening: a device must never be opened for a file.
  const DWORD attributes = GetFileAttributesW(wide);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    result = missing(GetLastError()) ? OpenResult::kMissing : OpenResult::kRefused;
    return nullptr;
  }
  if (!is_regular(attributes)) {
    result = OpenResult::kNotRegular;
    return nullptr;
  }
  // Shared for deleting too, so that a save may replace the file meanwhile.
  constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE file = INVALID_HANDLE_VALUE;
  if (writable) {
    file = CreateFileW(wide, GENERIC_READ | GENERIC_WRITE, kShare, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    *writable = file != INVALID_HANDLE_VALUE && !(attributes & FILE_ATTRIBUTE_READONLY);
  }
  if (file == INVALID_HANDLE_VALUE) {
    file = CreateFileW(wide, GENERIC_READ, kShare, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
  }
  if (file == INVALID_HANDLE_VALUE) {
    result = missing(GetLastError()) ? OpenResult::kMissing : OpenResult::kRefused;
    return nullptr;
  }
  // Looked at again once open, in case the name changed hands in between.
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
      !is_regular(info.dwFileAttributes)) {
    CloseHandle(file);
    result = OpenResult::kNotRegular;
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    result = OpenResult::kRefused;
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, "rb");
  if (!stream) {
    _close(fd);
    result = OpenResult::kRefused;
    return nullptr;
  }
  result = OpenResult::kOpened;
  return stream;
}

bool save_file_atomically(const char* path, const void* bytes, size_t size, FileError& error) {
  wchar_t wide[kPathMax];
  wchar_t temp[kPathMax];
  if (!to_wide(path, wide)) {
    set_error(error, ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  if (!write_temporary(path, bytes, size, temp, error)) {
    if (!no_room(GetLastError()) || !overwrite_in_place(path, bytes, size)) return false;
    files_saved();
    return true;
  }
  // Write-through: the move is on the disk when the call returns.
  if (!MoveFileExW(temp, wide, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    set_error(error, GetLastError());
    DeleteFileW(temp);
    return false;
  }
  files_saved();
  return true;
}

bool create_file_atomically(const char* path, const void* bytes, size_t size, FileError& error) {
  wchar_t wide[kPathMax];
  wchar_t temp[kPathMax];
  if (!to_wide(path, wide)) {
    set_error(error, ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  if (!write_temporary(path, bytes, size, temp, error)) return false;
  // Without MOVEFILE_REPLACE_EXISTING the move takes the name only if it is
  // free.
  if (!MoveFileExW(temp, wide, MOVEFILE_WRITE_THROUGH)) {
    const DWORD code = GetLastError();
    set_error(error, code);
    error.name_taken = code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS;
    DeleteFileW(temp);
    return false;
  }
  files_saved();
  return true;
}

// Windows cannot put a new file in place of one that is open, so the lock is
// held on a companion file, "<name>.lock", that no save replaces; the file
// itself is opened only for the moment of reading it.
FileLock::~FileLock() {
  unlock();
}

LockResult FileLock::lock(const char* path, FileError& error) {
  unlock();
  wchar_t wide[kPathMax];
  char lock_name[kPathMax];
  wchar_t lock_wide[kPathMax];
  if (!to_wide(path, wide) ||
      std::snprintf(lock_name, sizeof lock_name, "%s.lock", path) >=
          static_cast<int>(sizeof lock_name) ||
      !to_wide(lock_name, lock_wide)) {
    set_error(error, ERROR_FILENAME_EXCED_RANGE);
    return LockResult::kFailed;
  }
  const DWORD attributes = GetFileAttributesW(wide);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (missing(GetLastError())) return LockResult::kMissing;
    set_error(error, GetLastError());
    return LockResult::kFailed;
  }
  if (!is_regular(attributes)) {
    set_error(error, "not a regular file");
    return LockResult::kFailed;
  }
  const HANDLE file = CreateFileW(lock_wide, GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    set_error(error, GetLastError());
    return LockResult::kFailed;
  }
  // Each try waits 10 ms; a save holds the lock for a few only.
  constexpr int kTries = 300;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    OVERLAPPED whole{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                   &whole)) {
      handle_ = reinterpret_cast<intptr_t>(file);
      return LockResult::kLocked;
    }
    if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) {
      set_error(error, GetLastError());
      CloseHandle(file);
      return LockResult::kFailed;
    }
    Sleep(10);
  }
  CloseHandle(file);
  set_error(error, "locked by another program");
  return LockResult::kFailed;
}

size_t FileLock::read(void* bytes, size_t size) {
  if (handle_ == -1) return 0;
  // The file's own name is the lock file's without ".lock".
  wchar_t wide[kPathMax];
  const DWORD n = GetFinalPathNameByHandleW(reinterpret_cast<HANDLE>(handle_), wide,
                                            static_cast<DWORD>(kPathMax), FILE_NAME_NORMALIZED);
  constexpr DWORD kSuffix = 5;  // ".lock"
  if (n <= kSuffix || n >= kPathMax) return 0;
  wide[n - kSuffix] = L'\0';
  const HANDLE file =
      CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  size_t done = 0;
  if (GetFileType(file) == FILE_TYPE_DISK) {
    while (done < size) {
      const size_t left = size - done;
      DWORD got = 0;
      const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
      if (!ReadFile(file, static_cast<uint8_t*>(bytes) + done, chunk, &got, nullptr) || got == 0) {
        break;
      }
      done += got;
    }
  }
  CloseHandle(file);
  return done;
}

void FileLock::unlock() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));  // closing releases the lock
  handle_ = -1;
}

}  // namespace platform
