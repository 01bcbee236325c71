#include "platform/base/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void LimitAllocatorPools(int pools) {
#if defined(__GLIBC__)
  if (pools > 0) mallopt(M_ARENA_MAX, pools);
#else
  static_cast<void>(pools);
#endif
}

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine
