// The tree view's rows and selection at 10,000 and 100,000 nodes, through the
// host runtime as the host calls the control's methods (routines found once
// by declaration and called directly). Each measure builds its own tree,
// times only the operation named, and reports seconds per run:
//   1. AppendNode of n top-level nodes;
//   2. the node's AppendNode of n children under a collapsed node, then
//      SetExpanded true, then false; the same with that node in row 0 above
//      n other rows;
//   3. n children appended one by one under an expanded node;
//   4. with MultiSelection: AddToSelection of all n rows, collapsing a parent
//      of n selected nodes (also with a "SelectionChanged()" handler, which
//      then runs n times), RemoveAllNodes, a plain click that clears the n
//      rows and a Shift-click that selects them;
//   5. the showcase's large tree: n nodes in groups of 1,000 (a group node
//      with two further column texts and 999 children, each with a text),
//      built, and released with the control;
//   6. check boxes: n checked children appended one by one under an expanded
//      node with AutoTriState (each append brings the parent's state up to
//      date), beside the same appends without it (measure 3 with checked
//      children); and checking a node with n descendants (100 groups of
//      n / 100) with AutoTriState, beside n appends to an ObjectArray;
//   7. MoveNode of a node with n children, expanded (n + 1 rows), from
//      row 0 to after the last of 50 other top-level nodes, and into one of
//      them (its whole subtree one level deeper);
// and, for scale, the host runtime's lock and unlock of n nodes and n
// appends to an ObjectArray through its routine, the growth every measure
// of n rows has at least.
// The control is open and not painted, so nothing is drawn, as a tree view
// filled with its redrawing turned off. Each measure runs five times, each in
// a world of its own; the table quotes the least. Each runs with the host
// runtime's checks on (checks:1, as in every test) and off (checks:0, as a
// real host runs plug-ins).
#include "checks.h"
#include "host/host.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using vell::HostBool;
using vell::HostControl;
using vell::HostObject;
using vell::HostString;
using vell::hostrt::Host;
using vell::hostrt::Rect;

template <class Fn>
Fn routineOf(Host& h, const char* cls, const char* declaration) {
    const auto* m = h.findClass(cls)->method(declaration);
    if (!m) {
        std::fprintf(stderr, "no %s\n", declaration);
        std::exit(1);
    }
    return reinterpret_cast<Fn>(m->routine);
}

struct World {
    Host host;
    HostObject window = nullptr;
    HostControl tree = nullptr;
    void (*appendTop)(HostControl, HostObject) = nullptr;
    void (*appendChild)(HostObject, HostObject) = nullptr;
    void (*setExpanded)(HostObject, HostBool, HostBool) = nullptr;
    void (*addToSelection)(HostControl, std::int32_t) = nullptr;
    void (*removeAll)(HostControl) = nullptr;

    // With handler, the control has a "SelectionChanged()" handler that
    // counts the events.
    explicit World(Host::Checks checks, bool handler = false) : host(checks) {
        if (!host.load("VellInterfaces") || !host.load("VellObjectArray") ||
            !host.load("VellObjectCollection") || !host.load("VellTreeView")) {
            std::fprintf(stderr, "the plug-ins did not load\n");
            std::exit(1);
        }
        window = host.newWindow(300, 300);
        tree = host.placeControl(window, "TreeView", Rect{0, 0, 200, 200});
        if (handler)
            host.setEventHandler(tree, "SelectionChanged()",
                                 reinterpret_cast<vell::Routine>(&countSelectionChanged));
        host.openControl(tree);
        appendTop =
            routineOf<decltype(appendTop)>(host, "TreeView", "AppendNode(node as TreeViewNode)");
        appendChild = routineOf<decltype(appendChild)>(host, "TreeViewNode",
                                                       "AppendNode(node as TreeViewNode)");
        setExpanded = routineOf<decltype(setExpanded)>(
            host, "TreeViewNode", "SetExpanded(value as Boolean,refresh as Boolean)");
        addToSelection = routineOf<decltype(addToSelection)>(host, "TreeView",
                                                             "AddToSelection(index as Integer)");
        removeAll = routineOf<decltype(removeAll)>(host, "TreeView", "RemoveAllNodes()");
    }
    ~World() {
        if (window) host.unlock(window);
    }
    static void countSelectionChanged(HostControl) { ++selectionEvents; }
    static inline std::int64_t selectionEvents = 0;

