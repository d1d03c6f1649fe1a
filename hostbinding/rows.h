// Builders for the rows and records a plug-in registers. A class reads as its
// tables: each row names its routine or stored field, and the records count
// their own tables, so a row added or dropped cannot leave a count behind.
#pragma once

#include "records.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace vell::rows {

inline constexpr Routine none = nullptr;

// Property flags: a class's rows carry 0; a control's rows carry 1 with a
// group (shown in the IDE's property list) and 2 without (run time only).
inline std::uint32_t controlFlags(const char* group) {
    return group ? 1u : 2u;
}

// A property the host reads and writes itself at InstanceData + offset.
inline PropertyEntry stored(const char* name, const char* type, std::uint32_t offset) {
    return {nullptr, name, type, 0, directAccess(), directAccess(), offset, 0, 0, nullptr};
}
// A property read by the host at the offset and written through a routine.
inline PropertyEntry storedWithSetter(const char* name, const char* type, std::uint32_t offset,
                                      Routine setter) {
    return {nullptr, name, type, 0, directAccess(), setter, offset, 0, 0, nullptr};
}
// A property the host reads at the offset and that cannot be set.
inline PropertyEntry storedReadOnly(const char* name, const char* type, std::uint32_t offset) {
    return storedWithSetter(name, type, offset, none);
}
// A property with routines; either may be none (write-only or read-only).
inline PropertyEntry accessed(const char* name, const char* type, Routine getter, Routine setter,
                              std::uint32_t param = 0) {
    return {nullptr, name, type, 0, getter, setter, param, 0, 0, nullptr};
}

// The same for a control: the group decides the flags.
inline PropertyEntry inGroup(const char* group, PropertyEntry row) {
    row.group = group;
    row.flags = controlFlags(group);
    return row;
}
// An Integer property offering the names of an enumeration.
template <std::size_t N>
PropertyEntry enumerated(PropertyEntry row, const char* const (&names)[N]) {
    row.enumerationCount = static_cast<std::int32_t>(N);
    row.enumeration = names;
    return row;
}

inline MethodEntry method(Routine r, const char* declaration) {
    return {r, nullptr, declaration};
}
// A method the user's code may also assign to: the setter receives the value
// after the declared parameters.
inline MethodEntry assignable(Routine r, Routine setter, const char* declaration) {
    return {r, setter, declaration};
}

inline EventEntry event(const char* declaration) {
    return {declaration, 0};
}
inline EventInstanceEntry handles(const char* name, Routine handler) {
    return {name, handler};
}

template <class T, std::size_t N>
std::int32_t count(const T (&)[N]) {
    return static_cast<std::int32_t>(N);
}

// A table of rows as a record names it: its first row and the number of rows,
// taken from the array itself; none stands for no table.
template <class T>
struct Table {
    T* rows = nullptr;
    std::int32_t count = 0;

    Table() = default;
    Table(std::nullptr_t) {}
    template <std::size_t N>
    Table(T (&table)[N]) : rows(table), count(static_cast<std::int32_t>(N)) {}
};

// A ControlBehaviour table with the named slots filled and the others empty.
struct SlotRoutine {
    BehaviourSlot slot;
    Routine routine;
};
inline ControlBehaviour behaviourTable(std::initializer_list<SlotRoutine> filled) {
    ControlBehaviour b{};
    for (const SlotRoutine& s : filled) b.slot[s.slot] = s.routine;
    return b;
}

// The parts of a class record other than its tables.
struct ClassHeader {
    std::int32_t version;
    const char* name;
    std::int32_t dataSize;
    Routine constructor;
    Routine destructor;
    const char* interfaces = nullptr;
};

inline ClassDefinition classRecord(const ClassHeader& h, const PropertyEntry* properties,
                                   std::int32_t propertyCount, const MethodEntry* methods,
                                   std::int32_t methodCount) {
    return ClassDefinition{
        h.version,  h.name,        nullptr, h.dataSize,  0,  h.constructor, h.destructor,
        properties, propertyCount, methods, methodCount, {}, h.interfaces,  {}};
}
inline ClassDefinition classRecord(const ClassHeader& h, Table<const PropertyEntry> properties,
                                   Table<const MethodEntry> methods) {
    return classRecord(h, properties.rows, properties.count, methods.rows, methods.count);
}
inline ClassDefinition classRecord(const ClassHeader& h, Table<const MethodEntry> methods) {
    return classRecord(h, nullptr, methods);
}
// A class without properties or methods.
inline ClassDefinition classRecord(const ClassHeader& h) {
    return classRecord(h, nullptr, nullptr);
}

// The parts of a control record other than its tables.
struct ControlHeader {
    std::int32_t version;
    const char* name;
    std::int32_t dataSize;
    std::int32_t hostWords[5];
};

// The event table is the host's to write into, so it is not const.
inline ControlDefinition controlRecord(const ControlHeader& h,
                                       Table<const PropertyEntry> properties,
                                       Table<const MethodEntry> methods, Table<EventEntry> events,
                                       const ControlBehaviour& behaviour,
                                       Table<const EventInstanceEntry> instances) {
    return ControlDefinition{
        h.version,
        h.name,
        h.dataSize,
        {h.hostWords[0], h.hostWords[1], h.hostWords[2], h.hostWords[3], h.hostWords[4]},
        properties.rows,
        properties.count,
        methods.rows,
        methods.count,
        events.rows,
        events.count,
        &behaviour,
        0,
        instances.rows,
        instances.count,
        {}};
}

} // namespace vell::rows
