// The tree view's keys at 10,000 and 100,000 rows, through the key-down
// callback as the host delivers keys, on a control painted at run time (its
// scroll bar made), so each key also scrolls and repaints as it does for
// the user. Each measure builds its own tree, times only the keys, and
// reports seconds per key:
//   1. typing to select: "z" typed again and again with one row that starts
//      with it, the last: every key searches all the rows, round the end;
//   2. typing that matches nothing: every key searches all the rows;
//   3. End from row 0 (Home before it, untimed): the last row selected and
//      scrolled into view.
// Beside them, for scale, the same search as a plain loop over the rows'
// texts in a std::vector<std::string>. The keys run with the host runtime's
// checks on and off (checks.h).
#include "checks.h"
#include "host/host.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using vell::HostControl;
using vell::HostObject;
using vell::HostString;
using vell::hostrt::Host;
using vell::hostrt::Rect;

constexpr std::int32_t kHome = 36, kEnd = 35;

std::string rowText(std::int32_t i, std::int32_t n) {
    return i == n - 1 ? "zebra" : "row " + std::to_string(i);
}

struct World {
    Host host;
    HostObject window = nullptr;
    HostControl tree = nullptr;

    World(std::int32_t n, Host::Checks checks) : host(checks) {
        for (const char* plugin :
             {"VellInterfaces", "VellObjectArray", "VellObjectCollection", "VellTreeView"}) {
            if (host.load(plugin)) continue;
            std::fprintf(stderr, "%s did not load\n", plugin);
            std::exit(1);
        }
        window = host.newWindow(300, 300);
        tree = host.placeControl(window, "TreeView", Rect{0, 0, 200, 200});
        host.openControl(tree);
        host.set(tree, "LockDrawing", true);
        for (std::int32_t i = 0; i < n; ++i) {
            HostString s = host.newString(rowText(i, n));
            HostObject node = host.construct("TreeViewNode", "TreeViewNode(text as String)", s);
            host.unlock(s);
            host.call(tree, "AppendNode(node as TreeViewNode)", node);
            host.unlock(node);
        }
        host.set(tree, "LockDrawing", false);
        host.paintControl(tree);
    }
    ~World() { host.unlock(window); }
    void key(std::int32_t first, std::int32_t second) { host.keyDown(tree, first, second, 0); }
};

double seconds(const std::function<void()>& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// One world per run; before (untimed) and the key (timed) once per iteration.
void measure(benchmark::State& state, const std::function<void(World&)>& before,
             const std::function<void(World&)>& key) {
    World w(static_cast<std::int32_t>(state.range(0)), vell::bench::checksOf(state, 1));
    for (auto _ : state) {
        before(w);
        state.SetIterationTime(seconds([&] { key(w); }));
    }
}

void typeToSelect(benchmark::State& state) {
    measure(
        state, [](World&) {}, [](World& w) { w.key('z', 'Z'); });
}

void typeNoMatch(benchmark::State& state) {
    measure(
        state, [](World&) {}, [](World& w) { w.key('q', 'Q'); });
}

void end(benchmark::State& state) {
    measure(
        state, [](World& w) { w.key(kHome, kHome); }, [](World& w) { w.key(kEnd, kEnd); });
}

// The standard counterpart: the same search over the texts in a vector.
void vectorSearch(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < n; ++i) texts.push_back(rowText(i, n));
    std::int32_t found = -1;
    for (auto _ : state) {
        state.SetIterationTime(seconds([&] {
            for (std::int32_t i = 0; i < n; ++i) {
                const std::string& t = texts[static_cast<std::size_t>(i)];
                if (!t.empty() && (t[0] | 0x20) == 'z') {
                    found = i;
                    break;
                }
            }
        }));
        benchmark::DoNotOptimize(found);
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void bothWays(benchmark::internal::Benchmark* b) {
    vell::bench::sizesBothWays(b, {10000, 100000});
    sizes(b);
}

BENCHMARK(vectorSearch)->Arg(10000)->Arg(100000)->Apply(sizes);
BENCHMARK(typeToSelect)->Apply(bothWays);
BENCHMARK(typeNoMatch)->Apply(bothWays);
BENCHMARK(end)->Apply(bothWays);

} // namespace

BENCHMARK_MAIN();
