// A table from an object's address (a node, a control) to what is kept of
// it elsewhere (its record, or the record's place): open addressing in the plug-in's own
// heap, deleted entries marked and used again, the table doubling at 1/2
// full and rebuilt at its size when mostly deleted entries fill it. Only
// addresses are compared: nothing is ever read through one. A table lives
// as long as the plug-in; reset() gives its block back.
#pragma once

#include "hostbinding/alloc.h"
#include "hostbinding/nearbyhash.h"

#include <cstdint>

namespace vell::tree {

// Value is what is filed under an address; None, what answers for an
// address not in the table.
template <class Value, Value None>
class AddressTable {
  public:
    constexpr AddressTable() = default;
    AddressTable(const AddressTable&) = delete;
    AddressTable& operator=(const AddressTable&) = delete;

    // What is filed under an address, or None (nil included).
    Value find(const void* key) const {
        const Entry* e = lookUp(key);
        return e ? e->value : None;
    }
    // Whether an address can be filed at all (nil cannot).
    static bool fileable(const void* key) { return key && key != gone(); }
    // Room for one more address; false when there is none to be had. An
    // add after it cannot fail.
    bool reserve() { return (used_ + 1) * 2 <= capacity_ || grow(); }
    // Files a value under a fileable address not in the table, after
    // reserve().
    void add(const void* key, Value value) {
        std::uint32_t i = hashOf(key) & (capacity_ - 1);
        while (entries_[i].key && entries_[i].key != gone()) i = (i + 1) & (capacity_ - 1);
        if (!entries_[i].key) ++used_;
        ++live_;
        entries_[i] = Entry{key, value};
    }
    // Takes an address out; what was filed under it, or None.
    Value remove(const void* key) {
        Entry* e = lookUp(key);
        if (!e) return None;
        e->key = gone();
        --live_;
        return e->value;
    }
    std::uint32_t size() const { return live_; }
    // Empty, with the block given back.
    void reset() {
        heap::release(entries_);
        entries_ = nullptr;
        capacity_ = used_ = live_ = 0;
    }

  private:
    struct Entry {
        const void* key; // null: empty; gone(): deleted
        Value value;
    };
    static const void* gone() { return reinterpret_cast<const void*>(std::uintptr_t{1}); }

    // Objects made one after another lie close together in memory, and the
    // walks over a node's children meet them in that order.
    static std::uint32_t hashOf(const void* key) {
        return nearbyHash(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(key)));
    }

    Entry* lookUp(const void* key) const {
        if (!capacity_ || !key || key == gone()) return nullptr;
        for (std::uint32_t i = hashOf(key) & (capacity_ - 1);; i = (i + 1) & (capacity_ - 1)) {
            if (entries_[i].key == key) return &entries_[i];
            if (!entries_[i].key) return nullptr;
        }
    }

    bool grow() {
        const std::uint32_t bigger = !capacity_                    ? 64
                                     : (live_ + 1) * 4 > capacity_ ? capacity_ * 2
                                                                   : capacity_;
        if (bigger < capacity_) return false;
        auto* fresh = static_cast<Entry*>(heap::allocateZeroed(bigger, sizeof(Entry)));
        if (!fresh) return false;
        for (std::uint32_t i = 0; i < capacity_; ++i) {
            const void* k = entries_[i].key;
            if (!k || k == gone()) continue;
            std::uint32_t j = hashOf(k) & (bigger - 1);
            while (fresh[j].key) j = (j + 1) & (bigger - 1);
            fresh[j] = entries_[i];
        }
        heap::release(entries_);
        entries_ = fresh;
        capacity_ = bigger;
        used_ = live_;
        return true;
    }

    Entry* entries_ = nullptr;
    std::uint32_t capacity_ = 0; // a power of two, or 0
    std::uint32_t used_ = 0;     // live and deleted entries
    std::uint32_t live_ = 0;     // live entries
};

} // namespace vell::tree
