/*
 * Converts between UTF-8 and wide strings and finds the paths and error texts the Windows code
 * needs. widen and narrow size their output with a first conversion call and fill it with a
 * second; full_path and executable_folder likewise fit their buffers to what the system reports.
 * make_folder makes the parents before the folder itself and reports failures through
 * system_message.
 */
#include "platform/win32/wide_paths.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <vector>

namespace platform::win32 {

std::wstring widen(const std::string& utf8) {
  // A zero length is an error to the conversion call, so empty input returns at once.
  if (utf8.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string narrow(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::wstring full_path(const std::wstring& path) {
  if (path.empty()) return path;
  // Sized with no buffer, n counts the terminator; once filled, m does not, so success means m <
  // n, and failure keeps the path as given.
  const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::vector<wchar_t> full(n);
  const DWORD m = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  return m == 0 || m >= n ? path : std::wstring(full.data(), m);
}

std::wstring executable_folder() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return L".";
    // A truncated name fills the buffer exactly, so n below the size means the whole name fit;
    // otherwise 260 grows to 520 and so on.
    if (n < path.size()) {
      std::wstring full(path.data(), n);
      const size_t slash = full.find_last_of(L"\\/");
      return slash == std::wstring::npos ? L"." : full.substr(0, slash);
    }
    path.resize(path.size() * 2);  // a long path: ask again with room
  }
}

std::wstring player_folder() {
  wchar_t appdata[MAX_PATH];
  if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appdata) != S_OK) {
    return {};
  }
  return std::wstring(appdata) + L"\\PyraHop";
}

bool make_folder(const std::wstring& folder, std::string& error) {
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    error = "it is a file, not a folder";
    return false;
  }
  // In C:\a the separator sits at index 2, so the drive root is never made or recursed into.
  const size_t slash = folder.find_last_of(L"\\/");
  if (slash != std::wstring::npos && slash > 2) {
    if (!make_folder(folder.substr(0, slash), error)) return false;
  }
  if (CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) {
    return true;
  }
  error = system_message(GetLastError());
  return false;
}

std::string system_message(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = n ? std::wstring(text, n) : L"error " + std::to_wstring(code);
  if (text) LocalFree(text);
  // Trailing line breaks, full stops and spaces are removed, so the text can sit inside a
  // sentence.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L'.' || message.back() == L' ')) {
    message.pop_back();
  }
  return narrow(message);
}

}  // namespace platform::win32
