// The samples, read through wide paths, so a folder name in any script works.
#include <cwchar>

#include "platform/sample_files.h"
#include "platform/win32/wide_paths.h"

namespace platform {

namespace {

std::wstring sample_folder;

}  // namespace

void set_sample_directory(const std::string& directory) {
  sample_folder = win32::widen(directory);
}

std::FILE* open_sample_file(const char* name) {
  std::wstring path = sample_folder;
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path += win32::widen(name);
  return _wfopen(path.c_str(), L"rb");
}

}  // namespace platform
