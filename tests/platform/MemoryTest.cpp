/*
 * Checks that a 4 MiB block raises the heap figure by at least its size while held, and that
 * freeing lowers it.
 */
#include <gtest/gtest.h>

#include <new>

#include "platform/base/Memory.h"

TEST(Memory, HeapInUseCountsABlockWhileItIsHeld) {
  constexpr long long size = 4 * 1024 * 1024;
  const long long before = engine::HeapInUse();
  void* block = ::operator new(size);
  const long long held = engine::HeapInUse();
  ::operator delete(block);
  const long long after = engine::HeapInUse();
  EXPECT_GE(held - before, size);
  EXPECT_LT(after, held - size / 2);
}
