// What the collection tests share: a host with VellInterfaces and
// VellObjectCollection loaded, numbered items, a user IArray that records what
// is appended to it, user comparers, and calls by the classes' declarations.
// Everything made through the helpers is released by settle(), which then
// checks the host's reference account, and at the end of every test.
#pragma once

#include "support/host_test.h"

#include "objectcollection/store.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vell::test {

using collection::CollectionData;

inline const std::vector<std::string> kCollectionClasses = {"ObjectCollection",
                                                            "VariantCollection"};
inline const std::vector<std::string> kAllClasses = {"ObjectCollection", "VariantCollection",
                                                     "ObjectDictionary"};

// How a user comparer answers for two numbered items a and b.
enum class Answer : std::int32_t {
    Sign,             // -1, 0 or 1 by the numbers
    Difference,       // a - b, which only sometimes is exactly -1 or 1
    Random,           // anything, for the same pair differently each time
    AlwaysBefore,     // -1 in both directions
    LessOnly,         // -1 when a < b, else 0: not antisymmetric
    GreaterOnly,      // 1 when a > b, else 0
    MinusOneForEqual, // -1 when a <= b, else 1 (also for an item against itself)
};

// The number an item carries: a Thing's, or the Integer in a Variant; -1 for nil.
std::int32_t numberOf(HostObject item);

// The String hash of the key structure, for picking keys of one chain.
std::uint32_t keyHash(std::string_view text);
// Two texts of one tag in the collections' index.
std::pair<std::string, std::string> textsOfOneTag();

class CollectionTest : public HostTest {
  protected:
    void SetUp() override;
    void TearDown() override;

  public: // for the cases of table-driven tests
    HostObject collection(std::string_view cls, bool multiKeys = false);
    HostObject thing(std::int32_t n);
    HostObject variant(std::int32_t n);
    // An item fit for the collection: a Variant for VariantCollection, else a Thing.
    HostObject item(HostObject coll, std::int32_t n);
    HostString str(std::string_view text);
    HostObject bag();
    HostObject comparer(Answer answer, bool forVariants = false);
    // Keeps a reference the test got from the host, to be released by settle().
    template <class T>
    T keep(T ref) {
        if constexpr (std::is_same_v<T, HostString>)
            strings_.push_back(ref);
        else
            objects_.push_back(ref);
        return ref;
    }
    void settle();

    static std::string keyType(HostString) { return "String"; }
    static std::string keyType(HostObject) { return "Object"; }
    std::string itemType(HostObject coll) const;

    template <class K>
    void add(HostObject c, HostObject item, K key) {
        host.call<void>(c, "Add(item as " + itemType(c) + ",key as " + keyType(key) + ")", item,
                        key);
    }
    template <class K>
    void insert(HostObject c, HostObject item, K key, std::int32_t where) {
        host.call<void>(
            c, "Insert(item as " + itemType(c) + ",key as " + keyType(key) + ",where as Integer)",
            item, key, where);
    }
    // The item filed under a key, by number (-1 for nil); its reference is released.
    template <class K>
    std::int32_t numberByKey(HostObject c, K key) {
        return taken(
            host.call<HostObject>(c, "Item(key as " + keyType(key) + ") as " + itemType(c), key));
    }
    template <class K>
    void storeByKey(HostObject c, K key, HostObject value) {
        host.assign(c, "Item(key as " + keyType(key) + ") as " + itemType(c), value, key);
    }
    void storeAt(HostObject c, std::int32_t index, HostObject value) {
        host.assign(c, "Item(Index as Integer) as " + itemType(c), value, index);
    }
    std::int32_t numberAt(HostObject c, std::int32_t index) {
        return taken(host.call<HostObject>(c, "Item(Index as Integer) as " + itemType(c), index));
    }
    template <class K>
    bool exists(HostObject c, K key) {
        return host.call<bool>(c, "Exists(key as " + keyType(key) + ") as Boolean", key);
    }
    template <class K>
    void remove(HostObject c, K key) {
        host.call<void>(c, "Remove(key as " + keyType(key) + ")", key);
    }
    void removeAt(HostObject c, std::int32_t index) {
        host.call<void>(c, "Remove(Index as Integer)", index);
    }
    template <class K>
    void keySet(HostObject c, K key, HostObject resultArray) {
        host.call<void>(c, "GetKeySet(key as " + keyType(key) + ",ResultArray as IArray)", key,
                        resultArray);
    }
    std::int32_t count(HostObject c) { return host.call<std::int32_t>(c, "Count() as Integer"); }
    std::int32_t lastError(HostObject c) { return host.get<std::int32_t>(c, "LastError"); }
    void clearError(HostObject c) { host.call<void>(c, "ClearError()"); }
    void clear(HostObject c) { host.call<void>(c, "Clear()"); }
    void sort(HostObject c, bool ascending, HostObject cmp);

    // The items in list order, by number.
    std::vector<std::int32_t> numbers(HostObject c);
    // What a bag was handed, by number.
    static std::vector<std::int32_t> bagNumbers(HostObject bag);
    CollectionData& data(HostObject c) { return *host.data<CollectionData>(c); }

    // Releases an item handed out by the collection and gives its number.
    std::int32_t taken(HostObject item) {
        std::int32_t n = numberOf(item);
        host.unlock(item);
        return n;
    }

  private:
    std::vector<HostObject> objects_;
    std::vector<HostString> strings_;
};

// Calls the user comparers counted, and the lowest and highest frame
// addresses seen in them, since the last reset.
struct CompareLog {
    std::int64_t calls = 0;
    std::uintptr_t lowestFrame = UINTPTR_MAX;
    std::uintptr_t highestFrame = 0;
};
CompareLog& compareLog();

// A bag's Append may run a test's action first (to change the collection while
// GetKeySet walks it); nil for none.
using AppendAction = void (*)(HostObject item);
void setAppendAction(AppendAction action);
// What a "Bag" was handed, in order, each with a reference the bag holds.
std::vector<HostObject>& bagItems(HostObject bag);

} // namespace vell::test
