// The process's heap. The allocator keeps the memory that threads free in per-thread pools and hands little
// of it back; a game that restarts in place, or serves many short requests on worker threads, would grow
// with each round. These two calls bound that.
#pragma once

namespace engine {

// Caps how many per-thread pools the allocator makes (threads beyond share them), and gives every block of
// 256 KB or more a mapping of its own that goes back to the system when it is freed: the big passing buffers
// of a load (a bundle, a parsed table) would otherwise be carved from the pools and leave them swollen. Call
// once, early.
void BoundAllocator(int pools);
// Hands the heap memory that is free in every pool back to the system (after a restart or a big unload).
void ReleaseFreedMemory();
// Bytes of the heap that are handed out now (pooled and separately mapped blocks together); 0 where the
// allocator cannot tell.
long long HeapInUse();

}  // namespace engine
