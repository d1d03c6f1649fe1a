// ObjectArray through the host runtime, each beside its standard counterpart
// doing the same work with the same reference counting:
//   appending a million items and reading them back with GetAt, against a
//   std::vector of pointers that locks what it stores and what it hands out;
//   sorting 100,000 items through a comparer of the user's, against std::sort
//   calling the same Compare routine through a function pointer;
//   runs of removals and insertions at one place, one item at a time, as the
//   tree view removes and inserts a node's rows, against std::vector and
//   std::deque that lock what they store and release what they remove:
//   emptying n items from the front, removing n/2 items at n/4, and inserting
//   n items one after the other at n/2 of n items.
// The array's routines are found by declaration and called directly, as the
// other plug-ins call them. Everything runs with the host runtime's checks on,
// then again with them off (checks.h), each in a world of its own.
#include "checks.h"
#include "host/host.h"
#include "objectarray/arraydata.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using vell::HostObject;
using vell::Routine;
using vell::hostrt::Host;

using LockFn = void (*)(HostObject);
using AppendFn = void (*)(HostObject, HostObject);
using InsertFn = void (*)(HostObject, std::int32_t, HostObject);
using RemoveFn = void (*)(HostObject, std::int32_t);
using GetAtFn = HostObject (*)(HostObject, std::int32_t);
using SortFn = void (*)(HostObject, vell::HostBool, HostObject);
using CompareFn = std::int32_t (*)(HostObject, HostObject, HostObject);

constexpr std::int32_t kAppended = 1000000;
constexpr std::int32_t kSorted = 100000;

std::int32_t compareNums(HostObject, HostObject a, HostObject b) {
    const std::int32_t x = *Host::current().data<std::int32_t>(a);
    const std::int32_t y = *Host::current().data<std::int32_t>(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

// One host for the whole run: both deliverables, a class of numbered items
// and a comparer of the user's.
struct World {
    Host host;
    LockFn lock = nullptr;
    LockFn unlock = nullptr;
    std::vector<HostObject> items;    // kAppended items, one reference each
    std::vector<HostObject> shuffled; // the first kSorted of them, in random order
    HostObject comparer = nullptr;
    CompareFn compare = nullptr;

    explicit World(Host::Checks checks) : host(checks) {
        if (!host.load("VellInterfaces") || !host.load("VellObjectArray") ||
            !host.findClass("ObjectArray")) {
            std::fprintf(stderr, "the plug-ins did not load\n");
            std::exit(1);
        }
        lock = reinterpret_cast<LockFn>(host.resolve("REALLockObject"));
        unlock = reinterpret_cast<LockFn>(host.resolve("REALUnlockObject"));
        host.defineClass({"Num", 4, nullptr, nullptr, {}, ""});
        host.defineClass({"NumComparer",
                          0,
                          nullptr,
                          nullptr,
                          {{"Compare(a as Object,b as Object) as Integer",
                            reinterpret_cast<Routine>(&compareNums)}},
                          "IComparer"});
        comparer = host.newInstance("NumComparer");
        compare =
            reinterpret_cast<CompareFn>(host.interfaceRoutine(comparer, "IComparer", "Compare"));
        items.resize(kAppended);
        for (std::int32_t i = 0; i < kAppended; ++i) {
            items[i] = host.newInstance("Num");
            *host.data<std::int32_t>(items[i]) = i;
        }
        shuffled.assign(items.begin(), items.begin() + kSorted);
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(42));
    }

    template <class F>
    F method(HostObject o, const char* declaration) {
        return reinterpret_cast<F>(host.loadObjectMethod(o, declaration));
    }
};

std::unique_ptr<World>& currentWorld() {
    static std::unique_ptr<World> w;
    return w;
}

// The world of the measure's checks (its argument `arg`).
World& world(const benchmark::State& state, int arg) {
    return vell::bench::worldWith(currentWorld(), vell::bench::checksOf(state, arg));
}

void ObjectArrayAppendAndGetAt(benchmark::State& state) {
    World& w = world(state, 1);
    for (auto _ : state) {
        HostObject arr = w.host.construct("ObjectArray", "ObjectArray(growRate as Integer)",
                                          static_cast<std::int32_t>(state.range(0)));
        auto append = w.method<AppendFn>(arr, "Append(item as Object)");
        auto getAt = w.method<GetAtFn>(arr, "GetAt(n as Integer) as Object");
        for (HostObject o : w.items) append(arr, o);
        for (std::int32_t i = 0; i < kAppended; ++i) {
            HostObject o = getAt(arr, i);
            benchmark::DoNotOptimize(o);
            w.unlock(o);
        }
        w.unlock(arr);
    }
    state.SetItemsProcessed(state.iterations() * kAppended);
}

void VectorAppendAndRead(benchmark::State& state) {
    World& w = world(state, 0);
    for (auto _ : state) {
        auto* v = new std::vector<HostObject>;
        for (HostObject o : w.items) {
            v->push_back(o);
            w.lock(o);
        }
        for (std::int32_t i = 0; i < kAppended; ++i) {
            HostObject o = (*v)[i];
            w.lock(o);
            benchmark::DoNotOptimize(o);
            w.unlock(o);
        }
        for (HostObject o : *v) w.unlock(o);
        delete v;
    }
    state.SetItemsProcessed(state.iterations() * kAppended);
}

void ObjectArraySort(benchmark::State& state) {
    World& w = world(state, 0);
    HostObject arr = w.host.newInstance("ObjectArray");
    auto append = w.method<AppendFn>(arr, "Append(item as Object)");
    auto sort = w.method<SortFn>(arr, "Sort(ascending as Boolean,comparer as IComparer)");
    for (HostObject o : w.shuffled) append(arr, o);
    HostObject* block = w.host.data<vell::array::ArrayData>(arr)->items;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(w.shuffled.begin(), w.shuffled.end(), block); // the same order every time
        state.ResumeTiming();
        sort(arr, 1, w.comparer);
    }
    if (!std::is_sorted(block, block + kSorted, [&](HostObject a, HostObject b) {
            return w.compare(w.comparer, a, b) == -1;
        }))
        state.SkipWithError("not sorted");
    w.unlock(arr);
    state.SetItemsProcessed(state.iterations() * kSorted);
}

