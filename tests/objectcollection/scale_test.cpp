// Collections of thousands of keys, most Object keys sharing a few hundred
// top slots as aligned addresses do: lookups, removals by key and by position
// near either end and in the middle, and inserts, compared with the plain
// model after every few hundred steps while the index and the entry list
// grow through many sizes.
#include "collection_fixture.h"
#include "collection_model.h"

#include <algorithm>
#include <map>
#include <random>

namespace vell::test {
namespace {

// Runs a seeded stream of random changes on a real collection and on CollectionModel side by side,
// and fails at the first check where they differ. Routines are looked up once per collection by
// their declaration and then called through plain function pointers. Four runs share one set of
// keys and items, so the reference counts taken after a run show whether the collection gave its
// keys back. A change must reach both sides with the same arguments before the next check.
class ManyKeys : public CollectionTest {
  public:
    template <class F>
    void find(HostObject c, F*& routine, const std::string& declaration) {
        // The signature comes from the pointer passed in, and nothing compares it with the
        // declaration text, so the two must be kept in step by hand.
        routine = reinterpret_cast<F*>(host.loadObjectMethod(c, declaration.c_str()));
        ASSERT_NE(routine, nullptr) << declaration;
    }
};

// The routines of one key kind, called straight as another plug-in calls them.
struct ByKey {
    void (*add)(HostObject, HostObject, void*);
    // Set only for the listed classes, since ObjectDictionary has no Insert; calls to it are
    // guarded by the same flag.
    void (*insert)(HostObject, HostObject, void*, std::int32_t);
    HostBool (*exists)(HostObject, void*);
    HostObject (*item)(HostObject, void*);
    void (*remove)(HostObject, void*);
    void (*keySet)(HostObject, void*, HostObject);
};

std::string label(const ModelKey& k) {
    return k.isString ? "'" + k.text + "'" : "Object key " + std::to_string(numberOf(k.object()));
}

// What makes two keys one: the text of a String key, the identity of an Object key.
std::pair<bool, std::string> identity(const ModelKey& k) {
    // The flag keeps a String made of digits apart from an Object whose address prints as the same
    // digits.
    return {k.isString,
            k.isString ? k.text : std::to_string(reinterpret_cast<std::uintptr_t>(k.ref))};
}

struct Scenario {
    const char* cls;
    bool multiKeys;
    std::uint32_t seed;
};

TEST_F(ManyKeys, RandomOperationsOnLargeCollections) {
    constexpr std::int32_t kKeys = 2400;
    constexpr int kSteps = 12000;
    constexpr int kCheckEvery = 500;
    std::vector<ModelKey> keys;
    // Gives 1600 Object keys and 800 String keys. For k = 0, 3, 6, 9 the texts are key0, key1,
    // key3, key4, so no text comes up twice.
    for (std::int32_t k = 0; k < kKeys; ++k)
        keys.push_back(k % 3 ? ModelKey{false, thing(k)}
                             : ModelKey{true, str("key" + std::to_string(k / 2))});
    std::vector<HostObject> items;
    // Items 0, 16, 32 and 48 are nil, which is why results are tested before they are unlocked.
    for (std::int32_t n = 0; n < 64; ++n) items.push_back(n % 16 ? thing(n) : nullptr);

    const Scenario runs[] = {{"ObjectCollection", false, 1},
                             {"ObjectCollection", true, 2},
                             {"ObjectDictionary", false, 3},
                             {"ObjectDictionary", true, 4}};
    for (const Scenario& run : runs) {
        SCOPED_TRACE(std::string(run.cls) + (run.multiKeys ? " with multi-keys" : ""));
        HostObject c = host.construct(
            run.cls, std::string(run.cls) + "(EnableMultiKeys as Boolean)", run.multiKeys);
        const bool listed = std::string(run.cls) != "ObjectDictionary";
        // Indexed by ModelKey::isString: 0 holds the routines for Object keys, 1 those for String
        // keys.
        ByKey by[2];
        for (int s = 0; s < 2; ++s) {
            const std::string kt = s ? "String" : "Object";
            find(c, by[s].add, "Add(item as Object,key as " + kt + ")");
            find(c, by[s].exists, "Exists(key as " + kt + ") as Boolean");
            find(c, by[s].item, "Item(key as " + kt + ") as Object");
            find(c, by[s].remove, "Remove(key as " + kt + ")");
            find(c, by[s].keySet, "GetKeySet(key as " + kt + ",ResultArray as IArray)");
            if (listed)
                find(c, by[s].insert, "Insert(item as Object,key as " + kt + ",where as Integer)");
        }
        HostObject (*itemAt)(HostObject, std::int32_t) = nullptr;
        void (*removeAt)(HostObject, std::int32_t) = nullptr;
        if (listed) {
            find(c, itemAt, "Item(Index as Integer) as Object");
            find(c, removeAt, "Remove(Index as Integer)");
        }
        CollectionModel model;
        model.listed = listed;
        model.multiKeys = run.multiKeys;
        std::mt19937 random(run.seed);
        // Plain modulo on mt19937 gives the same numbers with every standard library, which a
        // standard distribution does not promise, so a failing run can be repeated from its seed.
        auto pick = [&](std::uint32_t n) { return static_cast<std::int32_t>(random() % n); };
        // Positions near either end come up as often as those inside.
        auto position = [&](std::int32_t count) {
            // Results run from 0 to count inclusive, as Insert may append. With count 10 the first
            // case gives 0 to 3, the second 7 to 10, the default 0 to 10.
            switch (pick(4)) {
            case 0:
                return std::min(count, pick(4));
            case 1:
                return std::max(0, count - pick(4));
            default:
                return pick(static_cast<std::uint32_t>(count) + 1);
            }
        };
        HostObject b = bag();
        // A failed ASSERT leaves just this lambda; the step loop notices it through HasFailure().
        auto check = [&] {
            ASSERT_EQ(count(c), model.count());
            ASSERT_EQ(data(c).capacity, model.capacity);
            for (std::int32_t i = 0; listed && i < model.count(); ++i) {
                HostObject got = itemAt(c, i);
                ASSERT_EQ(got, model.entries[i].item) << "position " << i;
                if (got) host.unlock(got);
            }
            // Each key's entries in the order of filing, gathered once.
            std::map<std::pair<bool, std::string>, std::vector<const ModelEntry*>> byKey;
            for (const ModelEntry& e : model.entries) byKey[identity(e.key)].push_back(&e);
            // List order and filing order differ: an item inserted at 0 under a key already
            // present stands first in the list but last among that key's entries.
            for (auto& [id, filed] : byKey)
                std::sort(filed.begin(), filed.end(), [](const ModelEntry* x, const ModelEntry* y) {
                    return x->filed < y->filed;
                });
            for (const ModelKey& k : keys) {
                const ByKey& r = by[k.isString];
                const auto at = byKey.find(identity(k));
                ASSERT_EQ(r.exists(c, k.ref) != 0, at != byKey.end()) << label(k);
                // A nil item and a missing key could look alike through Item, so Exists settles
                // presence first.
                if (at == byKey.end()) continue;
                const auto& filed = at->second;
                HostObject got = r.item(c, k.ref);
                ASSERT_EQ(got, filed.front()->item) << label(k);
                if (got) host.unlock(got);
                r.keySet(c, k.ref, b);
                std::vector<HostObject> want;
                for (const ModelEntry* e : filed) want.push_back(e->item);
                std::vector<HostObject> appended;
                // The swap also empties the bag, so the next key starts with none of these items.
                appended.swap(bagItems(b));
                for (HostObject o : appended) host.unlock(o);
                ASSERT_EQ(appended, want) << label(k);
            }
            // Comes after the lookups, so Exists, Item and GetKeySet must have left LastError as
            // it was.
            ASSERT_EQ(lastError(c), model.lastError);
        };
        for (int step = 1; step <= kSteps && !HasFailure(); ++step) {
            const ModelKey& k = keys[pick(kKeys)];
            const ByKey& r = by[k.isString];
            HostObject item = items[pick(64)];
            // Fill to about a third of the keys, then hover there.
            const bool grow = model.count() < kKeys / 3 ? pick(3) != 0 : pick(2) == 0;
            if (grow && listed && pick(3) == 0) {
                const std::int32_t where = position(model.count());
                r.insert(c, item, k.ref, where);
                model.file(item, k, where);
            } else if (grow) {
                r.add(c, item, k.ref);
                model.add(item, k);
            } else if (listed && pick(2) == 0 && model.count() > 0) {
                // position() may return count, which is no valid index for a removal: with 10
                // entries, 10 becomes 9. The test for a non-empty model keeps the result from
                // falling to -1.
                const std::int32_t at = std::min(position(model.count()), model.count() - 1);
                removeAt(c, at);
                model.removeAt(at);
            } else {
                // Also reached with keys that are not present, so failed removals and their
                // LastError are compared too.
                r.remove(c, k.ref);
                model.removeByKey(k);
            }
            if (step % kCheckEvery == 0) check();
            // The error is left standing for some steps, so later successful calls must not reset
            // it.
            if (model.lastError && pick(4) == 0) {
                clearError(c);
                model.lastError = 0;
            }
        }
        check();
        host.unlock(c);
        // The collection was let go with its entries still inside, so a count of 1, the test's own
        // reference, shows that its teardown released the keys.
        for (const ModelKey& k : keys)
            EXPECT_EQ(k.isString ? host.refCount(k.string()) : host.refCount(k.object()), 1)
                << label(k);
    }
    settle();
}

} // namespace
} // namespace vell::test
