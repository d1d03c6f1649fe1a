// The entry sequence and the entry slots shared by every deliverable.
#include "entries.h"
#include "plugin.h"

namespace vell {
namespace {

// Null until REALPluginMain stores the host's resolver; before that every lookup yields null and
// the wrappers return their neutral results.
HostResolver resolverSlot = nullptr;

} // namespace

EntrySlot entrySlots[kEntryCount] = {
#define VELL_ENTRY_SLOT(name, result, params, args, neutral) {#name, nullptr, false},
    VELL_HOST_ENTRIES(VELL_ENTRY_SLOT)
#undef VELL_ENTRY_SLOT
};

void* resolveByName(const char* name) {
    return resolverSlot ? resolverSlot(name) : nullptr;
}

void* fillEntry(Entry e) {
    EntrySlot& slot = entrySlots[static_cast<int>(e)];
    if (!slot.routine && !slot.eager) slot.routine = resolveByName(slot.name);
    return slot.routine;
}

void bindEager(std::initializer_list<Entry> entries) {
    for (Entry e : entries) {
        EntrySlot& slot = entrySlots[static_cast<int>(e)];
        slot.routine = resolveByName(slot.name);
        slot.eager = true;
    }
}

// A host without the version entry reports 0.0 and so fails any positive threshold.
bool hostVersionAtLeast(double threshold) {
    // Written so that a version that is not a number is refused as well.
    return host::REALGetRBVersion() >= threshold;
}

} // namespace vell

#if defined(_WIN32)
#define VELL_EXPORT extern "C" __declspec(dllexport)
#else
#define VELL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

VELL_EXPORT void REALPluginMain(vell::HostResolver resolver) {
    // Must precede startUp: eager slots bound without a resolver would stay empty for good.
    vell::resolverSlot = resolver;
    using RegisterVersion = void (*)(std::int32_t);
    if (void* r = vell::resolveByName("RegisterPluginVersion"))
        reinterpret_cast<RegisterVersion>(r)(vell::kPluginVersion);
    vell::startUp();
}
