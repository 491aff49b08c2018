// The POSIX version of the game's file calls.
#if !defined(_WIN32)

#include "platform/file_sync.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/machine.h"

namespace platform {

namespace {

void set_error(FileError& error, int code) {
  std::snprintf(error.text, sizeof error.text, "%s", std::strerror(code));
}

void set_error(FileError& error, const char* text) {
  std::snprintf(error.text, sizeof error.text, "%s", text);
}

// The directory part of `path` ("." for a bare name), for the temporary
// file and the push of the directory. False when it does not fit.
bool directory_of(const char* path, char* out, size_t out_size) {
  const char* slash = std::strrchr(path, '/');
  if (!slash) return std::snprintf(out, out_size, ".") < static_cast<int>(out_size);
  const size_t length = slash == path ? 1 : static_cast<size_t>(slash - path);
  if (length >= out_size) return false;
  std::memcpy(out, path, length);
  out[length] = '\0';
  return true;
}

bool write_all(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The rename is on the disk only once the directory is.
void sync_directory(const char* directory) {
  const int fd = ::open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes the bytes into a fresh temporary file beside `path` and pushes it to
// the disk. Its name goes to `temp`; false (nothing left behind, errno telling
// why) on failure.
bool write_temporary(const char* path, const void* bytes, size_t size, char* temp, size_t temp_size,
                     FileError& error) {
  static unsigned counter = 0;
  int fd = -1;
  // A name nobody else uses, opened only if nothing at all stands there: a
  // planted file or link of the same name is never written through.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    const unsigned salt = static_cast<unsigned>(std::time(nullptr)) * 2654435761u + ++counter;
    if (std::snprintf(temp, temp_size, "%s.%ld-%08x.tmp", path, static_cast<long>(::getpid()),
                      salt) >= static_cast<int>(temp_size)) {
      set_error(error, ENAMETOOLONG);
      return false;
    }
    fd = ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      const int code = errno;
      set_error(error, code);
      errno = code;  // for the caller's look at a full disk
      return false;
    }
  }
  if (fd < 0) {
    set_error(error, EEXIST);
    return false;
  }
  // The new file keeps the rights of the one it replaces.
  struct stat old {};
  if (::stat(path, &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
  int code = 0;
  if (!write_all(fd, static_cast<const uint8_t*>(bytes), size) || ::fsync(fd) != 0) code = errno;
  if (::close(fd) != 0 && code == 0) code = errno;
  if (code != 0) {
    set_error(error, code);
    ::unlink(temp);
    errno = code;
    return false;
  }
  return true;
}

constexpr size_t kPathMax = 4096;

bool no_room(int code) {
  return code == ENOSPC || code == EDQUOT;
}

// A full disk has no room for a second copy, but an existing file of at
// least the new size has room for the bytes where its own stand: one write
// of the whole, then cut to size and pushed to the disk.
bool overwrite_in_place(const char* path, const void* bytes, size_t size) {
  const int fd = ::open(path, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_size >= static_cast<off_t>(size) &&
            ::pwrite(fd, bytes, size, 0) == static_cast<ssize_t>(size) &&
            ::ftruncate(fd, static_cast<off_t>(size)) == 0 && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok;
}

}  // namespace

std::FILE* open_regular_file(const char* path, OpenResult& result, bool* writable) {
  // Looked at before opening: opening a device or a FIFO may already wait or
  // do something.
  struct stat st {};
  if (::stat(path, &st) != 0) {
    result = errno == ENOENT ? OpenResult::kMissing : OpenResult::kRefused;
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    result = OpenResult::kNotRegular;
    return nullptr;
  }
  // Non-blocking, and looked at again once open, in case the name changed
  // hands in between.
  int fd = -1;
  if (writable) {
    fd = ::open(path, O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    *writable = fd >= 0;
  }
  if (fd < 0) fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    result = errno == ENOENT ? OpenResult::kMissing : OpenResult::kRefused;
    return nullptr;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    result = OpenResult::kNotRegular;
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    result = OpenResult::kRefused;
    return nullptr;
  }
  result = OpenResult::kOpened;
  return file;
}

bool save_file_atomically(const char* path, const void* bytes, size_t size, FileError& error) {
  char directory[kPathMax];
  char temp[kPathMax];
  if (!directory_of(path, directory, sizeof directory)) {
    set_error(error, ENAMETOOLONG);
    return false;
  }
  if (!write_temporary(path, bytes, size, temp, sizeof temp, error)) {
    if (!no_room(errno) || !overwrite_in_place(path, bytes, size)) return false;
    files_saved();
    return true;
  }
  if (::rename(temp, path) != 0) {
    set_error(error, errno);
    ::unlink(temp);
    return false;
  }
  sync_directory(directory);
  files_saved();
  return true;
}

bool create_file_atomically(const char* path, const void* bytes, size_t size, FileError& error) {
  char directory[kPathMax];
  char temp[kPathMax];
  if (!directory_of(path, directory, sizeof directory)) {
    set_error(error, ENAMETOOLONG);
    return false;
  }
  if (!write_temporary(path, bytes, size, temp, sizeof temp, error)) return false;
  // A hard link takes the name only if it is free; file systems without
  // links get a rename after a last look.
  bool ok = ::link(temp, path) == 0;
  int code = errno;
  if (!ok && code != EEXIST) {
    struct stat st {};
    if (::lstat(path, &st) == 0) {
      code = EEXIST;
    } else {
      ok = ::rename(temp, path) == 0;
      code = errno;
    }
  }
  ::unlink(temp);
  if (!ok) {
    set_error(error, code);
    error.name_taken = code == EEXIST;
    return false;
  }
  sync_directory(directory);
  files_saved();
  return true;
}

bool make_directories(const char* path, FileError& error) {
  char made[kPathMax];
  const size_t length = std::strlen(path);
  if (length == 0 || length >= sizeof made) {
    set_error(error, length == 0 ? ENOENT : ENAMETOOLONG);
    return false;
  }
  std::memcpy(made, path, length + 1);
  // Each leading part in turn, then the whole.
  for (size_t i = 1; i <= length; ++i) {
    if (i < length && made[i] != '/') continue;
    const char kept = made[i];
    made[i] = '\0';
    if (::mkdir(made, 0777) != 0) {
      // Refused or there already: fine if a directory stands there.
      const int code = errno;
      struct stat st {};
      if (::stat(made, &st) != 0 || !S_ISDIR(st.st_mode)) {
        set_error(error, code == EEXIST ? ENOTDIR : code);
        return false;
      }
    }
    made[i] = kept;
  }
  return true;
}

bool remove_file(const char* path) {
  return ::unlink(path) == 0;
}

std::FILE* open_file(const char* path, const char* mode) {
  return std::fopen(path, mode);
}

FileLock::~FileLock() {
  unlock();
}

LockResult FileLock::lock(const char* path, FileError& error) {
  unlock();
  // Each try waits 10 ms; a save holds the lock for a few only.
  constexpr int kTries = 300;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    OpenResult result{};
    std::FILE* probe = open_regular_file(path, result);
    if (!probe) {
      if (result == OpenResult::kMissing) return LockResult::kMissing;
      set_error(error, result == OpenResult::kNotRegular ? "not a regular file" : "cannot open it");
      return LockResult::kFailed;
    }
    const int fd = ::dup(::fileno(probe));
    std::fclose(probe);
    if (fd < 0) {
      set_error(error, errno);
      return LockResult::kFailed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int code = errno;
      ::close(fd);
      if (code != EWOULDBLOCK && code != EINTR) {
        set_error(error, code);
        return LockResult::kFailed;
      }
      const timespec pause{0, 10 * 1000 * 1000};
      ::nanosleep(&pause, nullptr);
      continue;
    }
    // Locked; but if a save replaced the file meanwhile, the lock is on the
    // old one and must be taken again on the file the name now stands for.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && ::stat(path, &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      handle_ = fd;
      return LockResult::kLocked;
    }
    ::close(fd);
  }
  set_error(error, "locked by another program");
  return LockResult::kFailed;
}

size_t FileLock::read(void* bytes, size_t size) {
  if (handle_ < 0) return 0;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(static_cast<int>(handle_), static_cast<uint8_t*>(bytes) + done,
                              size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

void FileLock::unlock() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));  // closing releases the lock
  handle_ = -1;
}

}  // namespace platform

#endif
