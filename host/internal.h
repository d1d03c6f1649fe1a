// Host-private layouts shared by the host runtime's own sources: what the
// Host keeps in front of each object and string, and the tables it starts
// from. Nothing here needs the Host itself.
#pragma once

#include "blocks.h"
#include "declaration.h"
#include "values.h"

#include "hostbinding/records.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vell::hostrt {

// The host's words in front of every object and string it hands out, in the
// same block: found from the address alone, as the real host finds them. An
// object's block then holds guard bytes up to its class's data offset, the
// InstanceData and trailing guard bytes, so a plug-in writing outside its data
// spoils the guards before it reaches these words, and is caught when the
// guards are checked. A string's block holds its record right behind them.
struct alignas(kBlockAlign) ObjectHeader {
    enum State : std::uint16_t { Alive = 1, Destroying = 2, Dead = 3 };
    LiveLinks links;      // its place in the host's list of live objects or strings
    const ClassInfo* cls; // an object's class; null for a string
    std::int32_t refs;    // an object's references; a string counts in its record
    std::uint32_t serial; // the order of creation, for the account
    std::uint16_t state;  // Dead once given back; the words stay readable then
    std::uint16_t guardsReported;
    const void* self;    // the address handed out, right behind these words
    std::uint32_t magic; // kObjectMagic or kStringMagic, the word right in front of it
};
#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(ObjectHeader) == 32);
static_assert(offsetof(ObjectHeader, magic) == 28);
#endif
static_assert(sizeof(ObjectHeader) % kBlockAlign == 0);
static_assert(offsetof(ObjectHeader, links) == 0);

// The header in front of an object or string, trusted (the host's checks off).
inline ObjectHeader* trustedHeader(const void* p) {
    return reinterpret_cast<ObjectHeader*>(
        const_cast<unsigned char*>(static_cast<const unsigned char*>(p)) - sizeof(ObjectHeader));
}

// The header whose links these are.
inline ObjectHeader* headerOf(LiveLinks* l) {
    return reinterpret_cast<ObjectHeader*>(l);
}

inline constexpr std::uint32_t kObjectMagic = 0x4F424A31; // "OBJ1"
inline constexpr std::uint32_t kStringMagic = 0x53545231; // "STR1"

inline constexpr unsigned char kGuardByte = 0xA5;
inline constexpr std::size_t kTrailingGuard = 8;

struct StringBlock {
    ObjectHeader header;
    StringRecord record; // word 0 counts the references, word 2 marks a live record
    StringRecord kept;   // the host's own copy of the record, which it goes by
};
static_assert(offsetof(StringBlock, record) == sizeof(ObjectHeader));

struct LoadedPlugin {
    std::string source;
    std::string copy;
    void* handle = nullptr;
};

struct OwnedUserClass {
    ClassDefinition def{};
    std::string name;
    std::string interfaces;
    std::vector<std::string> declarations;
    std::vector<MethodEntry> rows;
};

// The host's own events of a control, by name ("MouseMove"), with the
// declaration the host calls them by; null for any other name.
const Declaration* hostControlEvent(std::string_view name);
// Whether an event instance row's declaration agrees with the host's
// declaration of that event; a bare name always does.
bool fitsHostEvent(const Declaration& row, const Declaration& host);

inline constexpr const char* kVariantClass = "Variant";
void variantDestructor(HostObject o);
std::int32_t variantDataSize();

// The C entries the resolver hands out, by name; without the checks
// (`checking` false) the counts of objects and strings change without
// counting the calls.
using EntryTable = std::map<std::string, void*, std::less<>>;
const EntryTable& hostEntryTable(bool checking);
// Adds the entries of windows, controls, pictures and graphics.
void addDesktopEntries(EntryTable& table);

} // namespace vell::hostrt