    std::vector<HostObject> nodes(std::int32_t n) {
        std::vector<HostObject> out;
        out.reserve(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) out.push_back(host.newInstance("TreeViewNode"));
        return out;
    }
    void drop(std::vector<HostObject>& v) {
        for (HostObject o : v) host.unlock(o);
        v.clear();
    }
    HostObject top() {
        HostObject p = host.newInstance("TreeViewNode");
        appendTop(tree, p);
        host.unlock(p);
        return p;
    }
};

double seconds(const std::function<void()>& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Runs setUp (untimed) and the timed part once per iteration.
void measure(benchmark::State& state,
             const std::function<std::function<void()>(World&, std::int32_t)>& build,
             bool handler = false) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        World w(vell::bench::checksOf(state, 1), handler);
        std::function<void()> timed = build(w, n);
        state.SetIterationTime(seconds(timed));
    }
}

void appendTopLevel(benchmark::State& state) {
    measure(state, [](World& w, std::int32_t n) {
        auto v = std::make_shared<std::vector<HostObject>>(w.nodes(n));
        return [&w, v] {
            for (HostObject o : *v) w.appendTop(w.tree, o);
            w.drop(*v);
        };
    });
}

void childrenUnderCollapsed(benchmark::State& state, bool rowsBelow, int part) {
    measure(state, [rowsBelow, part](World& w, std::int32_t n) {
        HostObject p = w.top();
        if (rowsBelow)
            for (std::int32_t i = 0; i < n; ++i) w.top();
        auto v = std::make_shared<std::vector<HostObject>>(w.nodes(n));
        auto append = [&w, v, p] {
            for (HostObject o : *v) w.appendChild(p, o);
            w.drop(*v);
        };
        if (part == 0) return std::function<void()>(append);
        append();
        if (part == 1) return std::function<void()>([&w, p] { w.setExpanded(p, 1, 1); });
        w.setExpanded(p, 1, 1);
        return std::function<void()>([&w, p] { w.setExpanded(p, 0, 1); });
    });
}

void childrenUnderExpanded(benchmark::State& state, bool checked, bool autoTri) {
    measure(state, [checked, autoTri](World& w, std::int32_t n) {
        if (autoTri) w.host.set(w.tree, "AutoTriState", true);
        for (int i = 0; i < 50; ++i) w.top(); // the parent is not in row 0
        HostObject p = w.top();
        w.top();
        HostObject first = w.host.newInstance("TreeViewNode");
        w.appendChild(p, first);
        w.host.unlock(first);
        w.setExpanded(p, 1, 1);
        auto v = std::make_shared<std::vector<HostObject>>(w.nodes(n));
        if (checked)
            for (HostObject o : *v) w.host.set(o, "CheckState", std::int32_t{1});
        return [&w, v, p] {
            for (HostObject o : *v) w.appendChild(p, o);
            w.drop(*v);
        };
    });
}

// Check boxes: a collapsed top-level node with n descendants, 100 groups of
// n / 100, checked with AutoTriState.
void checkSubtree(benchmark::State& state) {
    measure(state, [](World& w, std::int32_t n) {
        w.host.set(w.tree, "AutoTriState", true);
        HostObject p = w.top();
        for (std::int32_t g = 0; g < 100; ++g) {
            HostObject group = w.host.newInstance("TreeViewNode");
            auto v = w.nodes(n / 100 - 1);
            for (HostObject o : v) w.appendChild(group, o);
            w.drop(v);
            w.appendChild(p, group);
            w.host.unlock(group);
        }
        return [&w, p] { w.host.set(p, "CheckState", std::int32_t{1}); };
    });
}

