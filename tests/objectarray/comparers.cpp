/*
 * Gives the tests two comparer classes that share one native routine, which finds the Order in the
 * instance and the items' values in a table common to the whole process.
 */
#include "comparers.h"

namespace vell::test {
namespace {

std::int32_t compare(HostObject self, HostObject a, HostObject b) {
    auto* d = Host::current().data<ComparerData>(self);
    // state is passed by reference, so a Random comparer continues its sequence from call to call.
    return answer(d->order, comparedValue(a), comparedValue(b), d->state);
}

} // namespace

std::unordered_map<HostObject, std::int32_t>& comparedValues() {
    static std::unordered_map<HostObject, std::int32_t> table;
    return table;
}

std::int32_t comparedValue(HostObject o) {
    // find() keeps a lookup from adding an entry for nil or an unknown object.
    auto it = comparedValues().find(o);
    return it == comparedValues().end() ? 0 : it->second;
}

void defineComparers(Host& host, const char* objectComparer, const char* variantComparer) {
    // Both classes are defined together, so finding the first stands for both.
    if (host.findClass(objectComparer)) return;
    host.defineClass(UserClass{objectComparer,
                               sizeof(ComparerData),
                               nullptr,
                               nullptr,
                               {{"Compare(a as Object,b as Object) as Integer", fn(compare)}},
                               "IComparer"});
    host.defineClass(UserClass{variantComparer,
                               sizeof(ComparerData),
                               nullptr,
                               nullptr,
                               {{"Compare(a as Variant,b as Variant) as Integer", fn(compare)}},
                               "IVariantComparer"});
}

} // namespace vell::test
