// Failing the plug-ins' allocations on purpose, as the test builds of the
// plug-ins allow: this program loads the plug-ins built with VELL_FAULTS (the
// folder plugins-faults beside plugins), whose every allocation first asks
// the host's test entry "VellFailAllocation" whether it is to fail.
#pragma once

#include "support/host_test.h"

#include <cstdint>
#include <functional>

namespace vell::test::faults {

// Offers the test entries to the plug-ins ("VellFailAllocation", and
// "VellHeapBlocks", which counts the blocks they hold); due before their first
// allocation.
void install(Host& host);

// From now on the allocations are counted, and the n-th of them fails (1 is
// the next one), with `persistent` every one after it as well; 0 fails none.
void arm(std::int64_t n, bool persistent);
// Nothing fails and nothing is counted any more; the counts stay readable.
void disarm();

std::int64_t asked();      // allocations asked about between arm and disarm
std::int64_t failures();   // of those, how many were failed
std::int64_t heapBlocks(); // blocks the plug-ins hold now

// Runs `scenario` once with nothing failing and then once with each
// allocation it made failing in turn (with `persistent`, and every later one).
// The scenario makes what it works on, calls `armNow`, runs its main paths and
// disarms before it lets go of what it made; `afterEach` checks what is left,
// and every block the plug-ins took must have been given back.
using Scenario = std::function<void(const std::function<void()>& armNow)>;
void everyAllocationFailingInTurn(bool persistent, const Scenario& scenario,
                                  const std::function<void()>& afterEach);

// Runs a differential world's random steps under armed failures, checking it
// after every step that met a failure, every tenth step and at the end.
template <class World>
void stepAndCheck(World& world, int steps) {
    for (int i = 0; i < steps && !::testing::Test::HasFailure(); ++i) {
        const std::int64_t failedBefore = failures();
        world.step();
        if (failures() != failedBefore || i % 10 == 0) world.check();
    }
    world.check();
}

} // namespace vell::test::faults
