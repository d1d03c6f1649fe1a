// The keyed collections through the host runtime, beside std::unordered_multimap
// doing the same work with the same reference counting (the host's lock and
// unlock entries, called for the same keys and items, two references an entry):
//   Add of n items under n distinct keys (the collection also keeps its entry
//   list; the map's counterpart keeps a std::deque in order);
//   Item and Exists by key, n lookups in random order, with other string
//   records of the same texts for String keys (Item's reference released);
//   Remove by key of all n items: in ObjectDictionary (keys only) in random
//   order, and in ObjectCollection oldest first (the counterpart finds the
//   entry in its deque from the front and erases it there);
//   one key of n removed and added again, at random, as a long-running
//   program does with a selection (in the dictionary at every size, in the
//   collection at 1,000), with the heap bytes each cycle left held.
// Each for String keys and for Object keys, at 10,000, 100,000 and 1,000,000
// items. The collection's routines are found by declaration and called
// directly, as the other plug-ins call them. Compare the two sides of one run,
// e.g. with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
// Everything runs with the host runtime's checks on, then again with them off
// (checks.h), each in a world of its own.
#include "checks.h"
#include "host/host.h"
#include "objectcollection/store.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using vell::HostBool;
using vell::HostObject;
using vell::HostString;
using vell::hostrt::Host;

constexpr std::int32_t kMost = 1000000;

using LockObjectFn = void (*)(HostObject);
using LockStringFn = void (*)(HostString);

// One host for the whole run: the two deliverables, numbered items, and for
// every position a String key, another record of the same text, and an
// Object key.
struct World {
    Host host;
    LockObjectFn lockObject = nullptr;
    LockObjectFn unlockObject = nullptr;
    LockStringFn lockString = nullptr;
    LockStringFn unlockString = nullptr;
    std::vector<HostObject> items;
    std::vector<HostString> stringKeys;
    std::vector<HostString> stringProbes;
    std::vector<HostObject> objectKeys;
    std::vector<std::int32_t> randomOrder; // a shuffle of 0..kMost-1, for each n below

    explicit World(Host::Checks checks) : host(checks) {
        if (!host.load("VellInterfaces") || !host.load("VellObjectCollection") ||
            !host.findClass("ObjectCollection")) {
            std::fprintf(stderr, "the plug-ins did not load\n");
            std::exit(1);
        }
        lockObject = reinterpret_cast<LockObjectFn>(host.resolve("REALLockObject"));
        unlockObject = reinterpret_cast<LockObjectFn>(host.resolve("REALUnlockObject"));
        lockString = reinterpret_cast<LockStringFn>(host.resolve("REALLockString"));
        unlockString = reinterpret_cast<LockStringFn>(host.resolve("REALUnlockString"));
        host.defineClass({"Num", 4, nullptr, nullptr, {}, ""});
        for (std::int32_t i = 0; i < kMost; ++i) {
            items.push_back(host.newInstance("Num"));
            *host.data<std::int32_t>(items.back()) = i;
            objectKeys.push_back(host.newInstance("Num"));
            std::string text = "key" + std::to_string(i);
            stringKeys.push_back(host.newString(text));
            stringProbes.push_back(host.newString(text));
        }
    }

    // Positions 0..n-1 in random order.
    std::vector<std::int32_t> shuffled(std::int32_t n) const {
        std::vector<std::int32_t> order(n);
        for (std::int32_t i = 0; i < n; ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        return order;
    }
};

std::unique_ptr<World>& currentWorld() {
    static std::unique_ptr<World> w;
    return w;
}

World& world() {
    return *currentWorld();
}

// The world of the measure's checks.
void enter(const benchmark::State& state) {
    vell::bench::worldWith(currentWorld(), vell::bench::checksOf(state, 1));
}

// The key kinds: how the collection declares them and where the World keeps them.
struct StringKeys {
    using Key = HostString;
    static constexpr const char* type = "String";
    static Key key(std::int32_t i) { return world().stringKeys[i]; }
    static Key probe(std::int32_t i) { return world().stringProbes[i]; }
    static void lock(Key k) { world().lockString(k); }
    static void unlock(Key k) { world().unlockString(k); }
    static std::string_view mapKey(Key k) {
        return std::string_view(vell::stringText(k), vell::stringLength(k));
    }
};
struct ObjectKeys {
    using Key = HostObject;
    static constexpr const char* type = "Object";
    static Key key(std::int32_t i) { return world().objectKeys[i]; }
    static Key probe(std::int32_t i) { return world().objectKeys[i]; }
    static void lock(Key k) { world().lockObject(k); }
    static void unlock(Key k) { world().unlockObject(k); }
    static Key mapKey(Key k) { return k; }
};

// A collection instance and its routines for one key kind: ObjectDictionary
// when `keysOnly`, else ObjectCollection.
template <class K>
struct Collection {
    using Key = typename K::Key;
    HostObject self = nullptr;
    void (*addRoutine)(HostObject, HostObject, Key) = nullptr;
    HostObject (*itemRoutine)(HostObject, Key) = nullptr;
    HostBool (*existsRoutine)(HostObject, Key) = nullptr;
    void (*removeRoutine)(HostObject, Key) = nullptr;

