// ObjectCollection, VariantCollection and ObjectDictionary: one set of
// handlers on one CollectionData, each finding the data through
// ObjectCollection's record, whichever class the instance belongs to.
#include "classes.h"

#include "operations.h"

#include "hostbinding/instance.h"
#include "hostbinding/rows.h"

#include <iterator>

namespace vell::collection {

namespace {

// Turns the host's calls on three classes into operations on one CollectionData. Handlers fetch
// the data through dataOf, convert a String or Object key with keyOf so that one template body
// serves both kinds, and translate Booleans on the way in and out. A Form argument separates the
// dictionary's adding and removing from that of the two collections. The method tables bind
// declarations to handler instances, and the records at the end join each table to the shared
// constructor, destructor and size. ObjectCollection's record must be registered before dataOf is
// used on an instance of any class.
CollectionData& dataOf(HostObject self) {
    return *instanceData<CollectionData>(objectCollectionClass, self);
}

// The two overloads let the templates below choose the key kind at compile time: existsKey<S>
// reaches stringKey and existsKey<O> reaches objectKey, with no test at run time.
Key keyOf(HostString key) {
    return stringKey(key);
}
Key keyOf(HostObject key) {
    return objectKey(key);
}

void constructor(HostObject self) {
    open(dataOf(self));
}
// Counterpart of the constructor's open. All three records name this pair, so the data begins and
// ends the same way in each class.
void destructor(HostObject self) {
    close(dataOf(self));
}
// The form without an argument leaves the multiple-key setting as open made it.
void construction(HostObject) {}
// Any nonzero host Boolean counts as true.
void withMultiKeys(HostObject self, HostBool enable) {
    setMultiKeys(dataOf(self), enable != 0);
}

// Used by ObjectCollection and VariantCollection. Form::Listed must match the form given by
// removeListed, so a table that binds one binds the other.
template <class K>
void addListed(HostObject self, HostObject item, K key) {
    add(dataOf(self), item, keyOf(key), Form::Listed);
}
// The dictionary's way of adding, paired with removeKeysOnly. Its table has no rows that take an
// index.
template <class K>
void addKeysOnly(HostObject self, HostObject item, K key) {
    add(dataOf(self), item, keyOf(key), Form::KeysOnly);
}
// Takes no Form, since only the two collections have Insert rows.
template <class K>
void insertItem(HostObject self, HostObject item, K key, std::int32_t where) {
    insert(dataOf(self), item, keyOf(key), where);
}
template <class K>
HostObject itemOfKey(HostObject self, K key) {
    return itemByKey(dataOf(self), keyOf(key));
}
// The assigned value arrives after the declared parameters, so it follows the key here and the
// index in storeOfIndex.
template <class K>
void storeOfKey(HostObject self, K key, HostObject value) {
    storeByKey(dataOf(self), keyOf(key), value);
}
// Bound to both Item(Index) and GetAt in ObjectCollection; the second name is the one IArrayReader
// asks for.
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
// Mirrors addListed for both key kinds; removal by index goes through removeOfIndex instead.
template <class K>
void removeListed(HostObject self, K key) {
    removeByKey(dataOf(self), keyOf(key), Form::Listed);
}
template <class K>
void removeKeysOnly(HostObject self, K key) {
    removeByKey(dataOf(self), keyOf(key), Form::KeysOnly);
}
// Returns nothing: the caller supplies the array, declared as IArray in the rows, and keySet
// receives it as a plain object reference.
template <class K>
void keySetOf(HostObject self, K key, HostObject resultArray) {
    keySet(dataOf(self), keyOf(key), resultArray);
}
// String and object keys need separate handlers because the result types differ, and an index
// alone cannot select between them.
HostString keyOfIndex(HostObject self, std::int32_t index) {
    return itemKey(dataOf(self), index);
}
HostObject objectKeyOfIndex(HostObject self, std::int32_t index) {
    return itemObjectKey(dataOf(self), index);
}
// Differs from sortVariants only in the interface name, which must match the comparer type its
// Sort row declares.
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
// Resets the cursor alone; items, keys and the last error stay as they are.
void moveFirst(HostObject self) {
    dataOf(self).cursor = 0;
}
// LastError has no setter, so this is how user code resets it.
void clearError(HostObject self) {
    dataOf(self).lastError = NoError;
}
// Reading does not clear the code, so repeated reads give the same value until another call
// changes it. The second argument is ignored.
std::int32_t lastErrorOf(HostObject self, std::uint32_t) {
    return dataOf(self).lastError;
}

using S = HostString;
using O = HostObject;
using rows::assignable;
using rows::method;

// Shared by all three classes; rows::none as the setter makes the property read-only.
const PropertyEntry properties[] = {
    rows::accessed("LastError", "Integer", routine(lastErrorOf), rows::none),
};

// Overloads that differ in key type are bound to the S or O instance of one template, and the
// declaration must name the same type. GetAt, Count and the four iteration rows cover the two
// interfaces the record lists.
const MethodEntry objectCollectionMethods[] = {
    method(routine(construction), "ObjectCollection()"),
    method(routine(withMultiKeys), "ObjectCollection(EnableMultiKeys as Boolean)"),
    method(routine(addListed<S>), "Add(item as Object,key as String)"),
    method(routine(addListed<O>), "Add(item as Object,key as Object)"),
    method(routine(insertItem<S>), "Insert(item as Object,key as String,where as Integer)"),
    method(routine(insertItem<O>), "Insert(item as Object,key as Object,where as Integer)"),
    assignable(routine(itemOfKey<S>), routine(storeOfKey<S>), "Item(key as String) as Object"),
    assignable(routine(itemOfKey<O>), routine(storeOfKey<O>), "Item(key as Object) as Object"),
    assignable(routine(itemOfIndex), routine(storeOfIndex), "Item(Index as Integer) as Object"),
    method(routine(existsKey<S>), "Exists(key as String) as Boolean"),
    method(routine(existsKey<O>), "Exists(key as Object) as Boolean"),
    method(routine(removeOfIndex), "Remove(Index as Integer)"),
    method(routine(removeListed<S>), "Remove(key as String)"),
    method(routine(removeListed<O>), "Remove(key as Object)"),
    method(routine(keySetOf<S>), "GetKeySet(key as String,ResultArray as IArray)"),
    method(routine(keySetOf<O>), "GetKeySet(key as Object,ResultArray as IArray)"),
    method(routine(keyOfIndex), "GetItemKey(Index as Integer) as String"),
    method(routine(objectKeyOfIndex), "GetItemObjectKey(Index as Integer) as Object"),
    method(routine(sortObjects), "Sort(ascending as Boolean,comparer as IComparer)"),
    method(routine(clearAll), "Clear()"),
    method(routine(countOf), "Count() as Integer"),
    method(routine(itemOfIndex), "GetAt(n as Integer) as Object"),
    method(routine(hasNextItem), "HasNext() as Boolean"),
    method(routine(nextItem), "GetNext() as Object"),
    method(routine(moveFirst), "MoveFirst()"),
    method(routine(clearError), "ClearError()"),
    method(routine(peekItem), "PeekNext() as Object"),
};

// Repeats ObjectCollection's rows with Variant items but without GetAt and the four iteration
// methods: 27 less 5 gives 22. Keys remain String or Object.
const MethodEntry variantCollectionMethods[] = {
    method(routine(construction), "VariantCollection()"),
    method(routine(withMultiKeys), "VariantCollection(EnableMultiKeys as Boolean)"),
    method(routine(addListed<S>), "Add(item as Variant,key as String)"),
    method(routine(addListed<O>), "Add(item as Variant,key as Object)"),
    method(routine(insertItem<S>), "Insert(item as Variant,key as String,where as Integer)"),
    method(routine(insertItem<O>), "Insert(item as Variant,key as Object,where as Integer)"),
    assignable(routine(itemOfKey<S>), routine(storeOfKey<S>), "Item(key as String) as Variant"),
    assignable(routine(itemOfKey<O>), routine(storeOfKey<O>), "Item(key as Object) as Variant"),
    assignable(routine(itemOfIndex), routine(storeOfIndex), "Item(Index as Integer) as Variant"),
    method(routine(existsKey<S>), "Exists(key as String) as Boolean"),
    method(routine(existsKey<O>), "Exists(key as Object) as Boolean"),
    method(routine(removeOfIndex), "Remove(Index as Integer)"),
    method(routine(removeListed<S>), "Remove(key as String)"),
    method(routine(removeListed<O>), "Remove(key as Object)"),
    method(routine(keySetOf<S>), "GetKeySet(key as String,ResultArray as IArray)"),
    method(routine(keySetOf<O>), "GetKeySet(key as Object,ResultArray as IArray)"),
    method(routine(keyOfIndex), "GetItemKey(Index as Integer) as String"),
    method(routine(objectKeyOfIndex), "GetItemObjectKey(Index as Integer) as Object"),
    method(routine(sortVariants), "Sort(ascending as Boolean,comparer as IVariantComparer)"),
    method(routine(clearAll), "Clear()"),
    method(routine(countOf), "Count() as Integer"),
    method(routine(clearError), "ClearError()"),
};

// Items are reached by key alone. Leaving out the insert, index, sort and iteration rows takes 12
// from ObjectCollection's 27, which gives 15.
const MethodEntry objectDictionaryMethods[] = {
    method(routine(construction), "ObjectDictionary()"),
    method(routine(withMultiKeys), "ObjectDictionary(EnableMultiKeys as Boolean)"),
    method(routine(addKeysOnly<S>), "Add(item as Object,key as String)"),
    method(routine(addKeysOnly<O>), "Add(item as Object,key as Object)"),
    assignable(routine(itemOfKey<S>), routine(storeOfKey<S>), "Item(key as String) as Object"),
    assignable(routine(itemOfKey<O>), routine(storeOfKey<O>), "Item(key as Object) as Object"),
    method(routine(existsKey<S>), "Exists(key as String) as Boolean"),
    method(routine(existsKey<O>), "Exists(key as Object) as Boolean"),
    method(routine(removeKeysOnly<S>), "Remove(key as String)"),
    method(routine(removeKeysOnly<O>), "Remove(key as Object)"),
    method(routine(keySetOf<S>), "GetKeySet(key as String,ResultArray as IArray)"),
    method(routine(keySetOf<O>), "GetKeySet(key as Object,ResultArray as IArray)"),
    method(routine(clearAll), "Clear()"),
    method(routine(countOf), "Count() as Integer"),
    method(routine(clearError), "ClearError()"),
};

// The size is the same for every class because any handler may touch any field of CollectionData,
// whichever class the instance has.
rows::ClassHeader header(const char* name, const char* interfaces) {
    return {5,
            name,
            static_cast<std::int32_t>(sizeof(CollectionData)),
            routine(constructor),
            routine(destructor),
            interfaces};
}

// The records take their counts from the tables, so these checks only stop a row from being added
// or lost unnoticed; change the number together with the table.
static_assert(std::size(objectCollectionMethods) == 27);
static_assert(std::size(variantCollectionMethods) == 22);
static_assert(std::size(objectDictionaryMethods) == 15);

} // namespace

// Not const, and defined once outside the unnamed namespace, so that dataOf above and the code
// that registers it use the same object.
ClassDefinition objectCollectionClass = rows::classRecord(
    header("ObjectCollection", "IArrayReader,IIterator"), properties, objectCollectionMethods);
// A null interface list means that instances cannot be passed where IArrayReader or IIterator is
// expected, unlike those of ObjectCollection.
ClassDefinition objectDictionaryClass =
    rows::classRecord(header("ObjectDictionary", nullptr), properties, objectDictionaryMethods);
ClassDefinition variantCollectionClass =
    rows::classRecord(header("VariantCollection", nullptr), properties, variantCollectionMethods);

} // namespace vell::collection
