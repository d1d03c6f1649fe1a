// A collection driven by random operations beside its model: pools of items,
// String keys (equal texts in different records, 'aaf' and 'aba' of one
// chain, case, a NUL inside, the empty text), Object keys (two of one top
// slot, the collection itself and another collection), nil items and keys,
// comparers of every kind and a user IArray for GetKeySet. Each step draws
// one method of the class with arguments at the boundaries (-1, 0, Count,
// Count + 1, the extreme Integers); check() compares everything the user's
// code can read (items, keys, Count, LastError, the cursor, Exists, Item and
// GetKeySet for every key) and every reference the model says is held with
// the host's account.
//
// With crowded keys the pools hold many more keys that meet: Object keys of
// one top slot, texts of one top slot and of one String hash, two texts of
// one tag in the index, and more records of one text.
//
// In a fault run the plug-in is the test build and some allocations fail: a
// step during which one failed must leave the collection as it was.
//
// check() also reads the key structure itself: however often entries were
// removed and their keys filed again, it holds the model's entries and no
// other, no hollow one left where one was removed.
#pragma once

#include "collection_model.h"

#include "objectarray/reference_sort.h"

#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace vell::test {

enum class KeyPools { Few, Crowded };

class CollectionWorld {
  public:
    CollectionWorld(Host& host, const std::string& cls, bool multiKeys, std::uint32_t seed,
                    KeyPools pools = KeyPools::Few);
    ~CollectionWorld(); // empties the collection and releases everything the world made
    CollectionWorld(const CollectionWorld&) = delete;
    CollectionWorld& operator=(const CollectionWorld&) = delete;

    void step();
    void check();
    // From now on one step in `oneIn` removes an entry and files its key again
    // (0: none but those the other steps draw).
    void removeAndAddAgain(std::uint32_t oneIn) { churn_ = oneIn; }
    // In a fault run: how many allocations the plug-in was refused so far.
    void watchFailures(std::function<std::int64_t()> failures) { failures_ = std::move(failures); }
    const std::string& trace() const { return trace_; }

  private:
    std::uint32_t pick(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }
    std::int32_t position();
    HostObject anItem();
    ModelKey aKey();
    ModelKey aKeyOf(bool isString);
    std::string name(const void* ref) const;
    std::string name(const ModelKey& k) const;
    void crowdKeys();
    void expectSame(const void* got, const void* want, const char* what, std::int32_t at = -1);

    void keyStep();
    void positionStep();
    void sortStep();
    void walkStep();
    void keySetStep();
    void churnStep();
    void checkStructure();
    std::vector<HostObject> drainSink();

    Host& host_;
    std::string cls_;
    std::string itemType_; // "Object" or "Variant"
    bool listed_;          // the collections, not the dictionary
    bool walks_;           // ObjectCollection: GetAt and the cursor
    std::mt19937 random_;
    std::uint32_t seed_;
    int steps_ = 0;
    std::uint32_t churn_ = 0;
    std::string trace_;
    std::function<std::int64_t()> failures_;

    HostObject self_ = nullptr;
    HostObject peer_ = nullptr; // another collection, used as item and key
    HostObject sink_ = nullptr; // the user's IArray that GetKeySet appends to
    CollectionModel model_;
    std::vector<HostObject> items_;
    std::vector<HostObject> objectKeys_;
    std::vector<HostString> stringKeys_;
    std::vector<HostObject> comparers_;  // of the class's comparer interface, one per Order
    HostObject otherComparer_ = nullptr; // of the other interface
    std::unordered_map<const void*, std::string> names_;
    std::vector<std::int32_t> topSlots_; // those the keys of the pools fall into

    // The declarations the world calls, spelled once: [0] for an Object key,
    // [1] for a String key.
    struct ByKey {
        std::string add, insert, item, exists, remove, keySet;
    };
    ByKey byKey_[2];
    const ByKey& by(const ModelKey& k) const { return byKey_[k.isString ? 1 : 0]; }
    std::string itemAt_, sort_;

    // The routines check() reads with, found once and called straight, as
    // another plug-in calls them; [0] and [1] by key kind as above.
    struct Readers {
        HostObject (*itemAt)(HostObject, std::int32_t);
        HostString (*itemKey)(HostObject, std::int32_t);
        HostObject (*objectKey)(HostObject, std::int32_t);
        HostBool (*hasNext)(HostObject);
        HostObject (*peekNext)(HostObject);
        HostBool (*exists[2])(HostObject, void*);
        void (*keySet[2])(HostObject, void*, HostObject);
        HostObject (*item[2])(HostObject, void*);
    };
    Readers read_{};
    template <class F>
    void find(F& routine, const std::string& declaration);
};

} // namespace vell::test
