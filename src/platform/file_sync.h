// The game's own files on the disk, kept safe: only regular files are opened
// (a FIFO or a device in a file's place must never stall the start), a file
// is replaced as a whole through a fresh temporary file that reaches the disk
// before it takes the file's name, and two copies of the game sharing a
// directory take turns at changing a file.
//
// After every save that succeeded the backend hears of it (files_saved), so
// a machine that keeps its files in memory, the browser, stores them now.
//
// This is the one place that knows the system's file calls. file_sync.cpp
// holds the POSIX version; another system brings its own file beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace platform {

// Why a file operation failed, in the system's words ("No space left on
// device"); a fixed buffer, so a failure in play allocates nothing.
struct FileError {
  char text[128] = "";
  bool name_taken = false;  // create_file_atomically: a file of that name is there
};

enum class OpenResult {
  kOpened,      // a regular file, open for reading
  kMissing,     // nothing by that name
  kNotRegular,  // a directory, a FIFO, a device: refused without reading
  kRefused,     // there, but it cannot be read (no rights, a broken link...)
};

// Opens an existing regular file for binary reading without ever waiting on
// it. When `writable` is given it is set to whether the file may also be
// written. Null unless the result is kOpened.
std::FILE* open_regular_file(const char* path, OpenResult& result, bool* writable = nullptr);

// Replaces the file at `path` with `size` bytes, all or nothing. The bytes go
// into a temporary file of a fresh name in the same directory, created
// exclusively (it never writes through an existing file or link), pushed to
// the disk and then renamed to `path`; the directory is pushed after that.
// On a full disk an existing file of at least `size` bytes is overwritten
// in place instead (one write, then cut to size). On failure the old file is
// as it was, no temporary file is left, and `error` says why.
bool save_file_atomically(const char* path, const void* bytes, size_t size, FileError& error);

// The same for a file that is not there yet: fails, leaving it alone, when
// a file of that name appeared meanwhile.
bool create_file_atomically(const char* path, const void* bytes, size_t size, FileError& error);

// Makes the directory `path` and those of its parents that are missing;
// false, with the reason in `error`, when one cannot be made or a file
// stands in the place of one.
bool make_directories(const char* path, FileError& error);

// Deletes the file `path`; false when it cannot.
bool remove_file(const char* path);

// std::fopen for a name in UTF-8 on every system (Windows' own fopen takes
// the code page, which cannot name every file): for the files a player names,
// recordings, traces, pictures. Null with errno set when it cannot.
std::FILE* open_file(const char* path, const char* mode);

enum class LockResult {
  kLocked,
  kMissing,  // no file of that name: nothing to lock (nor to lose)
  kFailed,   // not a regular file, no rights, or held by another for too long
};

// An exclusive advisory lock on the file that `path` names, held for a
// read-change-write of it that another copy of the game may be doing too.
// Every save under the lock replaces the file through save_file_atomically;
// a lock taken on a file that was replaced meanwhile is taken again on the
// new one. Released by unlock() or the destructor.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Waits a few seconds at most for another holder; `error` says why the
  // lock failed.
  LockResult lock(const char* path, FileError& error);
  // Reads up to `size` bytes from the start of the locked file; the count read.
  size_t read(void* bytes, size_t size);
  void unlock();

 private:
  intptr_t handle_ = -1;
};

}  // namespace platform
