// ObjectCollection, VariantCollection and ObjectDictionary: one set of
// handlers on one CollectionData, each finding the data through
// ObjectCollection's record, whichever class the instance belongs to.
#include "classes.h"

#include "operations.h"

#include "hostbinding/instance.h"

#include <iterator>

namespace vell::collection {

namespace {

CollectionData& dataOf(HostObject self) {
    return *instanceData<CollectionData>(objectCollectionClass, self);
}

Key keyOf(HostString key) {
    return stringKey(key);
}
Key keyOf(HostObject key) {
    return objectKey(key);
}

void constructor(HostObject self) {
    open(dataOf(self));
}
void destructor(HostObject self) {
    close(dataOf(self));
}
void construction(HostObject) {}
void withMultiKeys(HostObject self, HostBool enable) {
    setMultiKeys(dataOf(self), enable != 0);
}

template <class K>
void addListed(HostObject self, HostObject item, K key) {
    add(dataOf(self), item, keyOf(key), Form::Listed);
}
template <class K>
void addKeysOnly(HostObject self, HostObject item, K key) {
    add(dataOf(self), item, keyOf(key), Form::KeysOnly);
}
template <class K>
void insertItem(HostObject self, HostObject item, K key, std::int32_t where) {
    insert(dataOf(self), item, keyOf(key), where);
}
template <class K>
HostObject itemOfKey(HostObject self, K key) {
    return itemByKey(dataOf(self), keyOf(key));
}
template <class K>
void storeOfKey(HostObject self, K key, HostObject value) {
    storeByKey(dataOf(self), keyOf(key), value);
}
HostObject itemOfIndex(HostObject self, std::int32_t index) {
    return itemAt(dataOf(self), index);
}
void storeOfIndex(HostObject self, std::int32_t index, HostObject value) {
    storeAt(dataOf(self), index, value);
}
template <class K>
HostBool existsKey(HostObject self, K key) {
    return exists(dataOf(self), keyOf(key)) ? 1 : 0;
}
void removeOfIndex(HostObject self, std::int32_t index) {
    removeIndex(dataOf(self), index);
}
template <class K>
void removeListed(HostObject self, K key) {
    removeByKey(dataOf(self), keyOf(key), Form::Listed);
}
template <class K>
void removeKeysOnly(HostObject self, K key) {
    removeByKey(dataOf(self), keyOf(key), Form::KeysOnly);
}
template <class K>
void keySetOf(HostObject self, K key, HostObject resultArray) {
    keySet(dataOf(self), keyOf(key), resultArray);
}
HostString keyOfIndex(HostObject self, std::int32_t index) {
    return itemKey(dataOf(self), index);
}
HostObject objectKeyOfIndex(HostObject self, std::int32_t index) {
    return itemObjectKey(dataOf(self), index);
}
void sortObjects(HostObject self, HostBool ascending, HostObject comparer) {
    sort(dataOf(self), ascending != 0, comparer, "IComparer");
}
void sortVariants(HostObject self, HostBool ascending, HostObject comparer) {
    sort(dataOf(self), ascending != 0, comparer, "IVariantComparer");
}
void clearAll(HostObject self) {
    clear(dataOf(self));
}
std::int32_t countOf(HostObject self) {
    return dataOf(self).count;
}
HostBool hasNextItem(HostObject self) {
    return hasNext(dataOf(self)) ? 1 : 0;
}
HostObject nextItem(HostObject self) {
    return getNext(dataOf(self));
}
HostObject peekItem(HostObject self) {
    return peekNext(dataOf(self));
}
void moveFirst(HostObject self) {
    dataOf(self).cursor = 0;
}
void clearError(HostObject self) {
    dataOf(self).lastError = NoError;
}
std::int32_t lastErrorOf(HostObject self, std::uint32_t) {
    return dataOf(self).lastError;
}

using S = HostString;
using O = HostObject;
constexpr Routine none = nullptr;

PropertyEntry properties[] = {
    {nullptr, "LastError", "Integer", 0, routine(lastErrorOf), none, 0, 0, 0, nullptr},
};

MethodEntry objectCollectionMethods[] = {
    {routine(construction), none, "ObjectCollection()"},
    {routine(withMultiKeys), none, "ObjectCollection(EnableMultiKeys as Boolean)"},
    {routine(addListed<S>), none, "Add(item as Object,key as String)"},
    {routine(addListed<O>), none, "Add(item as Object,key as Object)"},
    {routine(insertItem<S>), none, "Insert(item as Object,key as String,where as Integer)"},
    {routine(insertItem<O>), none, "Insert(item as Object,key as Object,where as Integer)"},
    {routine(itemOfKey<S>), routine(storeOfKey<S>), "Item(key as String) as Object"},
    {routine(itemOfKey<O>), routine(storeOfKey<O>), "Item(key as Object) as Object"},
    {routine(itemOfIndex), routine(storeOfIndex), "Item(Index as Integer) as Object"},
    {routine(existsKey<S>), none, "Exists(key as String) as Boolean"},
    {routine(existsKey<O>), none, "Exists(key as Object) as Boolean"},
    {routine(removeOfIndex), none, "Remove(Index as Integer)"},
    {routine(removeListed<S>), none, "Remove(key as String)"},
    {routine(removeListed<O>), none, "Remove(key as Object)"},
    {routine(keySetOf<S>), none, "GetKeySet(key as String,ResultArray as IArray)"},
    {routine(keySetOf<O>), none, "GetKeySet(key as Object,ResultArray as IArray)"},
    {routine(keyOfIndex), none, "GetItemKey(Index as Integer) as String"},
    {routine(objectKeyOfIndex), none, "GetItemObjectKey(Index as Integer) as Object"},
    {routine(sortObjects), none, "Sort(ascending as Boolean,comparer as IComparer)"},
    {routine(clearAll), none, "Clear()"},
    {routine(countOf), none, "Count() as Integer"},
    {routine(itemOfIndex), none, "GetAt(n as Integer) as Object"},
    {routine(hasNextItem), none, "HasNext() as Boolean"},
    {routine(nextItem), none, "GetNext() as Object"},
    {routine(moveFirst), none, "MoveFirst()"},
    {routine(clearError), none, "ClearError()"},
    {routine(peekItem), none, "PeekNext() as Object"},
};

MethodEntry variantCollectionMethods[] = {
    {routine(construction), none, "VariantCollection()"},
    {routine(withMultiKeys), none, "VariantCollection(EnableMultiKeys as Boolean)"},
    {routine(addListed<S>), none, "Add(item as Variant,key as String)"},
    {routine(addListed<O>), none, "Add(item as Variant,key as Object)"},
    {routine(insertItem<S>), none, "Insert(item as Variant,key as String,where as Integer)"},
    {routine(insertItem<O>), none, "Insert(item as Variant,key as Object,where as Integer)"},
    {routine(itemOfKey<S>), routine(storeOfKey<S>), "Item(key as String) as Variant"},
    {routine(itemOfKey<O>), routine(storeOfKey<O>), "Item(key as Object) as Variant"},
    {routine(itemOfIndex), routine(storeOfIndex), "Item(Index as Integer) as Variant"},
    {routine(existsKey<S>), none, "Exists(key as String) as Boolean"},
    {routine(existsKey<O>), none, "Exists(key as Object) as Boolean"},
    {routine(removeOfIndex), none, "Remove(Index as Integer)"},
    {routine(removeListed<S>), none, "Remove(key as String)"},
    {routine(removeListed<O>), none, "Remove(key as Object)"},
    {routine(keySetOf<S>), none, "GetKeySet(key as String,ResultArray as IArray)"},
    {routine(keySetOf<O>), none, "GetKeySet(key as Object,ResultArray as IArray)"},
    {routine(keyOfIndex), none, "GetItemKey(Index as Integer) as String"},
    {routine(objectKeyOfIndex), none, "GetItemObjectKey(Index as Integer) as Object"},
    {routine(sortVariants), none, "Sort(ascending as Boolean,comparer as IVariantComparer)"},
    {routine(clearAll), none, "Clear()"},
    {routine(countOf), none, "Count() as Integer"},
    {routine(clearError), none, "ClearError()"},
};

MethodEntry objectDictionaryMethods[] = {
    {routine(construction), none, "ObjectDictionary()"},
    {routine(withMultiKeys), none, "ObjectDictionary(EnableMultiKeys as Boolean)"},
    {routine(addKeysOnly<S>), none, "Add(item as Object,key as String)"},
    {routine(addKeysOnly<O>), none, "Add(item as Object,key as Object)"},
    {routine(itemOfKey<S>), routine(storeOfKey<S>), "Item(key as String) as Object"},
    {routine(itemOfKey<O>), routine(storeOfKey<O>), "Item(key as Object) as Object"},
    {routine(existsKey<S>), none, "Exists(key as String) as Boolean"},
    {routine(existsKey<O>), none, "Exists(key as Object) as Boolean"},
    {routine(removeKeysOnly<S>), none, "Remove(key as String)"},
    {routine(removeKeysOnly<O>), none, "Remove(key as Object)"},
    {routine(keySetOf<S>), none, "GetKeySet(key as String,ResultArray as IArray)"},
    {routine(keySetOf<O>), none, "GetKeySet(key as Object,ResultArray as IArray)"},
    {routine(clearAll), none, "Clear()"},
    {routine(countOf), none, "Count() as Integer"},
    {routine(clearError), none, "ClearError()"},
};

template <std::size_t N>
constexpr ClassDefinition record(const char* name, MethodEntry (&methods)[N],
                                 const char* interfaces) {
    return ClassDefinition{5,
                           name,
                           nullptr,
                           static_cast<std::int32_t>(sizeof(CollectionData)),
                           0,
                           routine(constructor),
                           routine(destructor),
                           properties,
                           1,
                           methods,
                           static_cast<std::int32_t>(N),
                           {0, 0, 0, 0},
                           interfaces,
                           {0, 0}};
}

static_assert(std::size(objectCollectionMethods) == 27);
static_assert(std::size(variantCollectionMethods) == 22);
static_assert(std::size(objectDictionaryMethods) == 15);

} // namespace

ClassDefinition objectCollectionClass =
    record("ObjectCollection", objectCollectionMethods, "IArrayReader,IIterator");
ClassDefinition objectDictionaryClass =
    record("ObjectDictionary", objectDictionaryMethods, nullptr);
ClassDefinition variantCollectionClass =
    record("VariantCollection", variantCollectionMethods, nullptr);

} // namespace vell::collection
