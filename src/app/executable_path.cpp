// The running program's own directory, from the system (Linux: /proc).

#include <filesystem>
#include <system_error>

#include "app/user_places.h"

namespace app {

std::string executable_dir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::string();
  return exe.parent_path().string();
}

}  // namespace app
