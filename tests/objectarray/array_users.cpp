/*
 * Registers the item, comparer and feed classes once per host. A feed stores only a range of
 * positions; the items come from one vector shared by all feeds, which feedFrom must set before
 * GetNext delivers anything and which must stay alive while feeds use it.
 */
#include "array_users.h"

namespace vell::test::arrayworld {

namespace {

const std::vector<HostObject>* feedItems = nullptr;

} // namespace

void feedFrom(const std::vector<HostObject>* items) {
    feedItems = items;
}

FeedData& feedOf(HostObject feed) {
    return *Host::current().data<FeedData>(feed);
}

void defineClasses(Host& host) {
    if (host.findClass("WorldComparer")) return;
    host.defineClass(UserClass{"WorldItem", 4});
    defineComparers(host, "WorldComparer", "WorldVariantComparer");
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
              // Gives the caller a reference of its own; otherwise its unlock would use up one
              // held elsewhere.
              Host::current().lock(o);
              return o;
          })},
         {"MoveFirst()", fn([](HostObject) {})},
         {"PeekNext() as Object", fn([](HostObject) -> HostObject { return nullptr; })}},
        "IIterator"});
}

} // namespace vell::test::arrayworld
