// The test program's operator new and delete: plain malloc and free, counted.
#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int64_t> live{0};

}  // namespace

int64_t live_allocations() {
  return live.load();
}

// The array and nothrow forms and the sized delete all come down to these.
void* operator new(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  ++live;
  return block;
}

void operator delete(void* block) noexcept {
  if (!block) return;
  --live;
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  ::operator delete(block);
}
