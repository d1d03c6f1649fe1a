// Filing and finding by key: hashing into the top table, chains, refused
// duplicates, multi-keys, hollow entries, key kinds and nil keys.
#include "collection_fixture.h"

#include <algorithm>

namespace vell::test {
namespace {

using collection::KeyEntry;

// Reaches into the key table, so that a test can say where an entry sits and not only that it is
// found.
class Keys : public CollectionTest {
  protected:
    // Gives the head of the chain, or null for an empty slot. The collection must already have its
    // table, so call this after an add.
    KeyEntry* topSlot(HostObject c, std::uint32_t slot) { return data(c).table->slots[slot]; }
};

// Each text goes into a collection of its own, so the head of the expected slot can only be that
// entry. The hash takes five times the value so far plus the next byte: 'aba' is 583 * 5 + 97 and
// 'aaf' 582 * 5 + 102, both 3012.
TEST_F(Keys, AStringKeyLandsInTheSlotOfItsSignedByteHash) {
    struct Case {
        std::string text;
        std::uint32_t slot;
    };
    // In 32 unsigned bits -23 is 4294967273, which leaves 3273 modulo 4000; read as an unsigned
    // byte, the same character would land in slot 233.
    const Case cases[] = {
        {"ab", 583},    // 97 * 5 + 98
        {"\xE9", 3273}, // -23 as unsigned, modulo 4000
        {"aaf", 3012},  // the same chain as 'aba'
        {"aba", 3012},
        {"", 0},
        {std::string(40, 'z'), keyHash(std::string(40, 'z')) % 4000}, // wraps around
    };
    for (const Case& c : cases) {
        HostObject coll = collection("ObjectCollection");
        add(coll, thing(1), str(c.text));
        // An ASSERT, because the next line reads through the head.
        ASSERT_NE(topSlot(coll, c.slot), nullptr) << c.text;
        EXPECT_EQ(Host::text(static_cast<HostString>(topSlot(coll, c.slot)->key)), c.text);
        settle();
    }
    // Pins the whole value, since many hashes leave the same remainder.
    EXPECT_EQ(keyHash("\xE9"), 4294967273u);
}

// The address differs from run to run, so the slot is worked out here from its low 32 bits. The
// entry must hold the very same object as its key.
TEST_F(Keys, AnObjectKeyLandsInTheSlotOfItsIdentity) {
    HostObject coll = collection("ObjectCollection");
    HostObject key = thing(0);
    add(coll, thing(1), key);
    auto slot = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(key)) % 4000;
    ASSERT_NE(topSlot(coll, slot), nullptr);
    EXPECT_EQ(topSlot(coll, slot)->key, key);
    EXPECT_EQ(topSlot(coll, slot)->keyKind, collection::ObjectKey);
}

// Clear and the destructor release the entries top slot by top slot, each
// chain in the order of filing; an item's destructor is the user's code, so
// the order in which items die shows which slot each key sits in.
std::vector<std::int32_t> deaths;

// Each round files nine items and notes the slot and number of each; sorted by slot, the numbers
// give the order in which the items must die. For the texts alone that is 3, 1, 0, 2, 4, from
// slots 97, 98, 583, 3012 and 3012, with the Object keys falling in wherever their addresses put
// them.
TEST_F(Keys, ClearReleasesTheEntriesSlotBySlot) {
    // The destructor captures nothing, so it finds the host through Host::current() and reports to
    // the namespace-level deaths.
    host.defineClass(UserClass{"Mortal", 4, nullptr, fn([](HostObject self) {
                                   deaths.push_back(*Host::current().data<std::int32_t>(self));
                               })});
    auto mortal = [&](std::int32_t n) {
        HostObject o = host.newInstance("Mortal");
        *host.data<std::int32_t>(o) = n;
        return o;
    };
    for (bool destroy : {false, true}) {
        deaths.clear();
        HostObject coll = host.newInstance("ObjectCollection");
        // Slots: 'ab' 583, 'b' 98, 'aba' and 'aaf' 3012, 'a' 97; then Object keys.
        const char* texts[] = {"ab", "b", "aba", "a", "aaf"};
        std::vector<std::pair<std::uint32_t, std::int32_t>> bySlot; // (slot, item)
        std::int32_t n = 0;
        for (const char* t : texts) {
            HostObject o = mortal(n);
            add(coll, o, str(t));
            // Leaves the collection with the last reference, so the item dies at the moment its
            // entry is released.
            host.unlock(o);
            bySlot.push_back({keyHash(t) % 4000, n++});
        }
        for (int k = 0; k < 4; ++k) {
            HostObject key = thing(k);
            HostObject o = mortal(n);
            add(coll, o, key);
            host.unlock(o);
            bySlot.push_back(
                {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(key)) % 4000, n++});
        }
        // Must be stable: items 2 ('aba') and 4 ('aaf') share slot 3012 and have to stay in the
        // order of filing.
        std::stable_sort(bySlot.begin(), bySlot.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<std::int32_t> expected;
        for (const auto& [slot, item] : bySlot) expected.push_back(item);
        if (destroy)
            host.unlock(coll);
        else
            clear(coll);
        EXPECT_EQ(deaths, expected) << (destroy ? "destruction" : "Clear");
        // After Clear the collection itself is still alive; in the other round it is already gone,
        // and a second unlock would be one too many.
        if (!destroy) host.unlock(coll);
        settle();
    }
}

// Without multi-keys a duplicate would be refused, so a count of 4 shows that the texts are four
// different keys. In the table -1 means no item; 'Appl' and 'Apple ' would be found if a common
// beginning were enough.
TEST_F(Keys, StringKeysMatchByTheirBytesOnly) {
    HostObject coll = collection("ObjectCollection");
    add(coll, thing(1), str("Apple"));
    add(coll, thing(2), str("apple"));
    add(coll, thing(3), str("\xE9"));     // one byte
    add(coll, thing(4), str("\xC3\xA9")); // the same letter, encoded otherwise
    EXPECT_EQ(count(coll), 4);
    EXPECT_EQ(lastError(coll), 0);
    struct Case {
        std::string key;
        std::int32_t number;
    };
    const Case cases[] = {
        {"Apple", 1},  {"apple", 2}, {"\xE9", 3},    {"\xC3\xA9", 4},
        {"APPLE", -1}, {"Appl", -1}, {"Apple ", -1},
    };
    for (const Case& c : cases) {
        HostString probe = str(c.key); // another string record with the same text
        EXPECT_EQ(exists(coll, probe), c.number != -1) << c.key;
        EXPECT_EQ(numberByKey(coll, probe), c.number) << c.key;
    }
}

// A key ends at the record's length or at its first NUL, whichever comes first.
TEST_F(Keys, AStringKeyIsReadByTheRecordLengthUpToItsNul) {
    HostObject coll = collection("ObjectCollection");
    add(coll, thing(1), str(std::string("ab\0cd", 5))); // the key is 'ab'
    HostString shortRecord = str("xyz");
    // Changes only the count; the third byte is still there, and a key read up to the terminating
    // NUL would be 'xyz'.
    shortRecord->length = 2; // the record counts two bytes: the key is 'xy'
    add(coll, thing(2), shortRecord);
    struct Case {
        std::string key;
        std::int32_t number;
    };
    const Case cases[] = {
        {"ab", 1}, {std::string("ab\0zz", 5), 1}, {"abc", -1}, {"xy", 2}, {"xyz", -1}, {"x", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(numberByKey(coll, str(c.key)), c.number) << c.key;
    // The first record already files as 'ab', so this one is a duplicate and leaves -1.
    add(coll, thing(3), str("ab"));
    EXPECT_EQ(lastError(coll), -1);
    // Gives the record back the length it was made with before it is released.
    shortRecord->length = 3;
}

// The two kinds are kept apart even at one address: the string record is filed as a String key,
// yet asking for the same pointer as an Object key finds nothing.
TEST_F(Keys, StringAndObjectKeysNeverMatchEachOther) {
    HostObject coll = collection("ObjectCollection");
    HostString text = str("k");
    HostObject object = thing(0);
    add(coll, thing(1), text);
    add(coll, thing(2), object);
    EXPECT_EQ(count(coll), 2);
    EXPECT_EQ(numberByKey(coll, text), 1);
    EXPECT_EQ(numberByKey(coll, object), 2);
    EXPECT_FALSE(exists(coll, thing(3)));
    // A string record used as an Object key is an object key like any other.
    EXPECT_FALSE(exists(coll, reinterpret_cast<HostObject>(text)));
    // Removing a key that was not filed leaves -2 and both entries in place.
    remove(coll, thing(4));
    EXPECT_EQ(lastError(coll), -2);
    EXPECT_EQ(count(coll), 2);
}

// An item's number is its index in keys. In the refused cases the last key is the duplicate, so
// LastError and items.back() speak of the refused add. 'aaf' and 'aba' meet in slot 3012, so there
// the search has to go down the chain; 'abb' lies next door in 3013.
TEST_F(Keys, ADuplicateIsRefusedWithoutMultiKeys) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;  // String keys in order of Add
        std::vector<std::int32_t> kept; // the numbers of the items in list order
    };
    const Case cases[] = {
        {"same key", {"k", "k"}, {0}},
        {"a third key of one chain", {"aaf", "aba", "aaf"}, {0, 1}},
        {"a key of one chain after its neighbour", {"aaf", "aba", "aba"}, {0, 1}},
        {"distinct keys", {"aaf", "aba", "abb"}, {0, 1, 2}},
    };
    for (const std::string& cls : kAllClasses)
        for (const Case& c : cases) {
            HostObject coll = collection(cls);
            std::vector<HostObject> items;
            for (std::size_t i = 0; i < c.keys.size(); ++i) {
                items.push_back(item(coll, static_cast<std::int32_t>(i)));
                add(coll, items.back(), str(c.keys[i]));
            }
            bool refused = c.kept.size() < c.keys.size();
            EXPECT_EQ(lastError(coll), refused ? -1 : 0) << cls << ": " << c.what;
            EXPECT_EQ(count(coll), static_cast<std::int32_t>(c.kept.size())) << cls << c.what;
            // The numbers are read by position, which the dictionary does not offer.
            if (cls != "ObjectDictionary") {
                EXPECT_EQ(numbers(coll), c.kept) << cls << c.what;
            }
            // A refused add must not replace the item that was there first.
            EXPECT_EQ(numberByKey(coll, str(c.keys[0])), 0) << cls << c.what;
            // The refused item was not kept.
            EXPECT_EQ(host.refCount(items.back()), refused ? 1 : 2) << cls << c.what;
            settle();
        }
    HostObject coll = collection("ObjectCollection");
    HostObject key = thing(0);
    add(coll, thing(1), key);
    add(coll, thing(2), key);
    EXPECT_EQ(lastError(coll), -1);
    // One reference is the test's and one the single entry's; a refused add that kept its key
    // would make it 3.
    EXPECT_EQ(host.refCount(key), 2);
}

// Item 2 lies between the two under another key and must not turn up in the set. Once item 1 is
// removed, item 3 becomes the first of the key.
TEST_F(Keys, MultiKeysFileSeveralItemsUnderOneKeyInOrderOfAdding) {
    for (const std::string& cls : kAllClasses) {
        HostObject coll = collection(cls, true);
        HostString k = str("k");
        add(coll, item(coll, 1), k);
        add(coll, item(coll, 2), str("other"));
        add(coll, item(coll, 3), k);
        EXPECT_EQ(count(coll), 3) << cls;
        EXPECT_EQ(numberByKey(coll, k), 1) << cls;
        HostObject b = bag();
        keySet(coll, k, b);
        EXPECT_EQ(bagNumbers(b), (std::vector<std::int32_t>{1, 3})) << cls;
        remove(coll, k); // the earliest of the key goes
        EXPECT_EQ(numberByKey(coll, k), 3) << cls;
        EXPECT_EQ(count(coll), 2) << cls;
        EXPECT_EQ(lastError(coll), 0) << cls;
        settle();
    }
}

// Once an Insert or a sort has put a key's entries in another order than
// their filing, Remove by key takes the first of the list and the lookups
// still the first filed.
TEST_F(Keys, RemovalByKeyTakesTheFirstOfTheListLookupsTheFirstFiled) {
    struct Case {
        const char* what;
        bool sorted; // else item 3 is inserted at position 0
        std::vector<std::int32_t> afterOneRemoval;
    };
    // Filing runs 1, 2, 3 in both cases. Inserting 3 at position 0 makes the list 3, 1, 2, and
    // sorting downwards makes it 3, 2, 1. Removal by key takes 3 from the front of either, leaving
    // 1, 2 or 2, 1, while a lookup gives 1 before and after.
    const Case cases[] = {{"an insert at the front", false, {1, 2}},
                          {"a descending sort", true, {2, 1}}};
    for (const std::string& cls : kCollectionClasses)
        for (const Case& c : cases)
            for (bool objectKey : {false, true}) {
                SCOPED_TRACE(cls + ", " + c.what + (objectKey ? ", Object key" : ", String key"));
                HostObject coll = collection(cls, true);
                HostObject ok = thing(0);
                HostString sk = str("k");
                auto fileUnderKey = [&](std::int32_t n, std::int32_t where) {
                    if (objectKey)
                        insert(coll, item(coll, n), ok, where);
                    else
                        insert(coll, item(coll, n), sk, where);
                };
                fileUnderKey(1, 0);
                fileUnderKey(2, 1);
                fileUnderKey(3, c.sorted ? 2 : 0);
                // The second argument picks the comparer interface that fits the class, as the
                // VariantCollection sorts with a different one.
                if (c.sorted)
                    sort(coll, false, comparer(Answer::Sign, itemType(coll) == "Variant"));
                auto itemOfKey = [&] {
                    return objectKey ? numberByKey(coll, ok) : numberByKey(coll, sk);
                };
                auto removeKey = [&] { objectKey ? remove(coll, ok) : remove(coll, sk); };
                EXPECT_EQ(numbers(coll)[0], 3);
                EXPECT_EQ(itemOfKey(), 1);
                removeKey();
                EXPECT_EQ(numbers(coll), c.afterOneRemoval);
                EXPECT_EQ(itemOfKey(), 1);
                // Had the first removal taken the wrong entry off the chain, one of these two
                // could find nothing and leave -2.
                removeKey();
                removeKey();
                EXPECT_EQ(count(coll), 0);
                EXPECT_EQ(lastError(coll), 0);
                settle();
            }
}

// The three entries have the same key, so only the position tells them apart, and list and chain
// must lose the same one. Removing at 1 leaves 1, 3 in both; removing at 0 then makes 3 the first
// of the key, and the last removal ends the key.
TEST_F(Keys, RemovalByPositionTakesExactlyThatEntryOfAKey) {
    for (const std::string& cls : kCollectionClasses) {
        HostObject coll = collection(cls, true);
        HostString k = str("k");
        for (std::int32_t n : {1, 2, 3}) add(coll, item(coll, n), k);
        removeAt(coll, 1);
        EXPECT_EQ(numbers(coll), (std::vector<std::int32_t>{1, 3})) << cls;
        EXPECT_EQ(numberByKey(coll, k), 1) << cls;
        HostObject b = bag();
        keySet(coll, k, b);
        EXPECT_EQ(bagNumbers(b), (std::vector<std::int32_t>{1, 3})) << cls;
        removeAt(coll, 0);
        EXPECT_EQ(numberByKey(coll, k), 3) << cls;
        removeAt(coll, 0);
        EXPECT_FALSE(exists(coll, k)) << cls;
        EXPECT_EQ(count(coll), 0) << cls;
        settle();
    }
}

// The insert puts item 3 first in the list but last on the chain, so the list reads 3, 1, 2 and
// the key set 1, 2, 3.
TEST_F(Keys, GetKeySetFollowsTheChainNotTheListOrder) {
    HostObject coll = collection("ObjectCollection", true);
    HostObject k = thing(0);
    add(coll, thing(1), k);
    add(coll, thing(2), k);
    insert(coll, thing(3), k, 0);
    EXPECT_EQ(numbers(coll), (std::vector<std::int32_t>{3, 1, 2}));
    HostObject b = bag();
    keySet(coll, k, b);
    EXPECT_EQ(bagNumbers(b), (std::vector<std::int32_t>{1, 2, 3}));
    keySet(coll, k, b); // the result array is not emptied first
    EXPECT_EQ(bagNumbers(b).size(), 6u);
}

// A removed entry leaves its chain at once, the entry below it moving up to
// its place.
TEST_F(Keys, RemovingAnEntryKeepsTheChainBelowItReachable) {
    struct Case {
        const char* removed;
        const char* left;
    };
    // Both texts fall into slot 3012, with 'aaf' filed first and so at the head. The first case
    // removes the head, the second the entry below it.
    const Case cases[] = {{"aaf", "aba"}, {"aba", "aaf"}};
    for (const std::string& cls : kAllClasses)
        for (const Case& c : cases) {
            HostObject coll = collection(cls);
            add(coll, item(coll, 1), str("aaf"));
            add(coll, item(coll, 2), str("aba"));
            remove(coll, str(c.removed));
            EXPECT_FALSE(exists(coll, str(c.removed))) << cls << c.removed;
            EXPECT_TRUE(exists(coll, str(c.left))) << cls << c.removed;
            EXPECT_EQ(count(coll), 1) << cls << c.removed;
            // Whichever of the two was removed, the other must now be the head, with nothing below
            // it.
            KeyEntry* head = data(coll).table->slots[3012];
            ASSERT_NE(head, nullptr);
            EXPECT_EQ(Host::text(static_cast<HostString>(head->key)), c.left) << "the head";
            EXPECT_EQ(collection::belowOnChain(head), nullptr) << "below the head";
            // Filing the removed key again succeeds and finds it, below the rest.
            add(coll, item(coll, 3), str(c.removed));
            EXPECT_EQ(lastError(coll), 0) << cls << c.removed;
            EXPECT_EQ(numberByKey(coll, str(c.removed)), 3) << cls << c.removed;
            // 'aaf' was filed with item 1 and 'aba' with item 2, so the number depends on which
            // one was left.
            EXPECT_EQ(numberByKey(coll, str(c.left)), std::string(c.left) == "aaf" ? 1 : 2);
            remove(coll, str(c.left));
            remove(coll, str(c.removed));
            EXPECT_EQ(count(coll), 0) << cls << c.removed;
            EXPECT_EQ(lastError(coll), 0) << cls << c.removed;
            // Both are gone by now; the emptied slot has to take a new entry.
            add(coll, item(coll, 4), str("aba"));
            EXPECT_EQ(numberByKey(coll, str("aba")), 4);
            settle();
        }
}

// Reference counts show who holds an item: 2 is the test and the collection, 1 the test alone.
TEST_F(Keys, AssigningByKeyReplacesTheFirstMatchingItem) {
    for (const std::string& cls : kAllClasses) {
        HostObject coll = collection(cls, true);
        HostString k = str("k");
        HostObject first = item(coll, 1);
        add(coll, first, k);
        add(coll, item(coll, 2), k);
        HostObject replacement = item(coll, 5);
        storeByKey(coll, k, replacement);
        EXPECT_EQ(host.refCount(first), 1) << cls; // released
        EXPECT_EQ(host.refCount(replacement), 2) << cls;
        // Here the old and the new item are the same object, so the reference taken and the one
        // released must cancel out.
        storeByKey(coll, k, replacement); // the item already there
        EXPECT_EQ(host.refCount(replacement), 2) << cls;
        EXPECT_EQ(numberByKey(coll, k), 5) << cls;
        // With a nil item the number is -1, just as for a missing key; only exists() tells the two
        // apart.
        storeByKey(coll, k, static_cast<HostObject>(nullptr));
        EXPECT_EQ(numberByKey(coll, k), -1) << cls;
        EXPECT_TRUE(exists(coll, k)) << cls; // a nil item is still filed
        EXPECT_EQ(lastError(coll), 0) << cls;
        // Assigning does not file a new key: a missing one leaves -2 and the count stays 2.
        storeByKey(coll, str("missing"), item(coll, 9));
        EXPECT_EQ(lastError(coll), -2) << cls;
        EXPECT_EQ(count(coll), 2) << cls;
        EXPECT_FALSE(exists(coll, str("missing"))) << cls;
        settle();
    }
}

TEST_F(Keys, NilKeysAreIgnoredExceptWhereRemovalReadsThemAsEmptyText) {
    for (const std::string& cls : kAllClasses) {
        HostObject coll = collection(cls);
        HostObject x = item(coll, 1);
        // A nil of type HostString selects the String form of the method, the nil HostObject on
        // the next line the Object form.
        add(coll, x, HostString{});
        add(coll, x, static_cast<HostObject>(nullptr));
        // Insert takes a position, so only the classes with a list have it.
        if (cls != "ObjectDictionary") {
            insert(coll, x, HostString{}, 0);
            insert(coll, x, static_cast<HostObject>(nullptr), 0);
        }
        EXPECT_EQ(count(coll), 0) << cls;
        // Only the test's own reference is left: none of the ignored calls kept the item.
        EXPECT_EQ(host.refCount(x), 1) << cls;
        EXPECT_EQ(numberByKey(coll, HostString{}), -1) << cls;
        EXPECT_EQ(numberByKey(coll, static_cast<HostObject>(nullptr)), -1) << cls;
        storeByKey(coll, HostString{}, x);
        EXPECT_FALSE(exists(coll, HostString{})) << cls;
        EXPECT_FALSE(exists(coll, static_cast<HostObject>(nullptr))) << cls;
        // The nil key must be dealt with before the array is looked at, since a nil array under a
        // filed key leaves -3.
        keySet(coll, HostString{}, nullptr);
        EXPECT_EQ(lastError(coll), 0) << cls;

        // An empty text is a key like any other.
        add(coll, item(coll, 2), str(""));
        EXPECT_EQ(numberByKey(coll, str("")), 2) << cls;
        EXPECT_FALSE(exists(coll, HostString{})) << cls;
        remove(coll, HostString{});
        if (cls == "ObjectDictionary") {
            // The dictionary's removal finds nothing for a nil key, silently.
            EXPECT_EQ(count(coll), 1);
            remove(coll, static_cast<HostObject>(nullptr));
            EXPECT_EQ(lastError(coll), 0);
        } else {
            EXPECT_EQ(count(coll), 0) << cls; // the nil key read as the empty text
            EXPECT_EQ(lastError(coll), 0) << cls;
            remove(coll, HostString{});
            EXPECT_EQ(lastError(coll), -2) << cls;
            // Without this the next check would pass on the -2 left by the call before.
            clearError(coll);
            remove(coll, static_cast<HostObject>(nullptr));
            EXPECT_EQ(lastError(coll), -2) << cls;
        }
        settle();
    }
}

// Where a collection answers the removal of an absent key with -2, the dictionary leaves LastError
// at 0.
TEST_F(Keys, TheDictionaryCountsWhatItHolds) {
    HostObject dict = collection("ObjectDictionary");
    add(dict, thing(1), str("a"));
    add(dict, thing(2), str("b"));
    remove(dict, str("a"));
    EXPECT_EQ(count(dict), 1);
    remove(dict, str("a")); // absent: no error, no change
    EXPECT_EQ(count(dict), 1);
    EXPECT_EQ(lastError(dict), 0);
    // One entry is still filed, yet there is neither room nor an entry list: the dictionary keeps
    // its entries in the key table alone, and its count cannot come from a list.
    EXPECT_EQ(data(dict).capacity, 0);
    EXPECT_EQ(data(dict).entries, nullptr);
    EXPECT_EQ(numberByKey(dict, str("b")), 2);
}

// A result array whose Append changes the collection being walked.
HostObject walked = nullptr;

// Items 1, 2 and 3 are filed under one key, and the action runs after each append, so it changes
// the chain under the walk several times in one call. The walk holds on to its depth on the chain,
// not to an entry that may be gone. The actions capture nothing and reach the collection through
// walked.
TEST_F(Keys, GetKeySetSurvivesAnAppendThatChangesTheCollection) {
    struct Case {
        const char* what;
        AppendAction action;
        std::vector<std::int32_t> appended;
    };
    const Case cases[] = {
        {"removes the last of the key",
         [](HostObject) {
             // Takes item 3 on the first append. On the second the list is only 1, 2, so position
             // 2 is past the end and nothing more goes.
             Host::current().call<void>(walked, "Remove(Index as Integer)", std::int32_t{2});
         },
         {1, 2}},
        {"removes the next of the key",
         [](HostObject) {
             // Takes item 2 on the first append, which moves item 3 up to the depth the walk reads
             // next.
             Host::current().call<void>(walked, "Remove(Index as Integer)", std::int32_t{1});
         },
         {1, 3}},
        // The chain loses the first two meanwhile, the third moving up to its
        // head; the walk still finds it, below the place it reached.
        {"removes the next of the key and then the one appended",
         [](HostObject) {
             Host& h = Host::current();
             h.call<void>(walked, "Remove(Index as Integer)", std::int32_t{1});
             h.call<void>(walked, "Remove(Index as Integer)", std::int32_t{0});
         },
         {1, 3}},
        {"clears the collection",
         [](HostObject) { Host::current().call<void>(walked, "Clear()"); },
         {1}},
        // The walk goes on below the depth it reached, with what lies there
        // now: the entry filed in the place of the removed last one.
        {"removes the last of the key and files another in its place",
         [](HostObject item) {
             // After item 1 the chain is 1, 2, 1; after item 2 the newcomer is replaced and it is
             // 1, 2, 2. The walk then reads depth two and finds item 2 a second time.
             Host& h = Host::current();
             h.call<void>(walked, "Remove(Index as Integer)", std::int32_t{2});
             HostString k = h.newString("k");
             h.call<void>(walked, "Add(item as Object,key as String)", item, k);
             h.unlock(k);
         },
         {1, 2, 2}},
        {"adds under the key",
         [](HostObject item) {
             // The key grows by one with each append, so a walk that followed it to its end would
             // never finish; the three entries filed before the call are all that may be appended.
             HostString k = Host::current().newString("k");
             Host::current().call<void>(walked, "Add(item as Object,key as String)", item, k);
             Host::current().unlock(k);
         },
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        walked = collection("ObjectCollection", true);
        HostString k = str("k");
        for (std::int32_t n : {1, 2, 3}) add(walked, thing(n), k);
        HostObject b = bag();
        setAppendAction(c.action);
        keySet(walked, k, b);
        // Taken off right after the call, so that appends in later rounds and tests run without
        // it.
        setAppendAction(nullptr);
        EXPECT_EQ(bagNumbers(b), c.appended) << c.what;
        walked = nullptr;
        settle();
    }
}

// The key is filed, so the array itself decides: nil leaves -3, an object without the interface
// -4. An absent key is no failure and leaves the bag empty.
TEST_F(Keys, GetKeySetFailuresLeaveTheirCodes) {
    for (const std::string& cls : kAllClasses) {
        HostObject coll = collection(cls);
        add(coll, item(coll, 1), str("k"));
        keySet(coll, str("k"), nullptr);
        EXPECT_EQ(lastError(coll), -3) << cls;
        keySet(coll, str("k"), thing(0)); // implements no IArray
        EXPECT_EQ(lastError(coll), -4) << cls;
        // The -4 has to go first, so that the 0 expected below belongs to the call with the absent
        // key.
        clearError(coll);
        HostObject b = bag();
        keySet(coll, str("absent"), b);
        EXPECT_EQ(lastError(coll), 0) << cls;
        EXPECT_TRUE(bagNumbers(b).empty()) << cls;
        settle();
    }
}

} // namespace
} // namespace vell::test