void StdSort(benchmark::State& state) {
    World& w = world(state, 0);
    std::vector<HostObject> v;
    const CompareFn compare = w.compare;
    const HostObject comparer = w.comparer;
    for (auto _ : state) {
        state.PauseTiming();
        v = w.shuffled;
        state.ResumeTiming();
        std::sort(v.begin(), v.end(),
                  [=](HostObject a, HostObject b) { return compare(comparer, a, b) == -1; });
    }
    state.SetItemsProcessed(state.iterations() * kSorted);
}

// The runs: what each does to n items, from where, and how many items it
// removes or inserts.
enum class Run { RemoveFront, RemoveMiddle, InsertMiddle };
struct RunShape {
    std::int32_t at;
    std::int32_t times;
};
RunShape shapeOf(Run run, std::int32_t n) {
    switch (run) {
    case Run::RemoveFront:
        return {0, n};
    case Run::RemoveMiddle:
        return {n / 4, n / 2};
    case Run::InsertMiddle:
        return {n / 2, n};
    }
    return {0, 0};
}

// The ObjectArray through its routines, and a standard container that locks
// what it stores and releases what it removes, as the array does.
struct ArrayStore {
    World& w;
    HostObject arr = w.host.newInstance("ObjectArray");
    AppendFn append = w.method<AppendFn>(arr, "Append(item as Object)");
    InsertFn insertAt = w.method<InsertFn>(arr, "Insert(Where as Integer,item as Object)");
    RemoveFn removeAt = w.method<RemoveFn>(arr, "Remove(Where as Integer)");
    void add(HostObject o) { append(arr, o); }
    void insert(std::int32_t at, HostObject o) { insertAt(arr, at, o); }
    void remove(std::int32_t at) { removeAt(arr, at); }
    ~ArrayStore() { w.unlock(arr); }
};

