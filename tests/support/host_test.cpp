#include "host_test.h"

#if !defined(_WIN32)
#include <vell/switches.h>
#endif

#include <iterator>

namespace vell::test {

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += "\n  " + l;
    return out;
}

// What the Win32 layer counts that a test must give back. On Windows the
// real system answers and keeps no such count.
struct SystemCount {
    const char* what;
    int (*count)();
};
#if defined(_WIN32)
constexpr SystemCount* kSystemCounts = nullptr;
constexpr std::size_t kSystemCountCount = 0;
#else
constexpr SystemCount kSystemCountTable[] = {
    {"windows", vellwin32::liveWindows},
    {"GDI objects", vellwin32::liveGdiObjects},
    {"screen device contexts", vellwin32::outstandingDCs},
    {"window device contexts", vellwin32::outstandingWindowDCs},
    {"theme handles", vellwin32::openThemes},
    {"global memory blocks", vellwin32::liveGlobalBlocks},
};
constexpr const SystemCount* kSystemCounts = kSystemCountTable;
constexpr std::size_t kSystemCountCount = std::size(kSystemCountTable);
#endif

std::vector<int> systemCounts() {
    std::vector<int> counts;
    for (std::size_t i = 0; i < kSystemCountCount; ++i) counts.push_back(kSystemCounts[i].count());
    return counts;
}

} // namespace

HostTest::HostTest() : systemAtStart_(systemCounts()) {}

void HostTest::expectClean() {
    EXPECT_TRUE(host.violations().empty()) << "host violations:" << joined(host.violations());
    EXPECT_TRUE(host.account().empty()) << "still alive:" << joined(host.account());
}

void HostTest::TearDown() {
    if (checkTypeNames_) host.checkTypeNames();
    expectClean();
    // With every object gone, the host's own windows, pictures and graphics
    // have given back what they took; whatever is left a plug-in took. While
    // objects are still alive the account above says why.
    if (!host.account().empty()) return;
    const std::vector<std::string> left = systemLeftovers();
    EXPECT_TRUE(left.empty()) << "the system keeps:" << joined(left);
}

std::vector<std::string> HostTest::systemLeftovers() const {
    std::vector<std::string> lines;
    const std::vector<int> now = systemCounts();
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] != systemAtStart_[i])
            lines.push_back(std::to_string(now[i] - systemAtStart_[i]) + " " +
                            kSystemCounts[i].what + " left behind");
    return lines;
}

void HostTest::load(std::string_view deliverable) {
    ASSERT_TRUE(host.load(deliverable)) << joined(host.violations());
    ASSERT_TRUE(host.violations().empty()) << joined(host.violations());
}

} // namespace vell::test
