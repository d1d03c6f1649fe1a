// The one way a plug-in takes memory from the heap. Every block a plug-in owns
// is taken with allocate, allocateZeroed or reallocate and given back with
// release; nothing calls malloc, calloc, realloc or free directly.
//
// What a caller relies on:
//   allocate(bytes)          a new block, or nil; contents undefined.
//   allocateZeroed(n, size)  a new block of n elements of size bytes, all bytes
//                            zero, or nil (also when n * size overflows).
//   reallocate(block, bytes) the block moved or resized, its contents kept up
//                            to the smaller size; nil when it cannot be had, and
//                            then the old block is untouched and still owned.
//                            block may be nil (then as allocate). bytes > 0.
//   release(block)           gives a block back; nil does nothing.
// Every caller must cope with nil: it leaves what it was changing as it was.
//
// In the plug-ins as built for delivery these are the C heap's own routines,
// inlined, and nothing else. The test build of a plug-in (compiled with
// VELL_FAULTS defined: see vell_fault_twin in hostbinding/CMakeLists.txt)
// also talks to two test entries of the host, looked up through the resolver
// at its first allocation and kept (a host without them fails nothing):
//   HostBool VellFailAllocation(std::uint32_t bytes)  asked before every
//            allocation; non-zero makes it fail (answer nil);
//   void VellHeapBlocks(std::int32_t change)          told +1 for every block
//            obtained and -1 for every block given back, so that a test can see
//            that a plug-in gave back all it took.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace vell::heap {

#if defined(VELL_FAULTS)
bool failHere(std::size_t bytes);     // alloc.cpp
void noteBlocks(std::int32_t change); // alloc.cpp
#else
inline bool failHere(std::size_t) {
    return false;
}
inline void noteBlocks(std::int32_t) {}
#endif

inline void* allocate(std::size_t bytes) {
    void* block = failHere(bytes) ? nullptr : std::malloc(bytes);
    if (block) noteBlocks(1);
    return block;
}

inline void* allocateZeroed(std::size_t count, std::size_t size) {
    void* block = failHere(count * size) ? nullptr : std::calloc(count, size);
    if (block) noteBlocks(1);
    return block;
}

inline void* reallocate(void* block, std::size_t bytes) {
    void* moved = failHere(bytes) ? nullptr : std::realloc(block, bytes);
    if (moved && !block) noteBlocks(1);
    return moved;
}

inline void release(void* block) {
    if (block) noteBlocks(-1);
    std::free(block);
}

} // namespace vell::heap
