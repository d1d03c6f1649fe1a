// The ObjectArray and VariantArray classes: one set of handlers, shared by
// both records, each finding the ArrayData through ObjectArray's record.
#include "classes.h"

#include "arraydata.h"

#include "hostbinding/entries.h"
#include "hostbinding/instance.h"
#include "hostbinding/rows.h"

namespace vell::array {
namespace {

// Adapts the host's calls on ObjectArray and VariantArray instances to the shared ArrayData
// operations. Handlers turn self into its ArrayData through dataOf and pass the arguments on,
// leaving range checks and reference counts to the storage functions. Two method tables bind
// declarations to these handlers, and two records join the tables to one constructor, destructor
// and data size. Registration must come before any handler that uses dataOf, which depends on the
// offset written into objectArrayClass.
ArrayData& dataOf(HostObject self);

void constructor(HostObject self) {
    construct(dataOf(self));
}
void destructor(HostObject self) {
    destruct(dataOf(self));
}
// Nothing is left to do without an argument: construct has already set the growth step to 40.
void construction(HostObject) {}
// Must follow the constructor, which would reset the step. A value below 1 is ignored, so
// ObjectArray(0) still grows by 40.
void withGrowRate(HostObject self, std::int32_t growRate) {
    setGrowRate(dataOf(self), growRate);
}

void appendItem(HostObject self, HostObject item) {
    append(dataOf(self), item);
}
// Positions are clamped, not refused: with 3 items, Insert(-2, x) puts x at 0 and Insert(9, x)
// puts it at 3.
void insertItem(HostObject self, std::int32_t where, HostObject item) {
    insert(dataOf(self), where, item);
}
void removeItem(HostObject self, std::int32_t where) {
    removeAt(dataOf(self), where);
}
// The range is cut at the end of the array: with 5 items, Remove(3, 10) drops positions 3 and 4.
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
// Serves both SetAt and assignment to Item, so the value comes last. It replaces existing
// positions only; storing at Count does not append.
void storeAt(HostObject self, std::int32_t n, HostObject item) {
    setAt(dataOf(self), n, item);
}
std::int32_t countOf(HostObject self) {
    return dataOf(self).count;
}

// The interface name must agree with the comparer type in the Sort row, since Compare is looked up
// under it.
void sortObjects(HostObject self, HostBool ascending, HostObject comparer) {
    sort(dataOf(self), ascending != 0, comparer, "IComparer");
}
void sortVariants(HostObject self, HostBool ascending, HostObject comparer) {
    sort(dataOf(self), ascending != 0, comparer, "IVariantComparer");
}

// Stays correct when items are removed during iteration: with the cursor at 3 and the count cut to
// 2, it answers 0.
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
// Passes self along so that addItems can recognise the array as its own iterator and limit the
// run.
void addFrom(HostObject self, HostObject iter) {
    addItems(dataOf(self), self, iter);
}

using rows::assignable;
using rows::method;

// Holds a row for every method of the three interfaces named in the record, so some handlers
// appear twice, such as removeItem for Remove and RemoveAt.
const MethodEntry objectArrayMethods[] = {
    method(routine(construction), "ObjectArray()"),
    method(routine(withGrowRate), "ObjectArray(growRate as Integer)"),
    method(routine(appendItem), "Append(item as Object)"),
    method(routine(insertItem), "Insert(Where as Integer,item as Object)"),
    method(routine(removeItem), "Remove(Where as Integer)"),
    method(routine(removeItems), "Remove(Where as Integer,Count as Integer)"),
    method(routine(resizeTo), "Resize(NewCount as Integer)"),
    method(routine(swapItems), "Swap(ElementA as Integer,ElementB as Integer)"),
    assignable(routine(itemAt), routine(storeAt), "Item(n as Integer) as Object"),
    method(routine(sortObjects), "Sort(ascending as Boolean,comparer as IComparer)"),
    method(routine(itemAt), "GetAt(n as Integer) as Object"),
    method(routine(storeAt), "SetAt(n as Integer,item as Object)"),
    method(routine(removeItem), "RemoveAt(Where as Integer)"),
    method(routine(countOf), "Count() as Integer"),
    method(routine(hasNext), "HasNext() as Boolean"),
    method(routine(getNext), "GetNext() as Object"),
    method(routine(moveFirst), "MoveFirst()"),
    method(routine(addFrom), "AddItems(iter as IIterator)"),
    method(routine(peekNext), "PeekNext() as Object"),
};

// Only Sort needs a handler of its own. The class names no interfaces and offers no iteration
// rows.
const MethodEntry variantArrayMethods[] = {
    method(routine(construction), "VariantArray()"),
    method(routine(withGrowRate), "VariantArray(growRate as Integer)"),
    method(routine(appendItem), "Append(item as Variant)"),
    method(routine(insertItem), "Insert(Where as Integer,item as Variant)"),
    method(routine(removeItem), "Remove(Where as Integer)"),
    method(routine(removeItems), "Remove(Where as Integer,Count as Integer)"),
    method(routine(resizeTo), "Resize(NewCount as Integer)"),
    method(routine(swapItems), "Swap(ElementA as Integer,ElementB as Integer)"),
    assignable(routine(itemAt), routine(storeAt), "Item(n as Integer) as Variant"),
    method(routine(sortVariants), "Sort(ascending as Boolean,comparer as IVariantComparer)"),
    method(routine(countOf), "Count() as Integer"),
};

rows::ClassHeader arrayHeader(const char* name, const char* interfaces) {
    return {5, name, kArrayDataSize, routine(constructor), routine(destructor), interfaces};
}

// The host writes the InstanceData offset into these records at registration.
ClassDefinition objectArrayClass = rows::classRecord(
    arrayHeader("ObjectArray", "IArray,IIterator,IArrayReader"), objectArrayMethods);
ClassDefinition variantArrayClass =
    rows::classRecord(arrayHeader("VariantArray", nullptr), variantArrayMethods);

ArrayData& dataOf(HostObject self) {
    return *instanceData<ArrayData>(objectArrayClass, self);
}

} // namespace

// The records themselves are passed, not copies, because dataOf reads back what registration
// writes.
void registerClasses() {
    host::PluginRegisterClass(&objectArrayClass);
    host::PluginRegisterClass(&variantArrayClass);
}

} // namespace vell::array
