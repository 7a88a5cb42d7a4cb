#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The slot table of a dictionary's hash index: open addressing with linear probing,
// each slot holding an entry's position + 1 (0 is free), its size a power of two.
namespace storage {

// Slots for `entries` at most half full, and never fewer than 32.
inline size_t ProbedIndexSize(size_t entries) {
    size_t size = 32;
    while (size < entries * 2)
        size *= 2;
    return size;
}

// Puts the entry into the first free slot from its hash on.
inline void InsertProbed(std::vector<uint32_t>& slots, size_t hash, size_t entry) {
    const size_t mask = slots.size() - 1;
    size_t slot = hash & mask;
    while (slots[slot] != 0)
        slot = (slot + 1) & mask;
    slots[slot] = static_cast<uint32_t>(entry + 1);
}

} // namespace storage
