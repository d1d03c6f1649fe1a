// The registration records a plug-in hands to the host, and the host value
// types that cross between them. Every record is read by the host word by word,
// so each keeps its 32-bit layout exactly; the static_asserts below pin it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vell {

// Host-managed references. The plug-ins never look inside objects, pictures or
// graphics; strings are read straight from their record (StringRecord).
struct HostObjectRec;
struct StringRecord;
using HostObject = HostObjectRec*;
using HostString = StringRecord*;
using HostPicture = HostObject;
using HostGraphics = HostObject;
using HostControl = HostObject;
using HostWindow = HostObject;

// A routine named in a record; the host casts it to the shape the declaration
// gives before calling it.
using Routine = const void*;

template <class F>
Routine routine(F* f) {
    return reinterpret_cast<Routine>(f);
}

// An accessor word of this value tells the host to read or write the stored
// field at InstanceData + param itself.
inline constexpr std::uintptr_t kDirectAccessWord = 0xFFFFFFFFu;
inline Routine directAccess() {
    return reinterpret_cast<Routine>(kDirectAccessWord);
}

// The host's string record: word 1 points to a buffer whose NUL-terminated text
// starts at its second byte, word 3 is the length of that text in bytes. The
// other two words are the host's own.
struct StringRecord {
    std::uint32_t hostWord0;
    char* buffer;
    std::uint32_t hostWord2;
    std::int32_t length;
};

// Text and length of a host string; a nil string reads as empty text.
inline const char* stringText(HostString s) {
    return s && s->buffer ? s->buffer + 1 : "";
}
inline std::int32_t stringLength(HostString s) {
    return s && s->buffer && s->length > 0 ? s->length : 0;
}

struct PropertyEntry {
    const char* group;
    const char* name;
    const char* type;
    std::uint32_t flags;
    Routine getter;
    Routine setter;
    std::uint32_t param;
    std::uint32_t reserved;
    std::int32_t enumerationCount;
    const char* const* enumeration;
};

struct MethodEntry {
    Routine routine;
    Routine setter;
    const char* declaration;
};

struct EventEntry {
    const char* declaration;
    std::uint32_t hostWord;
};

struct EventInstanceEntry {
    const char* name;
    Routine handler;
};

struct ClassDefinition {
    std::int32_t version;
    const char* name;
    const char* superclass;
    std::int32_t dataSize;
    std::uint32_t dataOffset;
    Routine constructor;
    Routine destructor;
    const PropertyEntry* properties;
    std::int32_t propertyCount;
    const MethodEntry* methods;
    std::int32_t methodCount;
    std::uint32_t reserved11[4];
    const char* interfaces;
    std::uint32_t reserved16[2];
};

inline constexpr int kBehaviourSlots = 25;
struct ControlBehaviour {
    Routine slot[kBehaviourSlots];
};

// The slots of the ControlBehaviour table the host defines; the others stay
// empty.
enum BehaviourSlot : int {
    kConstructSlot = 0,
    kDestroySlot = 1,
    kPaintSlot = 2,
    kMouseDownSlot = 3,
    kMouseDragSlot = 4,
    kMouseUpSlot = 5,
    kGotFocusSlot = 6,
    kLostFocusSlot = 7,
    kKeyDownSlot = 8,
    kOpenSlot = 9,
    kCloseSlot = 10,
    kDrawIntoSlot = 12,
    kStateChangedSlot = 19,
    kMouseWheelSlot = 22,
};

// Bits of the state changed callback.
inline constexpr std::int32_t kEnabledChanged = 2;
inline constexpr std::int32_t kVisibleChanged = 4;
inline constexpr std::int32_t kBoundsChanged = 8;

struct ControlDefinition {
    std::int32_t version;
    const char* name;
    std::int32_t dataSize;
    std::int32_t hostWords[5];
    const PropertyEntry* properties;
    std::int32_t propertyCount;
    const MethodEntry* methods;
    std::int32_t methodCount;
    EventEntry* events;
    std::int32_t eventCount;
    const ControlBehaviour* behaviour;
    std::uint32_t dataOffset;
    const EventInstanceEntry* eventInstances;
    std::int32_t eventInstanceCount;
    std::uint32_t reserved18[6];
};

