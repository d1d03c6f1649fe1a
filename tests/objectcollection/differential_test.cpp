// The three collection classes against a plain model of their rules:
// thousands of random operations on small collections, with everything the
// user's code can read and every reference compared after each one.
#include "collection_fixture.h"
#include "collection_world.h"

namespace vell::test {
namespace {

using AgainstTheModel = CollectionTest;

// Steps per seed, on small collections, so every boundary comes up often.
constexpr int kSteps = 1000;

TEST_F(AgainstTheModel, RandomOperationsOnSmallCollections) {
    struct Seeds {
        KeyPools pools;
        std::vector<std::uint32_t> seeds;
    };
    // Crowded pools: many equal keys and keys that share a chain or a tag.
    const Seeds runs[] = {{KeyPools::Few, {1, 2}}, {KeyPools::Crowded, {3, 4, 5}}};
    for (const Seeds& run : runs)
        for (const std::string& cls : kAllClasses)
            for (bool multiKeys : {false, true})
                for (std::uint32_t seed : run.seeds) {
                    CollectionWorld world(host, cls, multiKeys, seed, run.pools);
                    for (int i = 0; i < kSteps && !HasFailure(); ++i) {
                        world.step();
                        world.check();
                    }
                }
}

// Long runs in which every other step removes an entry and files its key
// again, on keys that crowd a few chains: what the user's code reads stays
// what the model says, and the key structure stays as small as its contents.
TEST_F(AgainstTheModel, RemovingAndAddingAgainInLongRuns) {
    constexpr int kLongRun = 3000;
    for (const std::string& cls : kAllClasses)
        for (bool multiKeys : {false, true})
            for (std::uint32_t seed : {6, 7}) {
                CollectionWorld world(host, cls, multiKeys, seed, KeyPools::Crowded);
                world.removeAndAddAgain(2);
                for (int i = 0; i < kLongRun && !HasFailure(); ++i) {
                    world.step();
                    world.check();
                }
            }
}

} // namespace
} // namespace vell::test
