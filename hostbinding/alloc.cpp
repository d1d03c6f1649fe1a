// The test build's side of the allocator: compiled into plug-ins built with
// VELL_FAULTS only, never into a delivered plug-in.
#include "alloc.h"

#include "entries.h"

#if !defined(VELL_FAULTS)
#error "alloc.cpp belongs to the test build of a plug-in only"
#endif

namespace vell::heap {
namespace {

using FailFn = HostBool (*)(std::uint32_t bytes);
using NoteFn = void (*)(std::int32_t change);

struct TestEntries {
    FailFn fail = nullptr;
    NoteFn note = nullptr;
};

const TestEntries& testEntries() {
    static const TestEntries found{reinterpret_cast<FailFn>(resolveByName("VellFailAllocation")),
                                   reinterpret_cast<NoteFn>(resolveByName("VellHeapBlocks"))};
    return found;
}

} // namespace

bool failHere(std::size_t bytes) {
    const TestEntries& e = testEntries();
    return e.fail && e.fail(static_cast<std::uint32_t>(bytes)) != 0;
}

void noteBlocks(std::int32_t change) {
    if (const NoteFn note = testEntries().note) note(change);
}

} // namespace vell::heap
