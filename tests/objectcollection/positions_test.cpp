// The entry list: access by position, Insert, growth, the error codes and
// their stickiness, Clear, and items whose destructors call back in.
#include "collection_fixture.h"

#include <climits>

namespace vell::test {
namespace {

// Exercises the entry list by position: reading, assigning, inserting and removing inside and
// outside its bounds, its growth, the error codes and Clear. Many tests start from three(), act
// once and then compare the order of the item numbers, the lookups by key and the error code, so
// that list and key table are seen to agree. The last two give items a destructor that calls back
// into the collection through the variable owner, which must therefore stay set until the release
// is over.
class Positions : public CollectionTest {
  public:
    // A collection of the class holding items 10, 11, 12 under String keys
    // 'k0', 'k1' and an Object key.
    HostObject three(const std::string& cls) {
        HostObject c = collection(cls);
        add(c, item(c, 10), str("k0"));
        add(c, item(c, 11), str("k1"));
        // The key is stored on the way into the call, so a test can compare it with what
        // GetItemObjectKey returns.
        add(c, item(c, 12), objectKey = thing(0));
        return c;
    }
    // Belongs to the latest three() call, and each further call overwrites it.
    HostObject objectKey = nullptr;
};

// For the three items of three(), position 3 is Count, the first one past the end. The extreme
// values would expose a bounds check that adds or subtracts before it compares.
const std::int32_t kOutside[] = {3, 4, -1, INT32_MIN, INT32_MAX};

TEST_F(Positions, ReadsByPositionAnswerInsideTheListAndNilOutsideWithoutError) {
    for (const std::string& cls : kCollectionClasses) {
        HostObject c = three(cls);
        EXPECT_EQ(numbers(c), (std::vector<std::int32_t>{10, 11, 12})) << cls;
        HostString key = host.call<HostString>(c, "GetItemKey(Index as Integer) as String", 1);
        EXPECT_EQ(Host::text(keep(key)), "k1") << cls;
        // Position 2 is filed under an Object key, so the String reader answers nil there although
        // the position is valid. The Object reader does the same at position 0.
        EXPECT_EQ(host.call<HostString>(c, "GetItemKey(Index as Integer) as String", 2), nullptr);
        HostObject okey =
            host.call<HostObject>(c, "GetItemObjectKey(Index as Integer) as Object", 2);
        EXPECT_EQ(keep(okey), objectKey) << cls;
        EXPECT_EQ(host.call<HostObject>(c, "GetItemObjectKey(Index as Integer) as Object", 0),
                  nullptr);
        for (std::int32_t at : kOutside) {
            EXPECT_EQ(numberAt(c, at), -1) << cls << at;
            EXPECT_EQ(host.call<HostString>(c, "GetItemKey(Index as Integer) as String", at),
                      nullptr);
            EXPECT_EQ(host.call<HostObject>(c, "GetItemObjectKey(Index as Integer) as Object", at),
                      nullptr);
            // An assignment outside the list is dropped without a code. The comparison after the
            // loop shows that no item was replaced or appended.
            host.assign(c, "Item(Index as Integer) as " + itemType(c), item(c, 99), at);
            // Of the three classes only this one has GetAt.
            if (cls == "ObjectCollection") {
                EXPECT_EQ(taken(host.call<HostObject>(c, "GetAt(n as Integer) as Object", at)), -1);
            }
        }
        EXPECT_EQ(lastError(c), 0) << cls;
        EXPECT_EQ(numbers(c), (std::vector<std::int32_t>{10, 11, 12})) << cls;
        settle();
    }
}

TEST_F(Positions, AssigningByPositionReplacesTheItemAndKeepsTheKey) {
    for (const std::string& cls : kCollectionClasses) {
        HostObject c = three(cls);
        HostObject replacement = item(c, 20);
        host.assign(c, "Item(Index as Integer) as " + itemType(c), replacement, 1);
        EXPECT_EQ(numbers(c), (std::vector<std::int32_t>{10, 20, 12})) << cls;
        // The lookup by key must see the new item too, not the one filed originally.
        EXPECT_EQ(numberByKey(c, str("k1")), 20) << cls;
        host.assign(c, "Item(Index as Integer) as " + itemType(c), replacement, 1);
        // Storing the item that is already there leaves one reference for the test and one for the
        // collection.
        EXPECT_EQ(host.refCount(replacement), 2) << cls;
        settle();
    }
}

TEST_F(Positions, RemovalOutsideTheListSetsNotFoundAndChangesNothing) {
    for (const std::string& cls : kCollectionClasses)
        for (std::int32_t at : kOutside) {
            // A new collection for each position, because an earlier -2 would stay and hide a
            // removal that reported nothing.
            HostObject c = three(cls);
            removeAt(c, at);
            EXPECT_EQ(lastError(c), -2) << cls << at;
            EXPECT_EQ(numbers(c), (std::vector<std::int32_t>{10, 11, 12})) << cls << at;
            settle();
        }
}

TEST_F(Positions, InsertPutsTheItemAtItsPlace) {
    struct Case {
        std::int32_t where;
        std::vector<std::int32_t> order;
    };
    // Position 0 moves all three items up, 1 moves the last two, and 3 equals Count and appends.
    const Case cases[] = {{0, {1, 10, 11, 12}}, {1, {10, 1, 11, 12}}, {3, {10, 11, 12, 1}}};
    for (const std::string& cls : kCollectionClasses)
        for (const Case& c : cases) {
            HostObject coll = three(cls);
            insert(coll, item(coll, 1), str("new"), c.where);
            EXPECT_EQ(numbers(coll), c.order) << cls << c.where;
            EXPECT_EQ(numberByKey(coll, str("new")), 1) << cls << c.where;
            EXPECT_EQ(lastError(coll), 0) << cls << c.where;
            settle();
        }
}

TEST_F(Positions, AnInsertOutsideTheListIsRefusedAndTakenBackOut) {
    for (const std::string& cls : kCollectionClasses)
        for (std::int32_t where : kOutside) {
            if (where == 3) continue; // Count itself appends
            // With multi-keys the new entry shares its key with item 10, so taking it back must
            // remove exactly that entry and not the first of the key.
            for (bool multi : {false, true}) {
                HostObject coll = collection(cls, multi);
                add(coll, item(coll, 10), str("k"));
                HostObject x = item(coll, 1);
                HostString key = str(multi ? "k" : "new");
                insert(coll, x, key, where);
                EXPECT_EQ(lastError(coll), -2) << cls << where;
                EXPECT_EQ(count(coll), 1) << cls << where;
                // Neither the item nor the key may keep a reference from the refused call, so only
                // the test's own remain.
                EXPECT_EQ(host.refCount(x), 1) << cls << where;
                EXPECT_EQ(host.refCount(key), 1) << cls << where;
                HostObject b = bag();
                keySet(coll, key, b);
                // Under the shared key item 10 must still be there alone. Under the new key
                // nothing may be found.
                EXPECT_EQ(bagNumbers(b),
                          multi ? std::vector<std::int32_t>{10} : std::vector<std::int32_t>{})
                    << cls << where;
                // The key structure took nothing in: the same key files normally now.
                insert(coll, x, key, 0);
                EXPECT_EQ(numberAt(coll, 0), 1) << cls << where;
                settle();
            }
        }
}

TEST_F(Positions, TheListGrowsByFortyAndNeverShrinks) {
    HostObject c = collection("ObjectCollection", true);
    HostObject x = thing(1);
    HostString k = str("k");
    EXPECT_EQ(data(c).capacity, 0);
    struct Step {
        std::int32_t adds;
        std::int32_t capacity;
    };
    // The counts reached are 1, 40, 41 and 81. The 41st item no longer fits in 40 places and
    // brings 80, and the 81st brings 120.
    for (Step s : {Step{1, 40}, Step{39, 40}, Step{1, 80}, Step{40, 120}}) {
        for (std::int32_t i = 0; i < s.adds; ++i) add(c, x, k);
        EXPECT_EQ(data(c).capacity, s.capacity) << count(c);
    }
    while (count(c) > 1) removeAt(c, 0);
    // With one item left the list still has room for 120, so removals give no memory back.
    EXPECT_EQ(data(c).capacity, 120);
    insert(c, x, k, 0);
    EXPECT_EQ(data(c).capacity, 120);
    clear(c);
    // Clear, unlike the removals, gives up the list altogether.
    EXPECT_EQ(data(c).capacity, 0);
    EXPECT_EQ(host.refCount(x), 1);
}

TEST_F(Positions, AnErrorCodeStaysUntilClearErrorOrClear) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and are handed the fixture and
        // the collection instead.
        void (*fail)(Positions&, HostObject);
        std::int32_t code;
    };
    const Case cases[] = {
        {"duplicate", [](Positions& t, HostObject c) { t.add(c, t.thing(1), t.str("k0")); }, -1},
        {"missing key", [](Positions& t, HostObject c) { t.numberByKey(c, t.str("zz")); }, -2},
        {"removal of a missing key", [](Positions& t, HostObject c) { t.remove(c, t.thing(5)); },
         -2},
        {"removal past the end", [](Positions& t, HostObject c) { t.removeAt(c, 3); }, -2},
        {"no result array", [](Positions& t, HostObject c) { t.keySet(c, t.str("k0"), nullptr); },
         -3},
        {"not an IArray", [](Positions& t, HostObject c) { t.keySet(c, t.str("k0"), t.thing(0)); },
         -4},
    };
    for (const Case& c : cases) {
        HostObject coll = three("ObjectCollection");
        c.fail(*this, coll);
        EXPECT_EQ(lastError(coll), c.code) << c.what;
        // Successful calls of every kind leave the code as it is.
        add(coll, thing(2), str("fresh"));
        // This item goes in at position 0 and removeAt below takes it out again, while 'fresh' is
        // removed by key. The list is back to three items, so position 3 is again past the end
        // when fail runs a second time.
        insert(coll, thing(3), str("fresher"), 0);
        numberByKey(coll, str("k0"));
        numbers(coll);
        remove(coll, str("fresh"));
        removeAt(coll, 0);
        keySet(coll, str("k0"), bag());
        sort(coll, true, comparer(Answer::Sign));
        EXPECT_EQ(lastError(coll), c.code) << c.what;
        clearError(coll);
        EXPECT_EQ(lastError(coll), 0) << c.what;
        // Sets the code anew, so that the next check shows Clear resetting it rather than
        // ClearError.
        c.fail(*this, coll);
        clear(coll);
        EXPECT_EQ(lastError(coll), 0) << c.what;
        settle();
    }
}

