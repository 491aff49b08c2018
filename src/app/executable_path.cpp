// The running program's own directory and, on Windows, the player's
// application-data folder, from the system (Linux: /proc).

#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <system_error>

#include "app/user_places.h"

namespace app {

#ifdef _WIN32
namespace {

std::string utf8(const wchar_t* wide, int length) {
  if (length <= 0) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide, length, out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

std::string executable_dir() {
  wchar_t path[32768];
  const DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  if (n == 0 || n >= std::size(path)) return std::string();
  DWORD end = n;
  while (end > 0 && path[end - 1] != L'\\' && path[end - 1] != L'/') --end;
  return end > 1 ? utf8(path, static_cast<int>(end - 1)) : std::string();
}

std::string appdata_dir() {
  wchar_t path[32768];
  const DWORD n = GetEnvironmentVariableW(L"APPDATA", path, static_cast<DWORD>(std::size(path)));
  if (n == 0 || n >= std::size(path)) return std::string();
  return utf8(path, static_cast<int>(n));
}
#else
std::string executable_dir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::string();
  return exe.parent_path().string();
}

std::string appdata_dir() {
  return std::string();
}
#endif

}  // namespace app
