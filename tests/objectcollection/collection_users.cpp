#include "collection_users.h"

namespace vell::test::collectionworld {

namespace {} // namespace

Sunk*& sunkOf(HostObject sink) {
    return *Host::current().data<Sunk*>(sink);
}

void defineClasses(Host& host) {
    if (host.findClass("KeyedThing")) return;
    host.defineClass(UserClass{"KeyedThing", 4});
    defineComparers(host, "KeyedComparer", "KeyedVariantComparer");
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
