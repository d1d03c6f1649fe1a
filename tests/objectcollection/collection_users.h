// The user classes a CollectionWorld works with, written as a program of the
// user's would: comparers of every Order (IComparer and IVariantComparer),
// and the way the world passes a key of either kind.
#pragma once

#include "collection_model.h"

#include "objectarray/comparers.h"
#include "objectarray/reference_sort.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vell::test::collectionworld {

// "KeyedThing" (an item or key of 4 bytes), "KeyedComparer",
// and "KeyedVariantComparer", defined once in a host (the
// sink GetKeySet appends to is the fixture's "Bag").
void defineClasses(Host& host);

using test::ComparerData;

// The values the comparers see; nil and anything else count as 0.
inline std::unordered_map<HostObject, std::int32_t>& values() {
    return comparedValues();
}
inline std::int32_t valueOf(HostObject o) {
    return comparedValue(o);
}

// Calls f with the key as the type its kind crosses the host as.
template <class F>
auto withKey(const ModelKey& k, F f) {
    return k.isString ? f(k.string()) : f(k.object());
}

inline std::string keyType(const ModelKey& k) {
    return k.isString ? "String" : "Object";
}

} // namespace vell::test::collectionworld
