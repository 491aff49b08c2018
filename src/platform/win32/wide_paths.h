// Windows paths are UTF-16: conversions from and to the UTF-8 the rest of
// the program uses, and the folders the Windows edition keeps its files in.
#pragma once

#include <string>

namespace platform::win32 {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);

// The path made absolute against the current folder, so that it still
// names the same file after the program changes folder; as given when
// Windows cannot tell.
std::wstring full_path(const std::wstring& path);

// The folder of the running executable, without a trailing backslash.
std::wstring executable_folder();

// %APPDATA%\PyraHop, the player's own files; empty when Windows names no
// such folder.
std::wstring player_folder();

// Makes the folder (and its parents) if it is not there. False with the
// reason in `error` when it cannot be made or is not a folder.
bool make_folder(const std::wstring& folder, std::string& error);

// The system's words for an error code, on one line.
std::string system_message(unsigned long code);

}  // namespace platform::win32
