// VellGammaLib with its allocations failing in turn: the captured ramp of a
// Gamma, the block of a GammaRamp and the list of ramps the library made. A
// failure shows only where the library says so: CanSetGamma false, nil from
// GetDisplayGammaRamp, Successful false for a ramp without its block.
#include "faults.h"

#include "../gamma/screen.h"

namespace vell::test {
namespace {

constexpr const char* kGetRamp = "GetDisplayGammaRamp(displayNumber as Integer) as GammaRamp";
constexpr const char* kSetRamp = "SetDisplayGammaRamp(displayNumber as Integer,ramp as GammaRamp)";

class GammaFaults : public HostTest {
  protected:
    void SetUp() override {
        resetScreen();
        load("VellGammaLib");
        faults::install(host);
    }
    void TearDown() override {
        HostTest::TearDown();
        resetScreen();
    }

    // Runs `make` and tells whether an allocation failed while it ran.
    template <class F>
    bool failedDuring(F make) {
        const std::int64_t before = faults::failures();
        make();
        return faults::failures() != before;
    }
};

TEST_F(GammaFaults, EveryAllocationFailingInTurn) {
    const bool takesRamps = screenTakesRamps();
    for (bool persistent : {false, true})
        faults::everyAllocationFailingInTurn(
            persistent,
            [&](const std::function<void()>& armNow) {
                armNow();
                HostObject g = nullptr;
                const bool noCapture = failedDuring([&] { g = host.newInstance("Gamma"); });
                ASSERT_NE(g, nullptr);
                EXPECT_EQ(host.get<bool>(g, "CanSetGamma"), takesRamps && !noCapture);

                HostObject read = nullptr;
                const bool noRead =
                    failedDuring([&] { read = host.call<HostObject>(g, kGetRamp, 1); });
                EXPECT_EQ(read != nullptr, takesRamps && !noRead);

                // Two more ramps, each written to display 1; then all three
                // released in another order than they were made.
                std::vector<HostObject> ramps = {read};
                for (int k = 0; k < 2; ++k) {
                    HostObject r = nullptr;
                    const bool noBlock = failedDuring([&] { r = host.newInstance("GammaRamp"); });
                    ASSERT_NE(r, nullptr);
                    ramps.push_back(r);
                    host.set(g, "Value", Color{0x000000});
                    const std::optional<Ramp> before = screenRamp();
                    host.call(g, kSetRamp, 1, r);
                    EXPECT_EQ(host.get<bool>(g, "Successful"), takesRamps && !noBlock) << k;
                    if (noBlock) {
                        EXPECT_EQ(screenRamp(), before) << k;
                    }
                }
                for (std::size_t k : {0u, 2u, 1u})
                    if (ramps[k]) host.unlock(ramps[k]);
                host.call(g, "Restore");
                host.unlock(g);
                faults::disarm();
            },
            [&] {
                expectClean();
                resetScreen();
            });
}

} // namespace
} // namespace vell::test
