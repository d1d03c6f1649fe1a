#include "host_test.h"

namespace vell::test {

namespace {
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += "\n  " + l;
    return out;
}
} // namespace

void HostTest::expectClean() {
    EXPECT_TRUE(host.violations().empty()) << "host violations:" << joined(host.violations());
    EXPECT_TRUE(host.account().empty()) << "still alive:" << joined(host.account());
}

void HostTest::TearDown() {
    if (checkTypeNames_) host.checkTypeNames();
    expectClean();
}

void HostTest::load(std::string_view deliverable) {
    ASSERT_TRUE(host.load(deliverable)) << joined(host.violations());
    ASSERT_TRUE(host.violations().empty()) << joined(host.violations());
}

} // namespace vell::test
