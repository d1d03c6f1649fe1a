// What the rules say an array holds, kept on plain values: the items in
// order, the room counted before the next growth, the growth step and the
// cursor. Positions outside the array follow the choices the arrays make:
// reads answer nil, writes and removals do nothing, Insert below 0 goes
// first, and room the address space cannot hold (2^29 references or more on a
// 32-bit system) is refused.
#pragma once

#include "hostbinding/records.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vell::test {

struct ArrayModel {
    std::vector<HostObject> items;
    std::int32_t capacity = 0;
    std::int32_t growRate = 40;
    std::int32_t cursor = 0;

    static constexpr std::int64_t kMostRoom = (std::int64_t{1} << 29) - 1;

    std::int32_t count() const { return static_cast<std::int32_t>(items.size()); }
    bool inside(std::int32_t n) const { return n >= 0 && n < count(); }

    void setGrowRate(std::int32_t rate) {
        if (rate >= 1) growRate = rate;
    }
    // Room for one more item, growing by the step when the array is full.
    bool roomForOne() {
        if (count() < capacity) return true;
        const std::int64_t grown =
            std::min<std::int64_t>(std::int64_t{capacity} + growRate, INT32_MAX);
        if (grown > kMostRoom) return false;
        capacity = static_cast<std::int32_t>(grown);
        return true;
    }
    bool append(HostObject item) {
        if (!roomForOne()) return false;
        items.push_back(item);
        return true;
    }
    void insert(std::int32_t where, HostObject item) {
        if (where >= count()) {
            append(item);
            return;
        }
        if (!roomForOne()) return;
        items.insert(items.begin() + std::max(where, 0), item);
    }
    void removeAt(std::int32_t where) {
        if (inside(where)) items.erase(items.begin() + where);
    }
    void removeRange(std::int32_t where, std::int32_t n) {
        if (!inside(where) || n <= 0) return;
        const std::int32_t removed = std::min(n, count() - where);
        items.erase(items.begin() + where, items.begin() + where + removed);
    }
    void resize(std::int32_t n) {
        if (n < 0 || (n > count() && n >= kMostRoom)) return;
        items.resize(static_cast<std::size_t>(n), nullptr);
        capacity = n;
    }
    void swap(std::int32_t x, std::int32_t y) {
        if (inside(x) && inside(y)) std::swap(items[x], items[y]);
    }
    HostObject at(std::int32_t n) const { return inside(n) ? items[n] : nullptr; }
    void setAt(std::int32_t n, HostObject item) {
        if (inside(n)) items[n] = item;
    }
    HostObject next(bool advance) {
        if (!inside(cursor)) return nullptr;
        return advance ? items[cursor++] : items[cursor];
    }
    std::int32_t held(HostObject o) const {
        return o ? static_cast<std::int32_t>(std::count(items.begin(), items.end(), o)) : 0;
    }
};

} // namespace vell::test
