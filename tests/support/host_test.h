// The fixture every test of the plug-ins stands on: a fresh Host, and at the
// end of each test:
// - every type name in a declaration of what was registered names one of the
//   host's own types or a registered class or interface (Host::checkTypeNames);
// - no violation, and the host's reference account is empty;
// - (Linux) no window, GDI object, device context or theme handle of the
//   Win32 layer is left that was not there when the test began.
#pragma once

#include "host/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vell::test {

using hostrt::Color;
using hostrt::Host;
using hostrt::UserClass;
using hostrt::UserMethod;

class HostTest : public ::testing::Test {
  protected:
    HostTest();
    void TearDown() override;

    // Loads a deliverable and expects it to register without violation.
    void load(std::string_view deliverable);

    // The account and the violations so far, checked and cleared mid-test.
    void expectClean();

    // For a test that loads a deliverable without the ones whose classes and
    // interfaces its declarations name: the end of the test does not hold
    // those names against it.
    void allowUnknownTypeNames() { checkTypeNames_ = false; }

    // What the Win32 layer counts that is not back at its count when the test
    // began, one line each ("2 GDI objects left behind"); empty on Windows.
    std::vector<std::string> systemLeftovers() const;

    Host host;

  private:
    bool checkTypeNames_ = true;
    std::vector<int> systemAtStart_;
};

// Turns a captureless lambda or function into a routine for a user class.
template <class F>
Routine fn(F f) {
    return reinterpret_cast<Routine>(+f);
}

} // namespace vell::test
