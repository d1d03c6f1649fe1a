/*
 * Answers the plug-ins' question whether an allocation is to fail, and keeps the balance of blocks
 * they hold. The plug-ins call the two callbacks through entries that install() gives the host, so
 * arming, counting and the balance meet in the plain globals below. A scenario runs once unfailed
 * to learn how many allocations it makes, then once for each of them.
 */
#include "faults.h"

#include <cstdlib>
#include <string>

namespace vell::test::faults {
namespace {

bool counting = false;
std::int64_t failing = 0;
bool failingOn = false;
std::int64_t askedCount = 0;
std::int64_t failedCount = 0;
std::int64_t blocks = 0;

HostBool failAllocation(std::uint32_t) {
    if (!counting) return 0;
    ++askedCount;
    // With n = 3, the first two requests pass and the third fails; the fourth fails only when
    // persistent. With n = 0 nothing fails, yet requests are still counted.
    const bool fail = failing > 0 && (askedCount == failing || (failingOn && askedCount > failing));
    if (fail) ++failedCount;
    return fail ? 1 : 0;
}

void heapBlocksChange(std::int32_t change) {
    blocks += change;
}

// Every plug-in this program loads is the test build.
struct FaultBuildFolder {
    // Runs during static initialisation, so the variable is set before main.
    FaultBuildFolder() {
        std::string dir = Host::pluginPath("X");
        dir = dir.substr(0, dir.find_last_of("\\/")) + "-faults";
#if defined(_WIN32)
        _putenv_s("VELL_PLUGIN_DIR", dir.c_str());
#else
        setenv("VELL_PLUGIN_DIR", dir.c_str(), 1);
#endif
    }
} faultBuildFolder;

} // namespace

void install(Host& host) {
    host.setEntry("VellFailAllocation", reinterpret_cast<void*>(&failAllocation));
    host.setEntry("VellHeapBlocks", reinterpret_cast<void*>(&heapBlocksChange));
    blocks = 0;
    disarm();
}

void arm(std::int64_t n, bool persistent) {
    counting = true;
    failing = n;
    failingOn = persistent;
    askedCount = 0;
    failedCount = 0;
}

void disarm() {
    counting = false;
    failing = 0;
}

std::int64_t asked() {
    return askedCount;
}
std::int64_t failures() {
    return failedCount;
}
std::int64_t heapBlocks() {
    return blocks;
}

void everyAllocationFailingInTurn(bool persistent, const Scenario& scenario,
                                  const std::function<void()>& afterEach) {
    const auto checkAfter = [&] {
        afterEach();
        EXPECT_EQ(heapBlocks(), 0) << "blocks the plug-ins did not give back";
    };
    scenario([] { arm(0, false); });
    const std::int64_t total = asked();
    checkAfter();
    EXPECT_GT(total, 0) << "the scenario allocates nothing";
    for (std::int64_t n = 1; n <= total && !::testing::Test::HasFailure(); ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(total) +
                     (persistent ? " and every later one failing" : " failing"));
        scenario([n, persistent] { arm(n, persistent); });
        // A scenario must repeat its allocations from run to run, or the n-th might never come.
        EXPECT_GE(failures(), 1) << "the scenario did not make the same allocations again";
        checkAfter();
    }
    disarm();
}

} // namespace vell::test::faults
