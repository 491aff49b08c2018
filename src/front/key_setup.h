// The players' movement keys: the keys file, the key names and the screen on
// which a player redefines their four keys.
#pragma once

#include <cstdint>

inline constexpr const char* kKeysFileName = "pzkeys.dat";
inline constexpr int kKeysFileSize = 16;  // two records of four 16-bit little-endian codes

// Names of scan codes 0..88, at most 7 characters; empty for keys without a label.
inline constexpr int kKeyNameCount = 89;
extern const char key_names[kKeyNameCount][8];
// The name of any code: empty above 88 (the keys there carry no label) and
// for codes that are not keys at all.
const char* key_name(int32_t code);

// Loads pzkeys.dat over the records; without the file the built-in keys stay.
// A short file replaces only the start of the records. A code outside 1..127
// is not a key: that key gets its default, and the console says so; so does
// it when something else than a file stands in the file's place.
void load_player_keys();
// Replaces pzkeys.dat with both records as a whole, through a temporary file
// that reaches the disk first. False when it could not be written.
bool save_player_keys();

// The redefinition screen of player 1 or 2 (any value but 2 means player 1).
void redefine_keys(int16_t player);
// One new key for the redefinition: keys already among `new_keys` are
// refused with a message and the warning sound. Returns the key's code.
int16_t read_new_key(const int16_t new_keys[4]);
