// The arrays with their allocations failing: every allocation of a run of
// random operations fails in turn, and each failure must leave the array as
// it was (AddItems keeps what it appended before), take no reference, crash
// nothing and leak nothing.
#include "faults.h"

#include "objectarray/array_fixture.h"
#include "objectarray/array_world.h"

namespace vell::test {
namespace {

constexpr int kSteps = 200;

class ArrayFaults : public ArrayTest {
  protected:
    void SetUp() override {
        ArrayTest::SetUp();
        faults::install(host);
    }
    // Random steps of the arrays' world for each seed, with every allocation
    // failing in turn (and every later one too); with `runs`, runs of
    // insertions and removals at one place between them.
    void randomStepsFailing(std::initializer_list<std::uint32_t> seeds, bool runs) {
        for (bool persistent : {false, true})
            for (std::uint32_t seed : seeds)
                faults::everyAllocationFailingInTurn(
                    persistent,
                    [&](const std::function<void()>& armNow) {
                        ArrayWorld world(host, seed);
                        if (runs) world.enableRuns();
                        world.watchFailures(faults::failures);
                        armNow();
                        faults::stepAndCheck(world, kSteps);
                        faults::disarm();
                    },
                    [&] { expectClean(); });
    }
};

TEST_F(ArrayFaults, EveryAllocationOfRandomOperationsFailingInTurn) {
    randomStepsFailing({5u, 6u}, false);
}

// The same with runs at one place: a failure must leave the array as it was
// wherever its free room lies.
TEST_F(ArrayFaults, RunsAtOnePlaceWithEveryAllocationFailingInTurn) {
    randomStepsFailing({15u, 16u}, true);
}

// The block a new array starts with cannot be had: the array is empty and
// grows as soon as memory is there again.
TEST_F(ArrayFaults, AConstructionWithoutMemory) {
    for (const char* cls : {"ObjectArray", "VariantArray"}) {
        faults::arm(1, false);
        HostObject arr = host.newInstance(cls);
        faults::disarm();
        ASSERT_EQ(faults::failures(), 1) << cls;
        EXPECT_EQ(count(arr), 0) << cls;
        HostObject x = host.newVariant(std::int32_t{1});
        host.call(arr, cls[0] == 'O' ? "Append(item as Object)" : "Append(item as Variant)", x);
        host.call(arr, "Resize(NewCount as Integer)", std::int32_t{3});
        EXPECT_EQ(count(arr), 3) << cls;
        EXPECT_EQ(host.refCount(x), 2) << cls;
        host.unlock(x);
        host.unlock(arr);
        expectClean();
        EXPECT_EQ(faults::heapBlocks(), 0) << cls;
    }
}

// Removing more items than can be set aside on the stack needs a block to
// keep them in until the array is settled; without it nothing is removed, so
// that no item is released while the array still holds it. The same when an
// earlier removal left the array's free room in its middle.
TEST_F(ArrayFaults, ARemovalThatCannotSetItsItemsAsideRemovesNothing) {
    std::vector<std::int32_t> all(31);
    for (std::int32_t i = 0; i < 31; ++i) all[i] = i;
    for (bool roomInTheMiddle : {false, true})
        for (const char* removal : {"Remove", "Resize"}) {
            HostObject arr = arrayOf(all);
            host.call(arr, "Remove(Where as Integer)", roomInTheMiddle ? 12 : 30);
            userLog().destroyed.clear();
            std::vector<std::int32_t> many = all;
            many.erase(many.begin() + (roomInTheMiddle ? 12 : 30));
            faults::arm(1, false);
            if (removal[2] == 'm')
                host.call(arr, "Remove(Where as Integer,Count as Integer)", 2, 20);
            else
                host.call(arr, "Resize(NewCount as Integer)", 4);
            faults::disarm();
            EXPECT_EQ(faults::failures(), 1) << removal;
            EXPECT_EQ(values(arr), many) << removal;
            EXPECT_TRUE(userLog().destroyed.empty()) << removal;
            host.unlock(arr);
            userLog().destroyed.clear();
            expectClean();
            EXPECT_EQ(faults::heapBlocks(), 0) << removal;
        }
}

} // namespace
} // namespace vell::test
