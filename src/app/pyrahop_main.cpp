// pyrahop: the game in a window. Reads no command-line argument; runs in the
// current directory, which holds the samples and receives the saved files.

#include <cstdio>

#include "platform/sdl/sdl_backend.h"
#include "program/entry.h"

int main() {
  std::string error;
  std::unique_ptr<platform::Backend> backend = platform::create_sdl_backend(error);
  if (!backend) {
    std::fprintf(stderr, "pyrahop: %s\n", error.c_str());
    return 1;
  }
  platform::install_backend(backend.get());
  const int status = game_main();
  platform::install_backend(nullptr);
  return status;
}
