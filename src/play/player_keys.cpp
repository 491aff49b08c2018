#include "play/player_keys.h"

const int16_t default_player_keys[4] = {37, 50, 30, 44};  // K, M, A, Z
