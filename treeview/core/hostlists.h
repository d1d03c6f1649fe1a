// The ObjectArray and ObjectCollection routines the tree view keeps its rows,
// its children and its multiple selection in, found by their declarations on
// instances made through the host. Every call gives the routine's neutral
// result while it is not bound.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// Start-up empties the array routines, so they are found anew.
void forgetArrayRoutines();
// Finds the array routines on an array, unless they were found already.
void bindArrayRoutines(HostObject array);
// Finds the collection routines on a collection; the newest one wins.
void bindCollectionRoutines(HostObject collection);

// A new ObjectArray or ObjectCollection with one reference, nil when the host
// has no such class.
HostObject newArray();
HostObject newCollection();

namespace array {
void append(HostObject a, HostObject item);
std::int32_t count(HostObject a);
HostObject getAt(HostObject a, std::int32_t n); // a new reference, or nil
void insert(HostObject a, std::int32_t where, HostObject item);
void removeAt(HostObject a, std::int32_t where);
// Block moves between events; each falls back to item-by-item work where
// the array lacks the routine.
void removeRange(HostObject a, std::int32_t where, std::int32_t n);
// Room for n more items as free room, so that the next n inserts do not
// grow the array; false (and the array as it was) when it cannot have it.
bool reserve(HostObject a, std::int32_t n);
// Places n items at where (past the end: at the end), moving the later ones
// up, as n inserts would; answers how many of the first items it placed
// (fewer only when the array cannot grow).
std::int32_t insertBlock(HostObject a, std::int32_t where, const HostObject* items, std::int32_t n);
} // namespace array

namespace collection {
std::int32_t count(HostObject c);
void moveFirst(HostObject c);
HostObject item(HostObject c, std::int32_t index); // a new reference, or nil
void removeIndex(HostObject c, std::int32_t index);
void removeKey(HostObject c, HostObject key);
void add(HostObject c, HostObject item, HostObject key);
bool exists(HostObject c, HostObject key);
} // namespace collection

} // namespace vell::tree
