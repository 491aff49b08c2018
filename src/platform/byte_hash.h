// A fingerprint of bytes (FNV-1a, 64 bits), for telling two runs apart.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr uint64_t kByteHashSeed = 1469598103934665603ull;

uint64_t hash_bytes(const void* data, size_t size, uint64_t seed = kByteHashSeed);

}  // namespace platform
