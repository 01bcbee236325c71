#include "platform/base/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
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

}  // namespace engine
