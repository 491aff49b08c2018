#include "platform/win32/win32_console.h"

#include <windows.h>

#include "platform/win32/wide_paths.h"

namespace platform::win32 {

Console::Console() {
  // A program of the window subsystem has no console of its own; borrow the
  // one it was started from (a command prompt), if any.
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (out != INVALID_HANDLE_VALUE) output_ = out;
  if (in != INVALID_HANDLE_VALUE) input_ = in;
  // The prompt has already been printed: start below it.
  if (output_) write("\n");
}

Console::~Console() {
  if (log_) std::fclose(log_);
  if (output_) CloseHandle(output_);
  if (input_) CloseHandle(input_);
  if (output_ || input_) FreeConsole();
}

void Console::open_log(const std::wstring& path) {
  if (log_) std::fclose(log_);
  log_ = _wfopen(path.c_str(), L"wb");
}

void Console::write(std::string_view text) {
  if (output_) {
    // The console wants line ends as CR LF.
    std::string lines;
    for (char c : text) {
      if (c == '\n') lines += '\r';
      lines += c;
    }
    DWORD written = 0;
    WriteFile(output_, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
  }
  if (log_) {
    std::fwrite(text.data(), 1, text.size(), log_);
    std::fflush(log_);
  }
}

void Console::wait_key() {
  if (!input_) return;
  FlushConsoleInputBuffer(input_);
  for (;;) {
    INPUT_RECORD record;
    DWORD count = 0;
    if (!ReadConsoleInputW(input_, &record, 1, &count)) return;
    if (count == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
  }
}

}  // namespace platform::win32
