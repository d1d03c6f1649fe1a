// ObjectArray and VariantArray against a plain model of their rules: thousands
// of random operations on small arrays, with everything the user's code can
// read and every reference compared after each one.
#include "array_fixture.h"
#include "array_world.h"

namespace vell::test {
namespace {

using AgainstTheModel = ArrayTest;

// Steps per seed, on small arrays, so every boundary comes up often.
constexpr int kSteps = 4000;

TEST_F(AgainstTheModel, RandomOperationsOnSmallArrays) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        ArrayWorld world(host, seed);
        for (int i = 0; i < kSteps && !HasFailure(); ++i) {
            world.step();
            world.check();
        }
    }
}

// Runs of insertions and removals at one place between the random steps, so
// every operation also meets an array whose free room lies in its middle.
TEST_F(AgainstTheModel, RunsOfInsertionsAndRemovalsAtOnePlace) {
    for (std::uint32_t seed : {11u, 12u, 13u, 14u}) {
        ArrayWorld world(host, seed);
        world.enableRuns();
        for (int i = 0; i < kSteps && !HasFailure(); ++i) {
            world.step();
            world.check();
        }
    }
}

} // namespace
} // namespace vell::test
