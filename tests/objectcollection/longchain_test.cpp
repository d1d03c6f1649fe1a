// Chains of any length: every walk along a chain and the destruction of one
// are loops, so hundreds of thousands of entries under one key work like a few.
#include "collection_fixture.h"

namespace vell::test {
namespace {

// Long enough that one stack frame per entry would exhaust the stack (frames
// are larger under AddressSanitizer, and each call slower).
#if defined(__SANITIZE_ADDRESS__)
constexpr std::int32_t kLong = 100000;
#else
constexpr std::int32_t kLong = 300000;
#endif

class LongChains : public CollectionTest {
  public:
    template <class F>
    F* routineOf(HostObject c, const char* declaration) {
        Routine r = host.loadObjectMethod(c, declaration);
        EXPECT_NE(r, nullptr) << declaration;
        return reinterpret_cast<F*>(r);
    }
};

// Another key of the same top slot as `key`, so of the same chain.
std::string neighbourOf(const std::string& key) {
    for (std::int32_t i = 0;; ++i) {
        std::string candidate = "n" + std::to_string(i);
        if (keyHash(candidate) % 4000 == keyHash(key) % 4000) return candidate;
    }
}

TEST_F(LongChains, ManyItemsUnderOneStringKey) {
    HostObject c = collection("ObjectCollection", true);
    auto add =
        routineOf<void(HostObject, HostObject, HostString)>(c, "Add(item as Object,key as String)");
    HostObject x = thing(1);
    HostString k = str("k");
    for (std::int32_t i = 0; i < kLong; ++i) add(c, x, k);
    EXPECT_EQ(count(c), kLong);
    EXPECT_EQ(host.refCount(x), kLong + 1);
    EXPECT_EQ(host.refCount(k), kLong + 1);

    // Lookups: the key's first entry, then a key of the same chain that is
    // found only at its end, or not at all.
    EXPECT_EQ(numberByKey(c, k), 1);
    HostString neighbour = str(neighbourOf("k"));
    EXPECT_FALSE(exists(c, neighbour));
    EXPECT_EQ(numberByKey(c, neighbour), -1);
    clearError(c);
    add(c, thing(2), neighbour);
    EXPECT_EQ(numberByKey(c, neighbour), 2);
    removeAt(c, kLong); // found by walking to the chain's end
    EXPECT_FALSE(exists(c, neighbour));

    remove(c, k);           // the head goes, the next entry moving up
    removeAt(c, kLong - 2); // the last entry goes
    removeAt(c, kLong / 2); // one in the middle goes
    EXPECT_EQ(count(c), kLong - 3);
    EXPECT_EQ(lastError(c), 0);
    add(c, thing(3), neighbour); // joins the end again
    EXPECT_EQ(numberByKey(c, neighbour), 3);

    HostObject b = host.newInstance("Bag");
    keySet(c, k, b);
    EXPECT_EQ(bagNumbers(b).size(), static_cast<std::size_t>(kLong - 3));
    host.unlock(b); // the bag lets go of its references

    clear(c);
    EXPECT_EQ(host.refCount(x), 1);
    for (std::int32_t i = 0; i < kLong; ++i) add(c, x, k);
    EXPECT_EQ(host.refCount(x), kLong + 1);
    // The collection's destruction at settle() releases the chain again.
}

TEST_F(LongChains, ManyItemsUnderOneObjectKeyInADictionary) {
    HostObject d = collection("ObjectDictionary", true);
    auto add =
        routineOf<void(HostObject, HostObject, HostObject)>(d, "Add(item as Object,key as Object)");
    HostObject key = thing(0);
    for (std::int32_t i = 0; i < kLong; ++i) add(d, i == kLong - 1 ? thing(7) : nullptr, key);
    EXPECT_EQ(count(d), kLong);
    EXPECT_TRUE(exists(d, key));
    EXPECT_FALSE(exists(d, thing(9)));
    for (std::int32_t i = 0; i < 3; ++i) remove(d, key);
    EXPECT_EQ(count(d), kLong - 3);
    EXPECT_EQ(host.refCount(key), kLong - 3 + 1);
    HostObject b = bag();
    keySet(d, key, b);
    EXPECT_EQ(bagNumbers(b).back(), 7);
    settle(); // the dictionary goes with its chain
}

} // namespace
} // namespace vell::test
