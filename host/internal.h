// Host-private layouts shared by the host runtime's own sources.
#pragma once

#include "host.h"

namespace vell::hostrt {

// The host's own record of a live object, kept outside the object's block:
// the block holds only guard bytes in front of the InstanceData and after it,
// so a plug-in writing outside its data spoils nothing the host relies on and
// is caught when the guards are checked.
struct Host::ObjectHeader {
    enum State : std::uint32_t { Alive = 1, Destroying = 2 };
    const ClassInfo* cls;
    std::int32_t refs;
    std::uint32_t serial;
    std::uint32_t state;
    bool guardsReported = false;
};

inline constexpr unsigned char kGuardByte = 0xA5;
inline constexpr std::size_t kTrailingGuard = 8;

struct Host::StringBlock {
    StringRecord record; // word 0 counts the references, word 2 marks a live record
    std::uint32_t serial;
};

struct Host::LoadedPlugin {
    std::string source;
    std::string copy;
    void* handle = nullptr;
};

struct Host::OwnedUserClass {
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

// The C entries the resolver hands out, by name.
using EntryTable = std::map<std::string, void*, std::less<>>;
const EntryTable& hostEntryTable();
// Adds the entries of windows, controls, pictures and graphics.
void addDesktopEntries(EntryTable& table);

} // namespace vell::hostrt
