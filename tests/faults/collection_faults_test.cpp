// The collections with their allocations failing: every allocation of a run
// of random operations fails in turn (entries, the entry list, the new key
// structure of Clear), and each failure must leave the collection as it was,
// with no code set, no reference taken, nothing crashed and nothing leaked.
#include "faults.h"

#include "objectcollection/collection_fixture.h"
#include "objectcollection/collection_world.h"

namespace vell::test {
namespace {

class CollectionFaults : public CollectionTest {
  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        faults::install(host);
    }
};

constexpr int kSteps = 200;

TEST_F(CollectionFaults, EveryAllocationOfRandomOperationsFailingInTurn) {
    for (bool persistent : {false, true})
        for (const std::string& cls : kAllClasses)
            faults::everyAllocationFailingInTurn(
                persistent,
                [&](const std::function<void()>& armNow) {
                    CollectionWorld world(host, cls, cls != "VariantCollection", 9);
                    world.watchFailures(faults::failures);
                    armNow();
                    faults::stepAndCheck(world, kSteps);
                    faults::disarm();
                },
                [&] { expectClean(); });
}

// The key structure a new collection starts with cannot be had: the
// collection stays empty, refuses what it cannot file without a code, and
// ends cleanly.
TEST_F(CollectionFaults, AConstructionWithoutMemory) {
    for (const std::string& cls : kAllClasses) {
        faults::arm(1, false);
        HostObject c = host.newInstance(cls);
        faults::disarm();
        ASSERT_EQ(faults::failures(), 1) << cls;
        HostObject x = item(c, 1);
        HostString k = str("k");
        add(c, x, k);
        EXPECT_EQ(count(c), 0) << cls;
        EXPECT_EQ(lastError(c), 0) << cls;
        EXPECT_FALSE(exists(c, k)) << cls;
        EXPECT_EQ(host.refCount(x), 1) << cls;
        HostObject b = bag();
        keySet(c, k, b);
        EXPECT_TRUE(bagNumbers(b).empty()) << cls;
        host.unlock(c);
        settle();
        EXPECT_EQ(faults::heapBlocks(), 0) << cls;
    }
}

} // namespace
} // namespace vell::test