TEST_F(Positions, ClearEmptiesEverythingAndKeepsMultiKeys) {
    for (const std::string& cls : kAllClasses)
        for (bool multi : {false, true}) {
            HostObject c = collection(cls, multi);
            HostObject x = item(c, 1);
            HostString k = str("k");
            add(c, x, k);
            add(c, x, str("aaf"));
            add(c, x, str("aba"));
            add(c, x, k);
            // Moves the cursor off its start, without which the check for 0 after Clear would
            // prove nothing.
            if (cls == "ObjectCollection") taken(host.call<HostObject>(c, "GetNext() as Object"));
            clear(c);
            EXPECT_EQ(count(c), 0) << cls;
            // Without multi-keys the second Add under 'k' was refused and left -1, so this also
            // shows Clear removing a code.
            EXPECT_EQ(lastError(c), 0) << cls;
            EXPECT_EQ(data(c).cursor, 0) << cls;
            EXPECT_EQ(host.refCount(x), 1) << cls;
            EXPECT_EQ(host.refCount(k), 1) << cls;
            EXPECT_FALSE(exists(c, k)) << cls;
            add(c, x, k);
            add(c, x, k);
            // The same key twice shows which setting is in force after Clear: both are kept with
            // multi-keys, one without.
            EXPECT_EQ(count(c), multi ? 2 : 1) << cls << multi;
            EXPECT_EQ(data(c).table->multiKeys, multi ? 1 : 0) << cls << multi;
            settle();
        }
}

