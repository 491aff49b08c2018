// Make codes (PC scan code set 1) of the keys the game reacts to by name.
#pragma once

#include <cstdint>

enum ScanCode : int16_t {
  kScanEsc = 1,
  kScanQ = 16,
  kScanP = 25,
  kScanEnter = 28,
  kScanA = 30,
  kScanK = 37,
  kScanZ = 44,
  kScanM = 50,
  kScanF1 = 59,
  kScanF2 = 60,
  kScanF3 = 61,
  kScanF4 = 62,
  kScanF5 = 63,
  kScanF6 = 64,
  kScanF7 = 65,
  kScanF8 = 66,
  kScanF9 = 67,
  kScanF10 = 68,
};

// Set in the byte of a key that is let go (a break code).
inline constexpr uint8_t kScanReleased = 0x80;
