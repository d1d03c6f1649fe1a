// A hash of an object's address for tables looked up by address (open
// addressing over a power of two of slots) whose keys are mostly objects made
// one after another and met in that order: within 1 KB the hash keeps the
// addresses' order, so that such look-ups read the table from one slot to
// the next rather than at random in a table larger than the caches; the 1 KB
// block number is mixed, so that blocks (and addresses that differ in their
// high bits alone, or by a stride of blocks) spread over the whole table.
// Larger blocks than that overlap in the table, in clusters that linear
// probing walks for thousands of slots.
#pragma once

#include <cstdint>

namespace vell {

inline std::uint32_t nearbyHash(std::uint32_t address) {
    std::uint32_t block = address >> 10;
    block ^= block >> 16;
    block *= 0x45D9F3Bu;
    block ^= block >> 16;
    return block + ((address >> 4) & 0x3Fu);
}

} // namespace vell
