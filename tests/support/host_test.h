// The fixture every test of the plug-ins stands on: a fresh Host, and at the
// end the host's reference account, which must be empty, and no violation.
#pragma once

#include "host/host.h"

#include <gtest/gtest.h>

namespace vell::test {

using hostrt::Color;
using hostrt::Host;
using hostrt::UserClass;
using hostrt::UserMethod;

class HostTest : public ::testing::Test {
  protected:
    void TearDown() override;

    // Loads a deliverable and expects it to register without violation.
    void load(std::string_view deliverable);

    // The account and the violations so far, checked and cleared mid-test.
    void expectClean();

    Host host;
};

// Turns a captureless lambda or function into a routine for a user class.
template <class F>
Routine fn(F f) {
    return reinterpret_cast<Routine>(+f);
}

} // namespace vell::test