// With MultiSelection, a node in row 0 expanded to n children in rows 1 to n.
HostObject selectionTree(World& w, std::int32_t n) {
    w.host.set(w.tree, "MultiSelection", true);
    HostObject p = w.top();
    auto v = w.nodes(n);
    for (HostObject o : v) w.appendChild(p, o);
    w.drop(v);
    w.setExpanded(p, 1, 1);
    return p;
}

void multipleSelection(benchmark::State& state, int part, bool handler = false) {
    measure(
        state,
        [part](World& w, std::int32_t n) {
            HostObject p = selectionTree(w, n);
            auto selectAll = [&w, n] {
                for (std::int32_t r = 1; r <= n; ++r) w.addToSelection(w.tree, r);
            };
            if (part == 0) return std::function<void()>(selectAll);
            selectAll();
            if (part == 1) return std::function<void()>([&w, p] { w.setExpanded(p, 0, 1); });
            if (part == 2) return std::function<void()>([&w] { w.removeAll(w.tree); });
            // A plain click on row 0 clears the selection of all n rows.
            return std::function<void()>([&w] { w.host.mouseDown(w.tree, 40, 11, 0); });
        },
        handler);
}

// With MultiSelection: a Shift-click on the last of n rows, the anchor in row 1.
void shiftClick(benchmark::State& state) {
    measure(state, [](World& w, std::int32_t n) {
        selectionTree(w, n);
        w.addToSelection(w.tree, 1);
        return [&w, n] { w.host.mouseDown(w.tree, 80, 2 + n * 18 + 9, 0x200); };
    });
}

// The host runtime's own cost per node, for scale: one lock and one unlock of
// each of n live nodes, as every row a list operation moves costs at least.
// Only the locks and unlocks are timed, not the making or the end of the nodes.
void hostLockUnlock(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        World w(vell::bench::checksOf(state, 1));
        std::vector<HostObject> v = w.nodes(n);
        state.SetIterationTime(seconds([&w, &v] {
            for (HostObject o : v) w.host.lock(o);
            for (HostObject o : v) w.host.unlock(o);
        }));
        w.drop(v);
    }
}

// n appends to an ObjectArray made as the tree view makes its lists, through
// the routine the tree view calls. Only the appends are timed.
void objectArrayAppend(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        World w(vell::bench::checksOf(state, 1));
        std::vector<HostObject> v = w.nodes(n);
        HostObject a = w.host.newInstance("ObjectArray");
        auto append = routineOf<void (*)(HostObject, HostObject)>(w.host, "ObjectArray",
                                                                  "Append(item as Object)");
        state.SetIterationTime(seconds([&v, a, append] {
            for (HostObject o : v) append(a, o);
        }));
        w.host.unlock(a);
        w.drop(v);
    }
}

// The showcase's large tree, built as the showcase builds it (part 0), or
// released with its control (part 1).
void showcaseTree(benchmark::State& state, int part) {
    measure(state, [part](World& w, std::int32_t n) {
        auto build = [&w, n] {
            constexpr std::int32_t kGroup = 1000;
            auto named = [&w](const std::string& text) {
                HostString s = w.host.newString(text);
                HostObject node =
                    w.host.construct("TreeViewNode", "TreeViewNode(text as String)", s);
                w.host.unlock(s);
                return node;
            };
            w.host.set(w.tree, "LockDrawing", true);
            for (std::int32_t g = 0; g < n / kGroup; ++g) {
                HostObject group = named("Group " + std::to_string(g + 1));
                for (const char* column : {"999", "1"}) {
                    HostString s = w.host.newString(column);
                    w.host.call(group, "AddSubItem(text as String)", s);
                    w.host.unlock(s);
                }
                for (std::int32_t i = 1; i < kGroup; ++i) {
                    HostObject item =
                        named("Node " + std::to_string(g + 1) + "." + std::to_string(i));
                    w.appendChild(group, item);
                    w.host.unlock(item);
                }
                w.appendTop(w.tree, group);
                w.host.unlock(group);
            }
            w.host.set(w.tree, "LockDrawing", false);
        };
        if (part == 0) return std::function<void()>(build);
        build();
        return std::function<void()>([&w] { w.host.unlock(std::exchange(w.window, nullptr)); });
    });
}

