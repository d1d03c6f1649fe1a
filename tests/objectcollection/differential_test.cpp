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

} // namespace
} // namespace vell::test
