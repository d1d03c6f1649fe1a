// Windows only, under Wine: a paint of the tree view through the host beside
// a paint of the system's common tree view control, both 400 x 300 in a
// window of their own with the same items, in one run. Plain timing: Google
// Benchmark is not built for Windows here. With --fast-host the host runtime
// runs without its checks, as a real host runs plug-ins.
#include "host/host.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using vell::HostObject;
using vell::HostString;
using vell::hostrt::Host;
using vell::hostrt::Rect;

Host::Checks checks = Host::Checks::On;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

std::string numbered(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "Node %07d", i);
    return text;
}

double now() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

// Milliseconds a paint takes, over enough paints to take a second.
template <class Paint>
double perPaint(Paint paint) {
    paint();
    int n = 0;
    const double start = now();
    double end = start;
    while (end - start < 1.0) {
        for (int i = 0; i < 10; ++i) paint();
        n += 10;
        end = now();
    }
    return (end - start) * 1000.0 / n;
}

double ours(int items) {
    Host host(checks);
    for (const char* p :
         {"VellInterfaces", "VellObjectArray", "VellObjectCollection", "VellTreeView"})
        if (!host.load(p)) std::exit(1);
    HostObject window = host.newWindow(kWidth + 20, kHeight + 20);
    HostObject tree = host.placeControl(window, "TreeView", Rect{10, 10, kWidth, kHeight});
    host.openControl(tree);
    host.set(tree, "LockDrawing", true);
    for (int i = 0; i < items; ++i) {
        HostString s = host.newString(numbered(i));
        HostObject n = host.construct("TreeViewNode", "TreeViewNode(text as String)", s);
        host.call(tree, "AppendNode(node as TreeViewNode)", n);
        host.unlock(n);
        host.unlock(s);
    }
    host.set(tree, "LockDrawing", false);
    host.paintControl(tree);
    const double ms = perPaint([&] { host.paintControl(tree); });
    host.unlock(window);
    return ms;
}

// The common tree view in a window of its own; the window is the caller's.
HWND commonTreeView(HWND& parent) {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&init);
    static const ATOM parentClass = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "VellCompareParent";
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        return RegisterClassA(&wc);
    }();
    (void)parentClass;
    parent = CreateWindowExA(0, "VellCompareParent", "", WS_POPUP | WS_VISIBLE, 600, 0, kWidth + 20,
                             kHeight + 20, nullptr, nullptr, nullptr, nullptr);
    return CreateWindowExA(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "",
                           WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT |
                               TVS_SHOWSELALWAYS,
                           10, 10, kWidth, kHeight, parent, nullptr, nullptr, nullptr);
}

void insertItem(HWND tv, int i) {
    std::string text = numbered(i);
    TVINSERTSTRUCTA ins{};
    ins.hParent = TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT;
    ins.item.pszText = text.data();
    SendMessageA(tv, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins));
}

double common(int items) {
    HWND parent = nullptr;
    HWND tv = commonTreeView(parent);
    SendMessageA(tv, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < items; ++i) insertItem(tv, i);
    SendMessageA(tv, WM_SETREDRAW, TRUE, 0);
    // Scrolled to the middle, as ours is.
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(tv, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (int i = 0; i < items / 2 && item; ++i)
        item = reinterpret_cast<HTREEITEM>(
            SendMessageA(tv, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    if (item) SendMessageA(tv, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(item));
    const double ms = perPaint([&] {
        InvalidateRect(tv, nullptr, TRUE);
        UpdateWindow(tv);
    });
    DestroyWindow(parent);
    return ms;
}

// Seconds for 1,000 appends to a painted, shown tree view whose drawing is
// not locked: each append repaints it.
double thousandAppends() {
    Host host(checks);
    for (const char* p :
         {"VellInterfaces", "VellObjectArray", "VellObjectCollection", "VellTreeView"})
        if (!host.load(p)) std::exit(1);
    HostObject window = host.newWindow(kWidth + 20, kHeight + 20);
    HostObject tree = host.placeControl(window, "TreeView", Rect{10, 10, kWidth, kHeight});
    host.openControl(tree);
    host.paintControl(tree);
    const double start = now();
    for (int i = 0; i < 1000; ++i) {
        HostString s = host.newString(numbered(i));
        HostObject n = host.construct("TreeViewNode", "TreeViewNode(text as String)", s);
        host.call(tree, "AppendNode(node as TreeViewNode)", n);
        host.unlock(n);
        host.unlock(s);
    }
    const double seconds = now() - start;
    host.unlock(window);
    return seconds;
}

// The same for the common tree view, with redrawing on: each insert is
// painted before the next.
double thousandInserts() {
    HWND parent = nullptr;
    HWND tv = commonTreeView(parent);
    UpdateWindow(tv);
    const double start = now();
    for (int i = 0; i < 1000; ++i) {
        insertItem(tv, i);
        UpdateWindow(tv);
    }
    const double seconds = now() - start;
    DestroyWindow(parent);
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--fast-host") checks = Host::Checks::Off;
    std::printf("%-36s %10s\n", "paint of a 400 x 300 tree view", "ms");
    for (int items : {100, 100000}) {
        const double a = ours(items), b = common(items);
        std::printf("%-8d items: ours %8.3f   common tree view %8.3f   ours / common %.2f\n", items,
                    a, b, a / b);
    }
    std::printf("1000 appends, each painted: ours %.3f s   common tree view %.3f s\n",
                thousandAppends(), thousandInserts());
    return 0;
}