// MoveNode of an expanded node with n children: after the last top-level
// node (part 0) or into the last top-level node, expanded (part 1).
void moveSubtree(benchmark::State& state, int part) {
    measure(state, [part](World& w, std::int32_t n) {
        HostObject p = w.top();
        auto v = w.nodes(n);
        for (HostObject o : v) w.appendChild(p, o);
        w.drop(v);
        w.setExpanded(p, 1, 1);
        HostObject last = nullptr;
        for (int i = 0; i < 50; ++i) last = w.top();
        HostObject child = w.host.newInstance("TreeViewNode");
        w.appendChild(last, child);
        w.host.unlock(child);
        w.setExpanded(last, 1, 1);
        auto move = routineOf<HostBool (*)(HostControl, HostObject, HostObject, std::int32_t)>(
            w.host, "TreeView",
            "MoveNode(node As TreeViewNode, target As TreeViewNode, position As Integer) As Boolean");
        return std::function<void()>([&w, p, last, part, move] {
            if (!move(w.tree, p, last, part == 0 ? 2 : 1)) std::exit(1);
        });
    });
}

double least(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

void timed(benchmark::internal::Benchmark* b) {
    b->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", least)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void sizes(benchmark::internal::Benchmark* b) {
    vell::bench::sizesBothWays(b, {10000, 100000});
    timed(b);
}

// The host's cost per object must not grow with the number of objects alive.
void hostSizes(benchmark::internal::Benchmark* b) {
    vell::bench::sizesBothWays(b, {10000, 100000, 1000000});
    timed(b);
}

void showcaseSizes(benchmark::internal::Benchmark* b) {
    vell::bench::sizesBothWays(b, {100000, 1000000});
    timed(b);
}

BENCHMARK(hostLockUnlock)->Apply(hostSizes);
BENCHMARK(objectArrayAppend)->Apply(sizes);
BENCHMARK(appendTopLevel)->Apply(sizes);
BENCHMARK_CAPTURE(childrenUnderCollapsed, append, false, 0)->Apply(sizes);
BENCHMARK_CAPTURE(childrenUnderCollapsed, expand, false, 1)->Apply(sizes);
BENCHMARK_CAPTURE(childrenUnderCollapsed, collapse, false, 2)->Apply(sizes);
BENCHMARK_CAPTURE(childrenUnderCollapsed, appendAboveRows, true, 0)->Apply(sizes);
BENCHMARK_CAPTURE(childrenUnderCollapsed, expandAboveRows, true, 1)->Apply(sizes);
BENCHMARK_CAPTURE(childrenUnderCollapsed, collapseAboveRows, true, 2)->Apply(sizes);
BENCHMARK_CAPTURE(childrenUnderExpanded, plain, false, false)->Apply(sizes);
BENCHMARK_CAPTURE(childrenUnderExpanded, checked, true, false)->Apply(sizes);
BENCHMARK_CAPTURE(childrenUnderExpanded, checkedAutoTriState, true, true)->Apply(sizes);
BENCHMARK(checkSubtree)->Apply(sizes);
BENCHMARK_CAPTURE(multipleSelection, selectAll, 0)->Apply(sizes);
BENCHMARK_CAPTURE(multipleSelection, collapseSelected, 1)->Apply(sizes);
BENCHMARK_CAPTURE(multipleSelection, collapseSelectedHandled, 1, true)->Apply(sizes);
BENCHMARK_CAPTURE(multipleSelection, removeAll, 2)->Apply(sizes);
BENCHMARK_CAPTURE(multipleSelection, plainClickClears, 3)->Apply(sizes);
BENCHMARK(shiftClick)->Apply(sizes);
BENCHMARK_CAPTURE(moveSubtree, after, 0)->Apply(sizes);
BENCHMARK_CAPTURE(moveSubtree, into, 1)->Apply(sizes);
BENCHMARK_CAPTURE(showcaseTree, build, 0)->Apply(showcaseSizes);
BENCHMARK_CAPTURE(showcaseTree, release, 1)->Apply(showcaseSizes);

} // namespace

BENCHMARK_MAIN();