    explicit Collection(bool keysOnly) {
        Host& host = world().host;
        self = host.newInstance(keysOnly ? "ObjectDictionary" : "ObjectCollection");
        std::string type = K::type;
        auto find = [&](auto& slot, const std::string& declaration) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(
                host.loadObjectMethod(self, declaration.c_str()));
            if (!slot) {
                std::fprintf(stderr, "\"%s\" was not found\n", declaration.c_str());
                std::exit(1);
            }
        };
        find(addRoutine, "Add(item as Object,key as " + type + ")");
        find(itemRoutine, "Item(key as " + type + ") as Object");
        find(existsRoutine, "Exists(key as " + type + ") as Boolean");
        find(removeRoutine, "Remove(key as " + type + ")");
    }
    Collection(const Collection&) = delete;
    ~Collection() { world().host.unlock(self); }

    void add(HostObject item, Key key) { addRoutine(self, item, key); }
    HostObject item(Key key) { return itemRoutine(self, key); }
    bool exists(Key key) { return existsRoutine(self, key) != 0; }
    void remove(Key key) { removeRoutine(self, key); }
};

// The counterpart: the map holds a reference on each key and item, like the
// collection's entries; unless `keysOnly`, `order` stands for the
// collection's entry list.
template <class K>
struct Counterpart {
    using Key = typename K::Key;
    struct Held {
        Key key;
        HostObject item;
    };
    using Map = std::unordered_multimap<decltype(K::mapKey(Key{})), Held>;
    Map map;
    std::deque<typename Map::iterator> order;
    bool keepsOrder;

    explicit Counterpart(bool keysOnly) : keepsOrder(!keysOnly) {}
    Counterpart(const Counterpart&) = delete;
    ~Counterpart() {
        for (auto& [k, held] : map) release(held);
    }

    static void release(const Held& held) {
        world().unlockObject(held.item);
        K::unlock(held.key);
    }
    void add(HostObject item, Key key) {
        K::lock(key);
        world().lockObject(item);
        auto it = map.emplace(K::mapKey(key), Held{key, item});
        if (keepsOrder) order.push_back(it);
    }
    HostObject item(Key key) {
        auto it = map.find(K::mapKey(key));
        if (it == map.end()) return nullptr;
        world().lockObject(it->second.item);
        return it->second.item;
    }
    bool exists(Key key) const { return map.find(K::mapKey(key)) != map.end(); }
    void remove(Key key) {
        auto it = map.find(K::mapKey(key));
        if (it == map.end()) return;
        if (keepsOrder) order.erase(std::find(order.begin(), order.end(), it));
        Held held = it->second;
        map.erase(it);
        release(held);
    }
};

// How the keys spread over the top table: the slots in use, and the mean and
// longest chain.
void chainCounters(benchmark::State& state, HostObject collection) {
    using namespace vell::collection;
    const KeyTable* top = world().host.data<CollectionData>(collection)->table;
    std::int64_t used = 0, entries = 0, longest = 0;
    for (std::int32_t s = 0; s < top->slotCount; ++s) {
        std::int64_t length = 0;
        for (const KeyEntry* e = top->slots[s]; e;) {
            ++length;
            e = belowOnChain(e);
        }
        used += length > 0;
        entries += length;
        longest = std::max(longest, length);
    }
    state.counters["slotsUsed"] = static_cast<double>(used);
    state.counters["meanChain"] = used ? static_cast<double>(entries) / used : 0.0;
    state.counters["longestChain"] = static_cast<double>(longest);
}