// Items whose destructor calls into the collection that releases them.
HostObject owner = nullptr;
// The Count each dying item read from its collection, in the order of the deaths.
std::vector<std::int32_t> countsSeen;
// Lets the Refiller's destructor act once, and only after the test has armed it.
bool refill = false;

TEST_F(Positions, AnItemsDestructorMayCallBackIntoTheCollection) {
    host.defineClass(UserClass{"Echo", 0, nullptr, fn([](HostObject) {
                                   Host& h = Host::current();
                                   // The number shows how far the release had got when the item
                                   // died, so it fixes the order of the steps inside the
                                   // collection.
                                   countsSeen.push_back(
                                       h.call<std::int32_t>(owner, "Count() as Integer"));
                                   HostString probe = h.newString("k");
                                   // The answer is not used. The call walks the key table while an
                                   // entry is being released, so the table must be fit to read at
                                   // that moment.
                                   h.call<bool>(owner, "Exists(key as String) as Boolean", probe);
                                   h.unlock(probe);
                               })});
    struct Case {
        const char* what;
        void (*release)(Positions&, HostObject);
        std::vector<std::int32_t> seen;
    };
    // A removal takes the entry out before it lets go of the item, so of two items the destructor
    // counts 1. Assignment keeps the entry and counts 2. Clear and destruction set the count to 0
    // before the first item dies.
    const Case cases[] = {
        {"Remove by position", [](Positions& t, HostObject c) { t.removeAt(c, 0); }, {1}},
        {"Remove by key", [](Positions& t, HostObject c) { t.remove(c, t.str("k")); }, {1}},
        {"assignment",
         [](Positions& t, HostObject c) { t.storeByKey(c, t.str("k"), nullptr); },
         {2}},
        {"Clear", [](Positions& t, HostObject c) { t.clear(c); }, {0, 0}},
        {"destruction", [](Positions&, HostObject c) { Host::current().unlock(c); }, {0, 0}},
    };
    for (const Case& c : cases) {
        countsSeen.clear();
        owner = host.construct("ObjectCollection", "ObjectCollection(EnableMultiKeys as Boolean)",
                               true);
        for (int i = 0; i < 2; ++i) {
            HostObject echo = host.newInstance("Echo");
            add(owner, echo, str("k"));
            // Leaves the collection with the only reference, so the item dies inside the call
            // under test and not later.
            host.unlock(echo);
        }
        c.release(*this, owner);
        EXPECT_EQ(countsSeen, c.seen) << c.what;
        // After a removal or assignment the second Echo dies here, and its destructor calls owner.
        // The variable may therefore be cleared only afterwards.
        if (std::string_view(c.what) != "destruction") host.unlock(owner);
        owner = nullptr;
        settle();
    }
}

