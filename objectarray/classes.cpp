// The ObjectArray and VariantArray classes: one set of handlers, shared by
// both records, each finding the ArrayData through ObjectArray's record.
#include "classes.h"

#include "arraydata.h"

#include "hostbinding/entries.h"
#include "hostbinding/instance.h"

namespace vell::array {
namespace {

ArrayData& dataOf(HostObject self);

void constructor(HostObject self) {
    construct(dataOf(self));
}
void destructor(HostObject self) {
    destruct(dataOf(self));
}
void construction(HostObject) {}
void withGrowRate(HostObject self, std::int32_t growRate) {
    setGrowRate(dataOf(self), growRate);
}

void appendItem(HostObject self, HostObject item) {
    append(dataOf(self), item);
}
void insertItem(HostObject self, std::int32_t where, HostObject item) {
    insert(dataOf(self), where, item);
}
void removeItem(HostObject self, std::int32_t where) {
    removeAt(dataOf(self), where);
}
void removeItems(HostObject self, std::int32_t where, std::int32_t count) {
    removeRange(dataOf(self), where, count);
}
void resizeTo(HostObject self, std::int32_t newCount) {
    resize(dataOf(self), newCount);
}
void swapItems(HostObject self, std::int32_t x, std::int32_t y) {
    swap(dataOf(self), x, y);
}
HostObject itemAt(HostObject self, std::int32_t n) {
    return getAt(dataOf(self), n);
}
void storeAt(HostObject self, std::int32_t n, HostObject item) {
    setAt(dataOf(self), n, item);
}
std::int32_t countOf(HostObject self) {
    return dataOf(self).count;
}

void sortObjects(HostObject self, HostBool ascending, HostObject comparer) {
    sort(dataOf(self), ascending != 0, comparer, "IComparer");
}
void sortVariants(HostObject self, HostBool ascending, HostObject comparer) {
    sort(dataOf(self), ascending != 0, comparer, "IVariantComparer");
}

HostBool hasNext(HostObject self) {
    const ArrayData& a = dataOf(self);
    return a.cursor < a.count ? 1 : 0;
}
HostObject getNext(HostObject self) {
    return next(dataOf(self), true);
}
HostObject peekNext(HostObject self) {
    return next(dataOf(self), false);
}
void moveFirst(HostObject self) {
    dataOf(self).cursor = 0;
}
void addFrom(HostObject self, HostObject iter) {
    addItems(dataOf(self), self, iter);
}

constexpr Routine none = nullptr;

const MethodEntry objectArrayMethods[] = {
    {routine(construction), none, "ObjectArray()"},
    {routine(withGrowRate), none, "ObjectArray(growRate as Integer)"},
    {routine(appendItem), none, "Append(item as Object)"},
    {routine(insertItem), none, "Insert(Where as Integer,item as Object)"},
    {routine(removeItem), none, "Remove(Where as Integer)"},
    {routine(removeItems), none, "Remove(Where as Integer,Count as Integer)"},
    {routine(resizeTo), none, "Resize(NewCount as Integer)"},
    {routine(swapItems), none, "Swap(ElementA as Integer,ElementB as Integer)"},
    {routine(itemAt), routine(storeAt), "Item(n as Integer) as Object"},
    {routine(sortObjects), none, "Sort(ascending as Boolean,comparer as IComparer)"},
    {routine(itemAt), none, "GetAt(n as Integer) as Object"},
    {routine(storeAt), none, "SetAt(n as Integer,item as Object)"},
    {routine(removeItem), none, "RemoveAt(Where as Integer)"},
    {routine(countOf), none, "Count() as Integer"},
    {routine(hasNext), none, "HasNext() as Boolean"},
    {routine(getNext), none, "GetNext() as Object"},
    {routine(moveFirst), none, "MoveFirst()"},
    {routine(addFrom), none, "AddItems(iter as IIterator)"},
    {routine(peekNext), none, "PeekNext() as Object"},
};

const MethodEntry variantArrayMethods[] = {
    {routine(construction), none, "VariantArray()"},
    {routine(withGrowRate), none, "VariantArray(growRate as Integer)"},
    {routine(appendItem), none, "Append(item as Variant)"},
    {routine(insertItem), none, "Insert(Where as Integer,item as Variant)"},
    {routine(removeItem), none, "Remove(Where as Integer)"},
    {routine(removeItems), none, "Remove(Where as Integer,Count as Integer)"},
    {routine(resizeTo), none, "Resize(NewCount as Integer)"},
    {routine(swapItems), none, "Swap(ElementA as Integer,ElementB as Integer)"},
    {routine(itemAt), routine(storeAt), "Item(n as Integer) as Variant"},
    {routine(sortVariants), none, "Sort(ascending as Boolean,comparer as IVariantComparer)"},
    {routine(countOf), none, "Count() as Integer"},
};

template <std::size_t N>
ClassDefinition arrayClass(const char* name, const MethodEntry (&methods)[N],
                           const char* interfaces) {
    return ClassDefinition{5,
                           name,
                           nullptr,
                           kArrayDataSize,
                           0,
                           routine(constructor),
                           routine(destructor),
                           nullptr,
                           0,
                           methods,
                           static_cast<std::int32_t>(N),
                           {},
                           interfaces,
                           {}};
}

// The host writes the InstanceData offset into these records at registration.
ClassDefinition objectArrayClass =
    arrayClass("ObjectArray", objectArrayMethods, "IArray,IIterator,IArrayReader");
ClassDefinition variantArrayClass = arrayClass("VariantArray", variantArrayMethods, nullptr);

ArrayData& dataOf(HostObject self) {
    return *instanceData<ArrayData>(objectArrayClass, self);
}

} // namespace

void registerClasses() {
    host::PluginRegisterClass(&objectArrayClass);
    host::PluginRegisterClass(&variantArrayClass);
}

} // namespace vell::array