template <class Store, class K>
void fill(Store& store, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) store.add(world().items[i], K::key(i));
}

template <class Store, class K>
void add(benchmark::State& state) {
    enter(state);
    const auto n = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* store = new Store(false);
        state.ResumeTiming();
        fill<Store, K>(*store, n);
        state.PauseTiming();
        delete store;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// n lookups in random order: Item (its reference released) or Exists.
template <class Store, class K, bool readItem>
void lookup(benchmark::State& state) {
    enter(state);
    const auto n = static_cast<std::int32_t>(state.range(0));
    Store store(false);
    fill<Store, K>(store, n);
    const std::vector<std::int32_t> order = world().shuffled(n);
    for (auto _ : state)
        for (std::int32_t i : order) {
            if constexpr (readItem)
                world().unlockObject(store.item(K::probe(i)));
            else
                benchmark::DoNotOptimize(store.exists(K::probe(i)));
        }
    state.SetItemsProcessed(state.iterations() * n);
    if constexpr (std::is_same_v<Store, Collection<K>>) chainCounters(state, store.self);
}

// Removal of every item: from the dictionary in random order, from the
// collection oldest first.
template <class Store, class K, bool keysOnly>
void remove(benchmark::State& state) {
    enter(state);
    const auto n = static_cast<std::int32_t>(state.range(0));
    std::vector<std::int32_t> order = world().shuffled(n);
    if (!keysOnly) std::sort(order.begin(), order.end());
    for (auto _ : state) {
        state.PauseTiming();
        auto* store = new Store(keysOnly);
        fill<Store, K>(*store, n);
        state.ResumeTiming();
        for (std::int32_t i : order) store->remove(K::probe(i));
        state.PauseTiming();
        delete store;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// One random key of n removed and added again per iteration; the counter
// is what the heap holds more at the end, per cycle.
template <class Store, class K, bool keysOnly>
void removeAndAddAgain(benchmark::State& state) {
    enter(state);
    const auto n = static_cast<std::int32_t>(state.range(0));
    Store store(keysOnly);
    fill<Store, K>(store, n);
    std::vector<std::int32_t> order(1 << 16);
    std::mt19937 random(27);
    for (std::int32_t& i : order) i = static_cast<std::int32_t>(random() % n);
    const std::size_t heapBefore = mallinfo2().uordblks;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::int32_t i = order[next++ & (order.size() - 1)];
        store.remove(K::key(i));
        store.add(world().items[i], K::key(i));
    }
    const auto kept = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore);
    state.counters["heapBytesPerCycle"] = kept / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

template <class K>
void registerPairs(const std::string& kind, std::int64_t checks) {
    auto pair = [&](const std::string& name, auto collection, auto counterpart,
                    std::vector<std::int64_t> sizes = {10000, 100000, 1000000}) {
        for (auto [side, fn] :
             {std::pair{"Collection", collection}, std::pair{"unordered_multimap", counterpart}})
            benchmark::RegisterBenchmark((name + "/" + kind + "/" + side).c_str(), fn)
                ->ArgsProduct({sizes, {checks}})
                ->ArgNames({"", "checks"})
                ->Unit(benchmark::kMicrosecond);
    };
    using C = Collection<K>;
    using M = Counterpart<K>;
    pair("Add", add<C, K>, add<M, K>);
    pair("Item", lookup<C, K, true>, lookup<M, K, true>);
    pair("Exists", lookup<C, K, false>, lookup<M, K, false>);
    pair("RemoveFromDictionary", remove<C, K, true>, remove<M, K, true>);
    pair("RemoveFromCollection", remove<C, K, false>, remove<M, K, false>);
    pair("RemoveAndAddAgainInDictionary", removeAndAddAgain<C, K, true>,
         removeAndAddAgain<M, K, true>, {1000, 100000, 1000000});
    pair("RemoveAndAddAgainInCollection", removeAndAddAgain<C, K, false>,
         removeAndAddAgain<M, K, false>, {1000});
}

} // namespace

int main(int argc, char** argv) {
    for (std::int64_t checks : {1, 0}) {
        registerPairs<StringKeys>("StringKey", checks);
        registerPairs<ObjectKeys>("ObjectKey", checks);
    }
    const int status = vell::bench::runRegistered(argc, argv);
    currentWorld().reset();
    return status;
}