template <class Container>
struct StandardStore {
    World& w;
    Container c{};
    void add(HostObject o) {
        c.push_back(o);
        w.lock(o);
    }
    void insert(std::int32_t at, HostObject o) {
        c.insert(c.begin() + at, o);
        w.lock(o);
    }
    void remove(std::int32_t at) {
        HostObject o = c[static_cast<std::size_t>(at)];
        c.erase(c.begin() + at);
        w.unlock(o);
    }
    ~StandardStore() {
        for (HostObject o : c) w.unlock(o);
    }
};

// Only the run is timed. The items a run inserts come after the n it starts
// with.
template <class Store>
void runOn(benchmark::State& state, Run run) {
    World& w = world(state, 1);
    const auto n = static_cast<std::int32_t>(state.range(0));
    const RunShape shape = shapeOf(run, n);
    for (auto _ : state) {
        state.PauseTiming();
        auto* store = new Store{w};
        for (std::int32_t i = 0; i < n; ++i) store->add(w.items[i]);
        state.ResumeTiming();
        if (run == Run::InsertMiddle)
            for (std::int32_t i = 0; i < shape.times; ++i)
                store->insert(shape.at + i, w.items[n + i]);
        else
            for (std::int32_t i = 0; i < shape.times; ++i) store->remove(shape.at);
        state.PauseTiming();
        delete store;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * shape.times);
}

void objectArrayRun(benchmark::State& state, Run run) {
    runOn<ArrayStore>(state, run);
}
void vectorRun(benchmark::State& state, Run run) {
    runOn<StandardStore<std::vector<HostObject>>>(state, run);
}
void dequeRun(benchmark::State& state, Run run) {
    runOn<StandardStore<std::deque<HostObject>>>(state, run);
}

void registerAll(std::int64_t checks) {
    const std::vector<std::int64_t> runSizes{10000, 100000};
    auto run = [&](const char* name, void (*fn)(benchmark::State&, Run), Run r) {
        benchmark::RegisterBenchmark(name, fn, r)
            ->ArgsProduct({runSizes, {checks}})
            ->ArgNames({"n", "checks"})
            ->Unit(benchmark::kMillisecond);
    };
    for (auto [what, r] :
         {std::pair{"RemoveFront", Run::RemoveFront}, std::pair{"RemoveMiddle", Run::RemoveMiddle},
          std::pair{"InsertMiddle", Run::InsertMiddle}}) {
        run((std::string("objectArrayRun/") + what).c_str(), objectArrayRun, r);
        run((std::string("vectorRun/") + what).c_str(), vectorRun, r);
        run((std::string("dequeRun/") + what).c_str(), dequeRun, r);
    }
    // The default step of 40, and one step for the whole million, which shows
    // what growing by a fixed step costs.
    benchmark::RegisterBenchmark("ObjectArrayAppendAndGetAt", ObjectArrayAppendAndGetAt)
        ->ArgsProduct({{vell::array::kDefaultGrowRate, 1 << 20}, {checks}})
        ->ArgNames({"growRate", "checks"})
        ->Unit(benchmark::kMillisecond);
    using Measure = void (*)(benchmark::State&);
    const std::pair<const char*, Measure> plain[] = {{"VectorAppendAndRead", VectorAppendAndRead},
                                                     {"ObjectArraySort", ObjectArraySort},
                                                     {"StdSort", StdSort}};
    for (auto [name, fn] : plain)
        benchmark::RegisterBenchmark(name, fn)->ArgName("checks")->Arg(checks)->Unit(
            benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    for (std::int64_t checks : {1, 0}) registerAll(checks);
    const int status = vell::bench::runRegistered(argc, argv);
    currentWorld().reset();
    return status;
}
