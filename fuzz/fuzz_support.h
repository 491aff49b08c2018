// What the fuzz targets share: a scratch directory of their own to put the
// fuzzed bytes in as files, and a check that stops the run with a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Stops the fuzzer (a crash it records with the input) when a property of the
// reader does not hold.
#define FUZZ_CHECK(condition, what) \
  ((condition) ? static_cast<void>(0) : fuzz::fail(__FILE__, __LINE__, #condition, what))

namespace fuzz {

[[noreturn]] void fail(const char* file, int line, const char* condition, const char* what);

// A directory made for this process and removed when it ends; the target may
// chdir into it.
const std::string& scratch_dir();

// Writes `bytes` to `path` as the whole file; aborts when it cannot.
void write_file(const std::string& path, const uint8_t* bytes, size_t size);

}  // namespace fuzz
