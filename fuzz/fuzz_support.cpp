/*
 * Shared helpers of the fuzz targets. A broken property prints its place, message and condition,
 * then aborts. The scratch directory is made once, on first request, in /dev/shm when that is
 * writable, and it is removed at exit. write_file aborts on any failure.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fuzz {

void fail(const char* file, int line, const char* condition, const char* what) {
  std::fprintf(stderr, "%s:%d: property broken: %s (%s)\n", file, line, what, condition);
  std::abort();
}

namespace {

struct ScratchDir {
  std::string path;
  ScratchDir() {
    // In memory where there is such a place: the readers sync what they
    // write, which costs nothing there.
    char pattern[] = "/dev/shm/pyrahop-fuzz-XXXXXX";
    // Copies 25 bytes, the /tmp pattern and its terminator, into the longer array.
    if (access("/dev/shm", W_OK) != 0) std::memcpy(pattern, "/tmp/pyrahop-fuzz-XXXXXX", 25);
    if (!mkdtemp(pattern)) {
      std::perror("mkdtemp");
      std::abort();
    }
    path = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::string& scratch_dir() {
  static ScratchDir dir;
  return dir.path;
}

void write_file(const std::string& path, const uint8_t* bytes, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // fclose is checked too; an empty input writes no bytes.
  if (!f || (size && std::fwrite(bytes, 1, size, f) != size) || std::fclose(f) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
}

}  // namespace fuzz