// A destructor that clears the dying collection and files something new in
// it: what it filed is released with the collection all the same.
TEST_F(Positions, ADestructorRefillingTheDyingCollectionLeavesNothingBehind) {
    host.defineClass(UserClass{"Refiller", 0, nullptr, fn([](HostObject) {
                                   if (!refill) return;
                                   // Reset before the calls below, so that no later Refiller
                                   // destructor repeats them.
                                   refill = false;
                                   Host& h = Host::current();
                                   // Runs while the collection's own destructor is still releasing
                                   // the item, so the table is emptied in the middle of that work.
                                   h.call(owner, "Clear()");
                                   HostObject fresh = h.newInstance("Thing");
                                   HostString key = h.newString("z");
                                   h.call(owner, "Add(item as Object,key as String)", fresh, key);
                                   // The dying collection now has the only reference to the new
                                   // item, and nobody else could release it.
                                   h.unlock(fresh);
                                   h.unlock(key);
                               })});
    owner = host.newInstance("ObjectCollection");
    HostObject item = host.newInstance("Refiller");
    add(owner, item, str("k"));
    host.unlock(item);
    // Armed only once the item is filed and the test's own reference to it is gone.
    refill = true;
    // Starts the destruction while owner still points at the collection, because the item's
    // destructor needs it. It is cleared once this call has returned.
    host.unlock(owner);
    owner = nullptr;
    settle();
}

} // namespace
} // namespace vell::test
