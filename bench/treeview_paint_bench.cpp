// The tree view's paint and scroll through the host, against the number of
// rows: a 400 x 300 control with 100 and with 1,000,000 rows, scrolled to
// the middle, painted whole (also with check boxes, every third checked and
// every fifth mixed) and scrolled by one wheel step; beside it the
// row fills, texts and copies of one paint made straight through GDI on the
// same device contexts; and 1,000 appends to a painted, shown control, each
// of which repaints it. The tree view's measures run with the host runtime's
// checks on and off (checks.h).
#include "checks.h"
#include "host/host.h"
#include "treeview/core/data.h"

#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using vell::HostObject;
using vell::HostString;
using vell::hostrt::Host;
using vell::hostrt::Rect;
using vell::tree::TreeViewData;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// One host with the four plug-ins, a window and a shown tree view of `rows`
// top-level rows, painted and scrolled to the middle.
struct World {
    Host host;
    int rows;
    Host::Checks checks;
    HostObject window = nullptr;
    HostObject tree = nullptr;

    World(int n, Host::Checks c) : host(c), rows(n), checks(c) {
        for (const char* p :
             {"VellInterfaces", "VellObjectArray", "VellObjectCollection", "VellTreeView"}) {
            if (!host.load(p)) {
                std::fprintf(stderr, "%s did not load\n", p);
                std::exit(1);
            }
        }
        window = host.newWindow(kWidth + 20, kHeight + 20);
        tree = host.placeControl(window, "TreeView", Rect{10, 10, kWidth, kHeight});
        host.openControl(tree);
        // Texts of one length at every size, so that only the count differs.
        for (int i = 0; i < n; ++i) append(numbered(i));
        host.paintControl(tree);
        host.set(tree, "VerticalScrollbarValue",
                 host.get<std::int32_t>(tree, "VerticalScrollbarMax") / 2);
        host.paintControl(tree);
    }
    ~World() { host.unlock(window); }

    static std::string numbered(int i) {
        char text[16];
        std::snprintf(text, sizeof text, "Node %07d", i);
        return text;
    }
    HostObject node(const std::string& text) {
        HostString s = host.newString(text);
        HostObject n = host.construct("TreeViewNode", "TreeViewNode(text as String)", s);
        host.unlock(s);
        return n;
    }
    void append(const std::string& text) {
        HostObject n = node(text);
        host.call(tree, "AppendNode(node as TreeViewNode)", n);
        host.unlock(n);
    }
    TreeViewData& view() { return *host.data<TreeViewData>(tree); }
};

// One host is current at a time: a world of other rows or checks replaces it
// (the last one ends in main).
std::unique_ptr<World> current;

World& world(int rows, Host::Checks checks = Host::Checks::On) {
    if (!current || current->rows != rows || current->checks != checks) {
        current.reset();
        current = std::make_unique<World>(rows, checks);
    }
    return *current;
}

World& world(const benchmark::State& state) {
    return world(static_cast<int>(state.range(0)), vell::bench::checksOf(state, 1));
}

void rowsBothWays(benchmark::internal::Benchmark* b) {
    vell::bench::sizesBothWays(b, {100, 1000000}, "rows");
    b->Unit(benchmark::kMicrosecond);
}

void TreeViewPaint(benchmark::State& state) {
    World& w = world(state);
    for (auto _ : state) w.host.paintControl(w.tree);
    state.counters["first row"] = w.view().firstVisibleRow;
}
BENCHMARK(TreeViewPaint)->Apply(rowsBothWays);

