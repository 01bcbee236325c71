// The process's heap. The allocator keeps the memory that threads free in per-thread pools and hands little
// of it back; a game that restarts in place, or serves many short requests on worker threads, would grow
// with each round. These two calls bound that.
#pragma once

namespace engine {

// Caps how many per-thread pools the allocator makes; threads beyond share them. Call once, early.
void LimitAllocatorPools(int pools);
// Hands the heap memory that is free in every pool back to the system (after a restart or a big unload).
void ReleaseFreedMemory();

}  // namespace engine