struct InterfaceDefinition {
    std::int32_t version;
    const char* name;
    const MethodEntry* methods;
    std::int32_t methodCount;
};

using HostResolver = void* (*)(const char* entryName);

#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(void*) == 4, "records are laid out for 32-bit pointers");

static_assert(sizeof(StringRecord) == 16);
static_assert(offsetof(StringRecord, buffer) == 4);
static_assert(offsetof(StringRecord, length) == 12);

static_assert(sizeof(PropertyEntry) == 40);
static_assert(offsetof(PropertyEntry, group) == 0);
static_assert(offsetof(PropertyEntry, name) == 4);
static_assert(offsetof(PropertyEntry, type) == 8);
static_assert(offsetof(PropertyEntry, flags) == 12);
static_assert(offsetof(PropertyEntry, getter) == 16);
static_assert(offsetof(PropertyEntry, setter) == 20);
static_assert(offsetof(PropertyEntry, param) == 24);
static_assert(offsetof(PropertyEntry, reserved) == 28);
static_assert(offsetof(PropertyEntry, enumerationCount) == 32);
static_assert(offsetof(PropertyEntry, enumeration) == 36);

static_assert(sizeof(MethodEntry) == 12);
static_assert(offsetof(MethodEntry, routine) == 0);
static_assert(offsetof(MethodEntry, setter) == 4);
static_assert(offsetof(MethodEntry, declaration) == 8);

static_assert(sizeof(EventEntry) == 8);
static_assert(offsetof(EventEntry, declaration) == 0);
static_assert(offsetof(EventEntry, hostWord) == 4);

static_assert(sizeof(EventInstanceEntry) == 8);
static_assert(offsetof(EventInstanceEntry, name) == 0);
static_assert(offsetof(EventInstanceEntry, handler) == 4);

static_assert(sizeof(ClassDefinition) == 72);
static_assert(offsetof(ClassDefinition, version) == 0);
static_assert(offsetof(ClassDefinition, name) == 4);
static_assert(offsetof(ClassDefinition, superclass) == 8);
static_assert(offsetof(ClassDefinition, dataSize) == 12);
static_assert(offsetof(ClassDefinition, dataOffset) == 16);
static_assert(offsetof(ClassDefinition, constructor) == 20);
static_assert(offsetof(ClassDefinition, destructor) == 24);
static_assert(offsetof(ClassDefinition, properties) == 28);
static_assert(offsetof(ClassDefinition, propertyCount) == 32);
static_assert(offsetof(ClassDefinition, methods) == 36);
static_assert(offsetof(ClassDefinition, methodCount) == 40);
static_assert(offsetof(ClassDefinition, reserved11) == 44);
static_assert(offsetof(ClassDefinition, interfaces) == 60);
static_assert(offsetof(ClassDefinition, reserved16) == 64);

static_assert(sizeof(ControlBehaviour) == 100);

static_assert(sizeof(ControlDefinition) == 96);
static_assert(offsetof(ControlDefinition, version) == 0);
static_assert(offsetof(ControlDefinition, name) == 4);
static_assert(offsetof(ControlDefinition, dataSize) == 8);
static_assert(offsetof(ControlDefinition, hostWords) == 12);
static_assert(offsetof(ControlDefinition, properties) == 32);
static_assert(offsetof(ControlDefinition, propertyCount) == 36);
static_assert(offsetof(ControlDefinition, methods) == 40);
static_assert(offsetof(ControlDefinition, methodCount) == 44);
static_assert(offsetof(ControlDefinition, events) == 48);
static_assert(offsetof(ControlDefinition, eventCount) == 52);
static_assert(offsetof(ControlDefinition, behaviour) == 56);
static_assert(offsetof(ControlDefinition, dataOffset) == 60);
static_assert(offsetof(ControlDefinition, eventInstances) == 64);
static_assert(offsetof(ControlDefinition, eventInstanceCount) == 68);
static_assert(offsetof(ControlDefinition, reserved18) == 72);

static_assert(sizeof(InterfaceDefinition) == 16);
static_assert(offsetof(InterfaceDefinition, version) == 0);
static_assert(offsetof(InterfaceDefinition, name) == 4);
static_assert(offsetof(InterfaceDefinition, methods) == 8);
static_assert(offsetof(InterfaceDefinition, methodCount) == 12);
#endif

} // namespace vell
