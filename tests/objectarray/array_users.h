// The user classes an ArrayWorld works with, written as a program of the
// user's would: comparers of every Order (IComparer and IVariantComparer) and
// a feed, an IIterator over the world's items. And the declarations the world
// calls.
#pragma once

#include "comparers.h"
#include "reference_sort.h"

#include "support/host_test.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vell::test::arrayworld {

inline constexpr const char* kAppend = "Append(item as Object)";
inline constexpr const char* kVAppend = "Append(item as Variant)";
inline constexpr const char* kGetAt = "GetAt(n as Integer) as Object";
inline constexpr const char* kItem = "Item(n as Integer) as Object";
inline constexpr const char* kVItem = "Item(n as Integer) as Variant";
inline constexpr const char* kCount = "Count() as Integer";

// "WorldItem" (an item of 4 bytes), "WorldComparer", "WorldVariantComparer"
// and "WorldFeed", defined once in a host.
void defineClasses(Host& host);

using test::ComparerData;

// The values the comparers see: every item of the pools and every array has
// one; nil and anything else count as 0.
inline std::unordered_map<HostObject, std::int32_t>& values() {
    return comparedValues();
}
inline std::int32_t valueOf(HostObject o) {
    return comparedValue(o);
}

// A feed delivers positions next to end - 1 of the items given here.
struct FeedData {
    std::int32_t next, end;
};
void feedFrom(const std::vector<HostObject>* items);
FeedData& feedOf(HostObject feed);

} // namespace vell::test::arrayworld
