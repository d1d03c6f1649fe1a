// The collections with their allocations failing: every allocation of a run
// of random operations fails in turn (entries, the entry list, the new key
// structure of Clear), and each failure must leave the collection as it was,
// with no code set, no reference taken, nothing crashed and nothing leaked.
#include "faults.h"

#include "objectcollection/collection_fixture.h"
#include "objectcollection/collection_world.h"

#include <algorithm>
#include <random>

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
        for (KeyPools pools : {KeyPools::Few, KeyPools::Crowded})
            for (const std::string& cls : kAllClasses)
                faults::everyAllocationFailingInTurn(
                    persistent,
                    [&](const std::function<void()>& armNow) {
                        CollectionWorld world(host, cls, cls != "VariantCollection", 9, pools);
                        world.watchFailures(faults::failures);
                        armNow();
                        faults::stepAndCheck(world, kSteps);
                        faults::disarm();
                    },
                    [&] { expectClean(); });
}

// A collection filled with many keys, so that its index and its entry list
// grow through several sizes, then emptied from the front and refilled there:
// an operation during which an allocation failed leaves everything as it was.
TEST_F(CollectionFaults, GrowingTheIndexAndTheListWithoutMemory) {
    constexpr std::int32_t kKeys = 120;
    for (bool persistent : {false, true})
        for (const std::string& cls : kAllClasses) {
            SCOPED_TRACE(cls);
            const bool listed = cls != "ObjectDictionary";
            faults::everyAllocationFailingInTurn(
                persistent,
                [&](const std::function<void()>& armNow) {
                    HostObject c = collection(cls);
                    std::vector<HostObject> things;
                    std::vector<HostString> texts;
                    std::vector<std::int32_t> filed; // the model: key numbers in list order
                    for (std::int32_t k = 0; k < kKeys; ++k) {
                        things.push_back(item(c, k));
                        texts.push_back(str("key" + std::to_string(k)));
                    }
                    // Even keys are the items themselves, odd ones texts.
                    auto addKey = [&](std::int32_t k, std::int32_t where) {
                        const std::int64_t before = faults::failures();
                        if (where < 0 && k % 2)
                            add(c, things[k], texts[k]);
                        else if (where < 0)
                            add(c, things[k], things[k]);
                        else if (k % 2)
                            insert(c, things[k], texts[k], where);
                        else
                            insert(c, things[k], things[k], where);
                        if (faults::failures() != before) return;
                        filed.insert(where < 0 ? filed.end() : filed.begin() + where, k);
                    };
                    auto removeKey = [&](std::int32_t k) {
                        if (k % 2)
                            remove(c, texts[k]);
                        else
                            remove(c, things[k]);
                        filed.erase(std::find(filed.begin(), filed.end(), k));
                    };
                    armNow();
                    for (std::int32_t k = 0; k < kKeys; ++k) addKey(k, -1);
                    const std::vector<std::int32_t> first(filed.begin(),
                                                          filed.begin() + filed.size() / 2);
                    for (std::int32_t k : first) removeKey(k);
                    for (std::int32_t k : first)
                        if (listed)
                            addKey(k, 0);
                        else
                            addKey(k, -1);
                    faults::disarm();
                    ASSERT_EQ(count(c), static_cast<std::int32_t>(filed.size()));
                    EXPECT_EQ(lastError(c), 0);
                    for (std::int32_t k = 0; k < kKeys; ++k) {
                        const bool in = std::find(filed.begin(), filed.end(), k) != filed.end();
                        EXPECT_EQ(k % 2 ? exists(c, texts[k]) : exists(c, things[k]), in) << k;
                        if (in) {
                            EXPECT_EQ(k % 2 ? numberByKey(c, texts[k]) : numberByKey(c, things[k]),
                                      k);
                        }
                    }
                    if (listed) {
                        EXPECT_EQ(numbers(c), filed);
                    }
                    settle();
                },
                [&] { expectClean(); });
        }
}

// A collection of 1,000 keys with one of them removed and filed again, over
// and over, by key or by position: it holds as many blocks as when it was
// filled, and once emptied what one emptied without the cycles holds.
TEST_F(CollectionFaults, RemovingAndAddingAgainKeepsTheStructureAsSmallAsItsContents) {
    constexpr std::int32_t kKeys = 1000;
    constexpr int kCycles = 20000;
    struct Case {
        const char* cls;
        bool stringKeys;
        bool byPosition;
    };
    const Case cases[] = {{"ObjectCollection", false, false},
                          {"VariantCollection", true, true},
                          {"ObjectDictionary", false, false},
                          {"ObjectDictionary", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + (c.stringKeys ? ", String keys" : ", Object keys") +
                     (c.byPosition ? ", by position" : ", by key"));
        const std::string kt = c.stringKeys ? "String" : "Object";
        std::vector<void*> keys;
        for (std::int32_t k = 0; k < kKeys; ++k)
            keys.push_back(c.stringKeys ? static_cast<void*>(str("key" + std::to_string(k)))
                                        : static_cast<void*>(thing(k)));
        std::int64_t emptied[2] = {};
        for (bool cycles : {false, true}) {
            const std::int64_t before = faults::heapBlocks();
            HostObject coll = collection(c.cls);
            HostObject x = item(coll, 1);
            auto routine = [&](const std::string& declaration) {
                Routine r = host.loadObjectMethod(coll, declaration.c_str());
                EXPECT_NE(r, nullptr) << declaration;
                return r;
            };
            auto add = reinterpret_cast<void (*)(HostObject, HostObject, void*)>(
                routine("Add(item as " + itemType(coll) + ",key as " + kt + ")"));
            auto removeKey =
                reinterpret_cast<void (*)(HostObject, void*)>(routine("Remove(key as " + kt + ")"));
            auto removeAt = c.byPosition ? reinterpret_cast<void (*)(HostObject, std::int32_t)>(
                                               routine("Remove(Index as Integer)"))
                                         : nullptr;
            std::vector<void*> listed = keys; // the keys in list order
            for (void* k : keys) add(coll, x, k);
            const std::int64_t full = faults::heapBlocks();
            std::mt19937 random(27);
            for (int i = 0; cycles && i < kCycles; ++i) {
                const auto at = static_cast<std::int32_t>(random() % kKeys);
                void* k = listed[at];
                if (removeAt)
                    removeAt(coll, at);
                else
                    removeKey(coll, k);
                add(coll, x, k);
                listed.erase(listed.begin() + at);
                listed.push_back(k);
            }
            EXPECT_EQ(count(coll), kKeys);
            EXPECT_EQ(faults::heapBlocks(), full) << "blocks of removed entries kept";
            for (void* k : listed) removeKey(coll, k);
            EXPECT_EQ(count(coll), 0);
            EXPECT_EQ(lastError(coll), 0);
            emptied[cycles] = faults::heapBlocks() - before;
        }
        EXPECT_EQ(emptied[1], emptied[0]) << "blocks an emptied collection holds";
        settle();
    }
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
