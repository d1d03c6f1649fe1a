#include "collection_users.h"

namespace vell::test::collectionworld {

namespace {

std::unordered_map<HostObject, std::int32_t> valueTable;

std::int32_t compare(HostObject self, HostObject a, HostObject b) {
    auto* d = Host::current().data<ComparerData>(self);
    return answer(d->order, valueOf(a), valueOf(b), d->state);
}

} // namespace

std::unordered_map<HostObject, std::int32_t>& values() {
    return valueTable;
}

std::int32_t valueOf(HostObject o) {
    auto it = valueTable.find(o);
    return it == valueTable.end() ? 0 : it->second;
}

Sunk*& sunkOf(HostObject sink) {
    return *Host::current().data<Sunk*>(sink);
}

void defineClasses(Host& host) {
    if (host.findClass("KeyedThing")) return;
    host.defineClass(UserClass{"KeyedThing", 4});
    host.defineClass(UserClass{"KeyedComparer",
                               sizeof(ComparerData),
                               nullptr,
                               nullptr,
                               {{"Compare(a as Object,b as Object) as Integer", fn(compare)}},
                               "IComparer"});
    host.defineClass(UserClass{"KeyedVariantComparer",
                               sizeof(ComparerData),
                               nullptr,
                               nullptr,
                               {{"Compare(a as Variant,b as Variant) as Integer", fn(compare)}},
                               "IVariantComparer"});
    // A user IArray that keeps what is appended, with a reference each.
    host.defineClass(UserClass{
        "KeySink",
        sizeof(Sunk*),
        fn([](HostObject self) { sunkOf(self) = new Sunk; }),
        fn([](HostObject self) {
            for (HostObject o : *sunkOf(self)) Host::current().unlock(o);
            delete sunkOf(self);
        }),
        {{"Append(item as Object)", fn([](HostObject self, HostObject item) {
              Host::current().lock(item);
              sunkOf(self)->push_back(item);
          })},
         {"Count() as Integer", fn([](HostObject self) -> std::int32_t {
              return static_cast<std::int32_t>(sunkOf(self)->size());
          })},
         {"Insert(Where as Integer,item as Object)",
          fn([](HostObject, std::int32_t, HostObject) {})},
         {"RemoveAt(Where as Integer)", fn([](HostObject, std::int32_t) {})},
         {"Resize(NewCount as Integer)", fn([](HostObject, std::int32_t) {})},
         {"Swap(ElementA as Integer,ElementB as Integer)",
          fn([](HostObject, std::int32_t, std::int32_t) {})},
         {"GetAt(n as Integer) as Object",
          fn([](HostObject, std::int32_t) -> HostObject { return nullptr; })},
         {"SetAt(n as Integer,item as Object)", fn([](HostObject, std::int32_t, HostObject) {})}},
        "IArray"});
}

} // namespace vell::test::collectionworld
