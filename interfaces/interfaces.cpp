// VellInterfaces: the six interfaces by which user code and the other
// deliverables exchange arrays, iterators and comparers.
#include "hostbinding/entries.h"
#include "hostbinding/plugin.h"

namespace vell {

// Describes the interfaces to the host: static tables hold the method declarations, interface()
// wraps each table in a record, and startUp hands the records over in one pass. The rows carry no
// routines, since an interface states signatures only and the implementing class supplies the
// code. Tables and records have static storage, so the addresses given out outlive startUp.
const std::int32_t kPluginVersion = 5;

namespace {

constexpr Routine none = nullptr;

MethodEntry stringIteratorMethods[] = {
    {none, none, "HasNext() as Boolean"},
    {none, none, "GetNext() as String"},
    {none, none, "MoveFirst()"},
    {none, none, "PeekNext() as String"},
};

MethodEntry iteratorMethods[] = {
    {none, none, "HasNext() as Boolean"},
    {none, none, "GetNext() as Object"},
    {none, none, "MoveFirst()"},
    {none, none, "PeekNext() as Object"},
};

MethodEntry arrayMethods[] = {
    {none, none, "Append(item as Object)"},
    {none, none, "Insert(Where as Integer,item as Object)"},
    {none, none, "RemoveAt(Where as Integer)"},
    {none, none, "Resize(NewCount as Integer)"},
    {none, none, "Swap(ElementA as Integer,ElementB as Integer)"},
    {none, none, "GetAt(n as Integer) as Object"},
    {none, none, "SetAt(n as Integer,item as Object)"},
    {none, none, "Count() as Integer"},
};

MethodEntry arrayReaderMethods[] = {
    {none, none, "GetAt(n as Integer) as Object"},
    {none, none, "Count() as Integer"},
};

MethodEntry comparerMethods[] = {
    {none, none, "Compare(a as Object,b as Object) as Integer"},
};

MethodEntry variantComparerMethods[] = {
    {none, none, "Compare(a as Variant,b as Variant) as Integer"},
};

// Taking the table by reference keeps its length in N, so the record's count follows the rows:
// arrayMethods gives 8, arrayReaderMethods 2.
template <std::size_t N>
constexpr InterfaceDefinition interface(const char* name, MethodEntry (&rows)[N]) {
    return InterfaceDefinition{5, name, rows, static_cast<std::int32_t>(N)};
}

// Registered in this order.
InterfaceDefinition interfaces[] = {
    interface("IStringIterator", stringIteratorMethods),
    interface("IIterator", iteratorMethods),
    interface("IArray", arrayMethods),
    interface("IArrayReader", arrayReaderMethods),
    interface("IComparer", comparerMethods),
    interface("IVariantComparer", variantComparerMethods),
};

} // namespace

void startUp() {
    // The loop variable must be a reference: a copy would give the host the address of a local
    // that ends with each pass.
    for (InterfaceDefinition& def : interfaces) host::PluginRegisterInterface(&def);
}

} // namespace vell
