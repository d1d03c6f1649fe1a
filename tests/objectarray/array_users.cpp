#include "array_users.h"

namespace vell::test::arrayworld {

namespace {

std::unordered_map<HostObject, std::int32_t> valueTable;
const std::vector<HostObject>* feedItems = nullptr;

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

void feedFrom(const std::vector<HostObject>* items) {
    feedItems = items;
}

FeedData& feedOf(HostObject feed) {
    return *Host::current().data<FeedData>(feed);
}

void defineClasses(Host& host) {
    if (host.findClass("WorldComparer")) return;
    host.defineClass(UserClass{"WorldItem", 4});
    host.defineClass(UserClass{"WorldComparer",
                               sizeof(ComparerData),
                               nullptr,
                               nullptr,
                               {{"Compare(a as Object,b as Object) as Integer", fn(compare)}},
                               "IComparer"});
    host.defineClass(UserClass{"WorldVariantComparer",
                               sizeof(ComparerData),
                               nullptr,
                               nullptr,
                               {{"Compare(a as Variant,b as Variant) as Integer", fn(compare)}},
                               "IVariantComparer"});
    host.defineClass(UserClass{
        "WorldFeed",
        sizeof(FeedData),
        nullptr,
        nullptr,
        {{"HasNext() as Boolean",
          fn([](HostObject self) -> HostBool { return feedOf(self).next < feedOf(self).end; })},
         {"GetNext() as Object", fn([](HostObject self) -> HostObject {
              FeedData& f = feedOf(self);
              if (f.next >= f.end) return nullptr;
              HostObject o = (*feedItems)[f.next++];
              Host::current().lock(o);
              return o;
          })},
         {"MoveFirst()", fn([](HostObject) {})},
         {"PeekNext() as Object", fn([](HostObject) -> HostObject { return nullptr; })}},
        "IIterator"});
}

} // namespace vell::test::arrayworld
