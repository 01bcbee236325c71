#include "platform/base/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVEX_ASAN_ALLOCATOR 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace engine {

namespace {
constexpr int kOwnMappingFrom = 256 * 1024;
}

void BoundAllocator(int pools) {
#if defined(__GLIBC__)
  if (pools > 0) mallopt(M_ARENA_MAX, pools);
  // A fixed threshold: the allocator's own rule raises it each time a mapped block is freed, until big blocks
  // come from the pools again.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#else
  static_cast<void>(pools);
  static_cast<void>(kOwnMappingFrom);
#endif
}

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

long long HeapInUse() {
#if defined(KORVEX_ASAN_ALLOCATOR)
  // The address sanitizer serves every allocation from its own heap.
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long long>(info.uordblks) + static_cast<long long>(info.hblkhd);
#else
  return 0;
#endif
}

}  // namespace engine
