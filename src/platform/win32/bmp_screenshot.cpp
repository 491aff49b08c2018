/*
 * Builds 8-bit indexed BMP images of the display in memory and writes each one as a new file.
 * bmp_bytes lays out the headers, a 256-colour palette and bottom-up rows, and enlarges the
 * picture by repeating pixels. write_new_file creates a file only where none stands and removes
 * what a failed write left. save_screenshot builds both images first, then tries stamped names
 * until one is free.
 */
#include "platform/win32/bmp_screenshot.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "platform/win32/wide_paths.h"

namespace platform::win32 {

namespace {

// Little-endian, as BMP stores its fields: low byte first.
void put16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, unsigned v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// An 8-bit indexed BMP: the picture's bytes as they are, its colour table
// the DAC's 6-bit levels widened to 8 bits.
std::vector<uint8_t> bmp_bytes(const Display& d, int scale) {
  const int size = kScreenWidth * scale;  // a multiple of 4: rows need no padding
  const unsigned pixels = static_cast<unsigned>(size * size);
  // File header 14 bytes, info header 40, palette 256 * 4: pixels start at byte 1078.
  const unsigned offset = 14 + 40 + 256 * 4;
  std::vector<uint8_t> out;
  out.reserve(offset + pixels);
  out.push_back('B');
  out.push_back('M');
  put32(out, offset + pixels);
  put32(out, 0);
  put32(out, offset);
  put32(out, 40);
  put32(out, static_cast<unsigned>(size));
  put32(out, static_cast<unsigned>(size));  // bottom-up rows
  // One plane, 8 bits a pixel, no compression, then the size of the pixel bytes.
  put16(out, 1);
  put16(out, 8);
  put32(out, 0);
  put32(out, pixels);
  put32(out, 2835);  // 72 dots an inch
  put32(out, 2835);
  put32(out, 256);
  put32(out, 0);
  for (int i = 0; i < 256; ++i) {
    // Entries go blue, green, red, then a zero byte; level 32 becomes 32 * 255 / 63 = 129.
    for (int k = 2; k >= 0; --k) out.push_back(static_cast<uint8_t>((d.dac[i][k] & 63) * 255 / 63));
    out.push_back(0);
  }
  // Each output pixel reads source pixel (x / scale, y / scale), so scale 3 makes each source
  // pixel a 3 by 3 block.
  for (int y = size - 1; y >= 0; --y) {
    const uint8_t* row = d.video + (y / scale) * kScreenWidth;
    for (int x = 0; x < size; ++x) out.push_back(row[x / scale]);
  }
  return out;
}

// Writes the file only if no file of that name is there; flushed to disk.
bool write_new_file(const std::wstring& path, const std::vector<uint8_t>& bytes, DWORD& error) {
  // CREATE_NEW fails with ERROR_FILE_EXISTS on a taken name, which the caller skips past.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return false;
  }
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size() && FlushFileBuffers(file);
  // Read here because CloseHandle and DeleteFileW can change the last error.
  if (!ok) error = GetLastError();
  CloseHandle(file);
  if (!ok) DeleteFileW(path.c_str());
  return ok;
}

}  // namespace

std::wstring save_screenshot(const std::wstring& folder, const Display& display, int scale,
                             std::string& error) {
  if (folder.empty()) {
    error = "screenshots are not kept, as no other file is";
    return {};
  }
  if (!make_folder(folder, error)) {
    error = "cannot make " + narrow(folder) + ": " + error;
    return {};
  }
  SYSTEMTIME t;
  GetLocalTime(&t);
  wchar_t stamp[64];
  std::swprintf(stamp, 64, L"pyrahop-%04u%02u%02u-%02u%02u%02u", t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute, t.wSecond);
  const std::vector<uint8_t> plain = bmp_bytes(display, 1);
  const std::vector<uint8_t> scaled =
      scale > 1 ? bmp_bytes(display, scale) : std::vector<uint8_t>{};
  // The first try uses the bare stamp, later ones add -2, -3 and so on; only a taken name moves on
  // to the next try.
  for (int attempt = 1; attempt < 100; ++attempt) {
    std::wstring name = folder + L"\\" + stamp;
    if (attempt > 1) name += L"-" + std::to_wstring(attempt);
    DWORD code = 0;
    if (!write_new_file(name + L".bmp", plain, code)) {
      if (code == ERROR_FILE_EXISTS) continue;
      error = "cannot write " + narrow(name) + ".bmp: " + system_message(code);
      return {};
    }
    // A failed scaled copy sets error, yet the plain file's path is still returned.
    if (scale > 1 &&
        !write_new_file(name + L"-x" + std::to_wstring(scale) + L".bmp", scaled, code)) {
      error = "cannot write the scaled copy of " + narrow(name) + ".bmp: " + system_message(code);
    }
    return name + L".bmp";
  }
  error = "too many screenshots in the same second";
  return {};
}

}  // namespace platform::win32
