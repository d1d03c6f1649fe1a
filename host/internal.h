// Host-private layouts shared by the host runtime's own sources.
#pragma once

#include "host.h"

namespace vell::hostrt {

struct Host::ObjectHeader {
    enum State : std::uint32_t { Alive = 1, Destroying = 2 };
    std::uint32_t magic;
    const ClassInfo* cls;
    std::int32_t refs;
    std::uint32_t serial;
    std::uint32_t state;
    std::uint32_t spare;
};
static_assert(sizeof(Host::ObjectHeader) <= kDataOffset);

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

inline constexpr const char* kVariantClass = "Variant";
void variantDestructor(HostObject o);
std::int32_t variantDataSize();

// The C entries the resolver hands out, by name.
using EntryTable = std::map<std::string, void*, std::less<>>;
const EntryTable& hostEntryTable();
// Adds the entries of windows, controls, pictures and graphics.
void addDesktopEntries(EntryTable& table);

} // namespace vell::hostrt
