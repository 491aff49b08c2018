// pzkeys.dat as it may be found on disk: any bytes, any length. Every key
// read is a real key code (1..127), whatever the file holds; the codes the
// file gets right are taken; a save writes 16 bytes that read back the same.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "front/key_setup.h"
#include "fuzz_support.h"
#include "platform/shared/whole_file.h"
#include "play/player_keys.h"
#include "state/options.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The keys file lives in the game's directory, the current one.
  if (chdir(fuzz::scratch_dir().c_str()) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::write_file(kKeysFileName, data, size);
  for (auto& record : options.player_keys) std::memcpy(record, default_player_keys, sizeof record);

  load_player_keys();
  for (int p = 0; p < 2; ++p) {
    for (int f = 0; f < 4; ++f) {
      const int16_t code = options.player_keys[p][f];
      FUZZ_CHECK(code >= 1 && code <= 127, "every key read is a key code");
      const size_t at = static_cast<size_t>(8 * p + 2 * f);
      if (at + 2 <= size) {
        const int file_code = data[at] | (data[at + 1] << 8);
        if (file_code >= 1 && file_code <= 127) {
          FUZZ_CHECK(code == file_code, "a valid code in the file is taken as it is");
        }
      }
    }
  }

  int16_t loaded[2][4];
  std::memcpy(loaded, options.player_keys, sizeof loaded);
  FUZZ_CHECK(save_player_keys(), "the keys can be saved");
  std::string saved;
  FUZZ_CHECK(platform::read_whole_file(kKeysFileName, saved), "the saved file can be read");
  FUZZ_CHECK(saved.size() == static_cast<size_t>(kKeysFileSize), "a saved keys file is 16 bytes");
  for (auto& record : options.player_keys) std::memcpy(record, default_player_keys, sizeof record);
  load_player_keys();
  FUZZ_CHECK(std::memcmp(loaded, options.player_keys, sizeof loaded) == 0,
             "saved keys read back the same");
  return 0;
}
