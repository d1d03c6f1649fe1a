// The operations the three classes map their methods onto. Failures leave a
// code in lastError; an object or string handed back carries one added
// reference, which the caller takes over.
#pragma once

#include "store.h"

#include "hostbinding/entries.h"

namespace vell::collection {

// Whether an operation also keeps the entry list (the collections) or only
// the key structure (the dictionary).
enum class Form { Listed, KeysOnly };

// ---- by key (operations.cpp) ---------------------------------------------
void add(CollectionData& d, HostObject item, const Key& key, Form form);
void insert(CollectionData& d, HostObject item, const Key& key, std::int32_t where);
HostObject itemByKey(CollectionData& d, const Key& key);
void storeByKey(CollectionData& d, const Key& key, HostObject value);
bool exists(const CollectionData& d, const Key& key);
void removeByKey(CollectionData& d, const Key& key, Form form);
void keySet(CollectionData& d, const Key& key, HostObject resultArray);

// ---- by position (operations.cpp) ----------------------------------------
HostObject itemAt(const CollectionData& d, std::int32_t index);
void storeAt(CollectionData& d, std::int32_t index, HostObject value);
void removeIndex(CollectionData& d, std::int32_t index);
HostString itemKey(const CollectionData& d, std::int32_t index);
HostObject itemObjectKey(const CollectionData& d, std::int32_t index);

// ---- sorting and the cursor (sortwalk.cpp) -------------------------------
// Orders the entry list through the comparer's Compare routine of the named
// interface; whole entries move, so keys stay with their items.
void sort(CollectionData& d, bool ascending, HostObject comparer, const char* interfaceName);
bool hasNext(const CollectionData& d);
HostObject getNext(CollectionData& d);
HostObject peekNext(const CollectionData& d);

} // namespace vell::collection
