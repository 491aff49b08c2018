/*
 * Each byte is XORed into the hash, then the hash is multiplied by the 64-bit FNV prime, wrapping.
 */
#include "platform/byte_hash.h"

namespace platform {

uint64_t hash_bytes(const void* data, size_t size, uint64_t seed) {
  const auto* p = static_cast<const uint8_t*>(data);
  uint64_t h = seed;
  for (size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace platform
