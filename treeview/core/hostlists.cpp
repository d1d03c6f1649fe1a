// The routine slots of the arrays and the collection, and the calls on them.
#include "treeview/core/hostlists.h"

#include "hostbinding/entries.h"
#include "hostbinding/methodslot.h"
#include "hostbinding/refs.h"

#include <cstdint>

namespace vell::tree {
namespace {

struct ArrayRoutines {
    MethodSlot<void(HostObject, HostObject)> append;
    MethodSlot<std::int32_t(HostObject)> count;
    MethodSlot<HostObject(HostObject, std::int32_t)> getAt;
    MethodSlot<void(HostObject, std::int32_t, HostObject)> insert;
    MethodSlot<void(HostObject, std::int32_t)> removeAt;
    // For moving rows in blocks.
    MethodSlot<void(HostObject, std::int32_t, std::int32_t)> removeRange;
    MethodSlot<void(HostObject, std::int32_t)> resize;
    MethodSlot<void(HostObject, std::int32_t, HostObject)> setAt;
    MethodSlot<void(HostObject, std::int32_t, std::int32_t)> swap;
} arrays;

struct CollectionRoutines {
    MethodSlot<std::int32_t(HostObject)> count;
    MethodSlot<void(HostObject)> moveFirst;
    MethodSlot<HostObject(HostObject, std::int32_t)> item;
    MethodSlot<void(HostObject, std::int32_t)> removeIndex;
    MethodSlot<void(HostObject, HostObject)> removeKey;
    MethodSlot<void(HostObject, HostObject, HostObject)> add;
    MethodSlot<HostBool(HostObject, HostObject)> exists;
} collections;

Routine find(HostObject o, const char* declaration) {
    return host::REALLoadObjectMethod(o, declaration);
}

} // namespace

void forgetArrayRoutines() {
    arrays.append.clear();
    arrays.count.clear();
    arrays.getAt.clear();
}

void bindArrayRoutines(HostObject a) {
    if (arrays.append.bound() || !a) return;
    arrays.append.set(find(a, "Append(item as Object)"));
    arrays.count.set(find(a, "Count() as Integer"));
    arrays.getAt.set(find(a, "GetAt(n as Integer) as Object"));
    arrays.insert.set(find(a, "Insert(Where as Integer,item as Object)"));
    arrays.removeAt.set(find(a, "RemoveAt(Where as Integer)"));
    arrays.removeRange.set(find(a, "Remove(Where as Integer,Count as Integer)"));
    arrays.resize.set(find(a, "Resize(NewCount as Integer)"));
    arrays.setAt.set(find(a, "SetAt(n as Integer,item as Object)"));
    arrays.swap.set(find(a, "Swap(ElementA as Integer,ElementB as Integer)"));
}

void bindCollectionRoutines(HostObject c) {
    collections.count.set(find(c, "Count() as Integer"));
    collections.moveFirst.set(find(c, "MoveFirst()"));
    collections.item.set(find(c, "Item(Index as Integer) as Object"));
    collections.removeIndex.set(find(c, "Remove(Index as Integer)"));
    collections.removeKey.set(find(c, "Remove(key as Object)"));
    collections.add.set(find(c, "Add(item as Object,key as Object)"));
    collections.exists.set(find(c, "Exists(key as Object) as Boolean"));
}

HostObject newArray() {
    HostObject a = host::PluginNewInstance("ObjectArray");
    bindArrayRoutines(a);
    return a;
}

HostObject newCollection() {
    HostObject c = host::PluginNewInstance("ObjectCollection");
    if (c) bindCollectionRoutines(c);
    return c;
}

namespace array {

void append(HostObject a, HostObject item) {
    if (a) arrays.append.call(a, item);
}
std::int32_t count(HostObject a) {
    return a ? arrays.count.call(0, a) : 0;
}
HostObject getAt(HostObject a, std::int32_t n) {
    return a ? arrays.getAt.call(nullptr, a, n) : nullptr;
}
void insert(HostObject a, std::int32_t where, HostObject item) {
    if (a) arrays.insert.call(a, where, item);
}
void removeAt(HostObject a, std::int32_t where) {
    if (a) arrays.removeAt.call(a, where);
}

void removeRange(HostObject a, std::int32_t where, std::int32_t n) {
    if (!a || n <= 0) return;
    const std::int32_t before = count(a);
    if (n > 1 && arrays.removeRange.bound()) {
        arrays.removeRange.call(a, where, n);
        // An array that could not set the items aside removed none: then
        // they go one at a time, which needs no room.
        if (count(a) != before) return;
    }
    for (std::int32_t i = 0; i < n && where < count(a); ++i) removeAt(a, where);
}

bool reserve(HostObject a, std::int32_t n) {
    if (!a || n <= 0 || !arrays.resize.bound() || !arrays.removeAt.bound()) return false;
    const std::int32_t old = count(a);
    if (n > INT32_MAX - old) return false;
    // Grown by n places, which are then given back: the array keeps the room.
    arrays.resize.call(a, old + n);
    if (count(a) != old + n) return false;
    removeRange(a, old, n);
    return count(a) == old;
}

std::int32_t insertBlock(HostObject a, std::int32_t where, const HostObject* items,
                         std::int32_t n) {
    if (!a || n <= 0) return 0;
    const std::int32_t old = count(a);
    if (where > old) where = old;
    if (where < 0) where = 0;
    // Room for all of them at once, rather than a growth step every few: the
    // items go to the new places at the end, or the room is taken back to
    // lie at the end as free room, where inserts fill it without growing.
    bool room = n > 1 && arrays.resize.bound() && arrays.setAt.bound();
    if (room) {
        arrays.resize.call(a, old + n);
        room = count(a) == old + n; // false: the array could not grow
    }
    if (room && where < old) {
        removeRange(a, old, n);
        if (count(a) == old) {
            for (std::int32_t i = 0; i < n; ++i) insert(a, where + i, items[i]);
            return count(a) - old;
        }
        // The room stayed among the items: move the later items up into it,
        // from the last. A swap with the empty place above moves an item
        // without touching its count.
        for (std::int32_t j = old - 1; j >= where; --j) {
            if (arrays.swap.bound()) {
                arrays.swap.call(a, j, j + n);
                continue;
            }
            const NewRef item(getAt(a, j));
            arrays.setAt.call(a, j + n, item);
        }
    }
    if (room) {
        for (std::int32_t i = 0; i < n; ++i) arrays.setAt.call(a, where + i, items[i]);
        return n;
    }
    // Item by item; the first the array cannot take ends it.
    for (std::int32_t i = 0; i < n; ++i) {
        insert(a, where + i, items[i]);
        if (count(a) != old + i + 1) return i;
    }
    return n;
}

} // namespace array

namespace collection {

std::int32_t count(HostObject c) {
    return c ? collections.count.call(0, c) : 0;
}
void moveFirst(HostObject c) {
    if (c) collections.moveFirst.call(c);
}
HostObject item(HostObject c, std::int32_t index) {
    return c ? collections.item.call(nullptr, c, index) : nullptr;
}
void removeIndex(HostObject c, std::int32_t index) {
    if (c) collections.removeIndex.call(c, index);
}
void removeKey(HostObject c, HostObject key) {
    if (c) collections.removeKey.call(c, key);
}
void add(HostObject c, HostObject item, HostObject key) {
    if (c) collections.add.call(c, item, key);
}
bool exists(HostObject c, HostObject key) {
    return c && collections.exists.call(0, c, key) != 0;
}

} // namespace collection
} // namespace vell::tree
