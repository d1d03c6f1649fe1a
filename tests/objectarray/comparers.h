// Comparers as the user's code writes them, for the differential tests of
// the arrays and the collections: an IComparer and an IVariantComparer class
// whose instances answer in one of the Orders of reference_sort.h, over the
// values the tests give their items.
#pragma once

#include "reference_sort.h"

#include "support/host_test.h"

#include <cstdint>
#include <unordered_map>

namespace vell::test {

struct ComparerData {
    Order order;
    std::uint32_t state; // for Order::Random
};

// The values the comparers see; nil and anything else count as 0.
std::unordered_map<HostObject, std::int32_t>& comparedValues();
std::int32_t comparedValue(HostObject o);

// Defines the two comparer classes under these names, once in a host.
void defineComparers(Host& host, const char* objectComparer, const char* variantComparer);

} // namespace vell::test