// Check boxes: the same paint with a box on every row, in every state.
void TreeViewPaintCheckBoxes(benchmark::State& state) {
    World& w = world(static_cast<int>(state.range(0)));
    HostObject rows = w.host.call<HostObject>(w.tree, "NodesOnScreen() as ObjectArray");
    const std::int32_t shown = w.host.call<std::int32_t>(rows, "Count() as Integer");
    for (std::int32_t i = 0; i < shown; ++i) {
        HostObject n = w.host.call<HostObject>(rows, "GetAt(n as Integer) as Object", i);
        w.host.set(n, "CheckState", std::int32_t{i % 5 == 0 ? 2 : i % 3 == 0 ? 1 : 0});
        w.host.unlock(n);
    }
    w.host.unlock(rows);
    w.host.set(w.tree, "HasCheckBoxes", true);
    w.host.paintControl(w.tree);
    for (auto _ : state) w.host.paintControl(w.tree);
    w.host.set(w.tree, "HasCheckBoxes", false);
}
BENCHMARK(TreeViewPaintCheckBoxes)
    ->ArgName("rows")
    ->Arg(100)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

void TreeViewWheelStep(benchmark::State& state) {
    World& w = world(state);
    int turn = 0;
    for (auto _ : state) w.host.mouseWheel(w.tree, 0, 0, (turn++ & 1) ? -120 : 120);
}
BENCHMARK(TreeViewWheelStep)->Apply(rowsBothWays);

// What a paint of the 100-row control does to pixels, made straight: the
// frame, each row's fill, text and copy from the row buffer into the window,
// on the device contexts the control draws on.
void StraightGdiPaint(benchmark::State& state) {
    World& w = world(100);
    HostObject g = w.host.controlGraphics(w.tree);
    HDC windowDc = static_cast<HDC>(w.host.graphicsDC(g));
    HDC rowDc = static_cast<HDC>(w.host.graphicsDC(w.view().rowGraphics));
#if defined(_WIN32)
    const char* face = "Tahoma";
#else
    const char* face = "DejaVu Sans";
#endif
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, face);
    HGDIOBJ previous = SelectObject(rowDc, font);
    SetBkMode(rowDc, TRANSPARENT);
    SetTextAlign(rowDc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    const int rowsWidth = w.view().rowsWidth, rowsHeight = w.view().rowsHeight;
    const std::string text = World::numbered(50);
    for (auto _ : state) {
        RECT frame{10, 10, 10 + kWidth, 10 + kHeight};
        DrawEdge(windowDc, &frame, 9, 15);
        for (int y = 0; y < rowsHeight; y += 18) {
            RECT all{0, 0, rowsWidth, 18};
            HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
            FillRect(rowDc, &all, brush);
            DeleteObject(brush);
            SetTextColor(rowDc, RGB(0, 0, 0));
            TextOutA(rowDc, 33, 14, text.data(), static_cast<int>(text.size()));
            const int h = y + 18 > rowsHeight ? rowsHeight - y : 18;
            BitBlt(windowDc, 12, 12 + y, rowsWidth, h, rowDc, 0, 0, SRCCOPY);
        }
    }
    SelectObject(rowDc, previous);
    DeleteObject(font);
    w.host.unlock(g);
}
BENCHMARK(StraightGdiPaint)->Unit(benchmark::kMicrosecond);

// 1,000 appends to a painted, shown control whose drawing is not locked:
// each one lays the control out again and repaints it (the paints are
// counted where the host counts its entries' calls, with its checks on).
void TreeViewThousandAppends(benchmark::State& state) {
    World& w = world(0, vell::bench::checksOf(state, 0));
    std::vector<HostObject> nodes;
    int paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.host.call(w.tree, "RemoveAllNodes()");
        w.host.paintControl(w.tree);
        for (int i = 0; i < 1000; ++i) nodes.push_back(w.node(World::numbered(i)));
        const int before = w.host.timesCalled("REALGetControlGraphics");
        state.ResumeTiming();
        for (HostObject n : nodes) w.host.call(w.tree, "AppendNode(node as TreeViewNode)", n);
        state.PauseTiming();
        paints += w.host.timesCalled("REALGetControlGraphics") - before;
        for (HostObject n : nodes) w.host.unlock(n);
        nodes.clear();
        state.ResumeTiming();
    }
    if (w.host.checking())
        state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(TreeViewThousandAppends)
    ->ArgName("checks")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const int status = vell::bench::runRegistered(argc, argv);
    current.reset();
    return status;
}
