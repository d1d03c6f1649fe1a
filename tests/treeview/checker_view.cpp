// What the control keeps beside the tree: the counts it caches of each node
// (read from its test build) and its view (rows area, scroll bar, first row).
#include "checker_parts.h"

#include <windows.h>

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

#include <algorithm>

namespace vell::test::checker {
namespace {

using CacheReader = int (*)(HostObject node, std::int32_t* out);
using RecordReader = int (*)(HostControl control, std::int32_t* out);
using RenameReader = int (*)(HostControl control, HostObject* out);

} // namespace

// Any address inside the control's module identifies that module, and the class's controlDef
// serves as that address. A null result also covers an unregistered class and a name that is not
// exported. Callers take null as "nothing to read" and skip their check without reporting
// anything.
void* probeFunction(Host& host, const char* name) {
    const hostrt::ClassInfo* cls = host.findClass("TreeView");
    if (!cls || !cls->controlDef) return nullptr;
    const void* inModule = cls->controlDef;
#if defined(_WIN32)
    HMODULE m = nullptr;
    // FROM_ADDRESS makes the second argument an address within the module instead of a file name.
    // UNCHANGED_REFCOUNT takes no reference, so no FreeLibrary is owed.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(inModule), &m))
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(m, name));
#else
    // The host loads a copy of the file it removes at once: the module is
    // found by the name it was loaded under.
    Dl_info info{};
    if (!dladdr(inModule, &info) || !info.dli_fname) return nullptr;
    // RTLD_NOLOAD yields a handle only for a module already loaded, never a second copy. The
    // handle still counts as a reference, which the dlclose below gives back; the function found
    // stays valid as long as the host keeps the module loaded.
    void* m = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (!m) return nullptr;
    void* f = dlsym(m, name);
    dlclose(m);
    return f;
#endif
}

namespace {

// The fields stand in the order in which the cache reader fills its four integers, because
// checkCache builds this struct from them by position.
struct Cached {
    std::int32_t rows = 0, hint = -1, withheld = 0, collapsing = 0;
};

// The scroll bar window inside the control's bounds, in its window.
HWND barOf(Host& host, HostControl c) {
    if (!host.data<TreeViewData>(c)->scrollBar) return nullptr;
    auto parent = static_cast<HWND>(host.windowHandle(host.controlWindow(c)));
    const hostrt::Rect b = host.controlBounds(c);
    // The window may hold scroll bars of other controls, so each sibling is tried until one lies
    // wholly within this control's bounds. GetWindowRect answers in screen coordinates, hence the
    // conversion before comparing.
    for (HWND h = FindWindowExA(parent, nullptr, "SCROLLBAR", nullptr); h;
         h = FindWindowExA(parent, h, "SCROLLBAR", nullptr)) {
        RECT r{0, 0, 0, 0};
        GetWindowRect(h, &r);
        POINT a{r.left, r.top}, z{r.right, r.bottom};
        ScreenToClient(parent, &a);
        ScreenToClient(parent, &z);
        if (a.x >= b.left && a.y >= b.top && z.x <= b.left + b.width && z.y <= b.top + b.height)
            return h;
    }
    return nullptr;
}

} // namespace

// Each node is compared only with the cached values of its direct children. As every node gets its
// turn, a wrong count deep in the tree shows up at its own parent, with no recursion needed here.
void checkCache(Check& k) {
    const auto read = reinterpret_cast<CacheReader>(probeFunction(k.host, "VellTreeViewNodeCache"));
    if (!read) return;
    auto cached = [&](HostObject n, Cached& c) {
        std::int32_t out[4];
        if (!read(n, out)) return false;
        c = Cached{out[0], out[1], out[2], out[3]};
        return true;
    };
    // A copy, so that the root can join the walk without entering k.all; its count covers the
    // top-level nodes.
    std::vector<HostObject> nodes = k.all;
    nodes.push_back(k.view().rootNode);
    for (HostObject n : nodes) {
        Cached c;
        if (!cached(n, c)) {
            k.fail("a node of the tree is unknown to the control");
            continue;
        }
        if (c.hint < -1) k.fail("a row hint below -1");
        if (k.options.moving.empty() && (c.collapsing || c.withheld))
            k.fail("a node withholds rows while none collapses");
        std::int32_t want = 0;
        for (HostObject child : k.children[n]) {
            Cached cc;
            if (!child || !cached(child, cc)) continue;
            want += 1;
            // A child always adds its own row, and its subtree's rows only while expanded, less
            // those withheld during a collapse. With a1 (expanded, 2 rows) and a2 as children, the
            // sum is 1 + 2 + 1 = 4; if a1 is collapsing and withholds 1, it is 3.
            if (k.node(child).isExpanded) want += cc.rows - (cc.collapsing ? cc.withheld : 0);
        }
        if (c.rows != want)
            k.fail("a node's cached subtree rows are " + std::to_string(c.rows) +
                   ", its children's rows " + std::to_string(want));
    }
}

RenameHolds renameHolds(Check& k) {
    const auto read =
        reinterpret_cast<RenameReader>(probeFunction(k.host, "VellTreeViewRenameHolds"));
    HostObject out[2] = {nullptr, nullptr};
    // Without an answer both holds stay null, so of() gives 0 for any real node.
    if (!read || !read(k.tree, out)) return {};
    return {out[0], out[1]};
}

// Check boxes: each node's counts of checked and of mixed children are its
// children's states.
void checkCheckCounts(Check& k) {
    using CountReader = int (*)(HostObject, std::int32_t*);
    const auto read =
        reinterpret_cast<CountReader>(probeFunction(k.host, "VellTreeViewCheckCounts"));
    if (!read) return;
    std::vector<HostObject> nodes = k.all;
    nodes.push_back(k.view().rootNode);
    for (HostObject n : nodes) {
        // The reader gives the node's own state, then its count of checked children, then of mixed
        // ones. Children in states 1, 2 and 0 must give counts of 1 and 1.
        std::int32_t own[3];
        if (!read(n, own)) continue;
        if (own[0] < 0 || own[0] > 2) k.fail("a check state outside 0 to 2");
        std::int32_t checked = 0, mixed = 0;
        for (HostObject child : k.children[n]) {
            std::int32_t c[3];
            if (!child || !read(child, c)) continue;
            checked += c[0] == 1;
            mixed += c[0] == 2;
        }
        if (own[1] != checked || own[2] != mixed)
            k.fail("a node counts " + std::to_string(own[1]) + " checked and " +
                   std::to_string(own[2]) + " mixed children, they are " + std::to_string(checked) +
                   " and " + std::to_string(mixed));
    }
}

void checkRecord(Check& k) {
    const auto read =
        reinterpret_cast<RecordReader>(probeFunction(k.host, "VellTreeViewControlRecord"));
    if (!read) return;
    std::int32_t out[4];
    if (!read(k.tree, out)) {
        k.fail("the control has no record of its own");
        return;
    }
    if (!out[0]) k.fail("the control's own record names another control");
    const hostrt::ClassInfo* cls = k.host.classOf(k.tree);
    const std::int32_t further = cls->controlDef->eventCount - tree::kEventCount;
    if (out[1] != further)
        k.fail("the control's record has " + std::to_string(out[1]) + " further event slots, " +
               std::to_string(further) + " further events are registered");
    // Edge 0 counts as a dragged edge, so only a negative value means none, while a prefix is
    // absent at 0.
    if (!k.view().isOpen && (out[2] > 0 || out[3] >= 0))
        k.fail("a closed control still has a typed prefix or a dragged edge");
}

void checkView(Check& k, std::int32_t rowCount) {
    const TreeViewData& d = k.view();
    // A layout to come, or rows part-way moved, owe the view nothing yet.
    if (!d.isOpen || d.layoutDirty || !k.options.moving.empty()) return;
    // Nor a layout that stopped short of the scroll range at the bounds the
    // control has (no room for rows).
    const hostrt::Rect b = k.host.controlBounds(k.tree);
    // The frame takes 4 pixels and a header 18: a control 150 high must have a rows area of 146,
    // or 128 with the header. Any other height means the layout was not made for these bounds.
    if (b.width <= 0 || d.rowsHeight <= 0 || d.rowsHeight != b.height - 4 - (d.hasHeader ? 18 : 0))
        return;
    const std::int32_t total = rowCount * 18;
    const bool overflow = total > d.rowsHeight;
    // Rows are 18 pixels high. In an area of 146, 10 rows give 180 - 146 = 34, while 8 rows (144)
    // fit and give 1, the least maximum.
    const std::int32_t most = overflow ? total - d.rowsHeight : 1;
    const std::string counts = " (" + std::to_string(rowCount) + " rows, rows area " +
                               std::to_string(d.rowsHeight) + " high)";
    if (d.scrollBar) {
        HWND bar = barOf(k.host, k.tree);
        if (!bar) {
            k.fail("the control's scroll bar has no window in its bounds");
            return;
        }
        int lo = 0, hi = 0;
        GetScrollRange(bar, SB_CTL, &lo, &hi);
        if (lo != 1 || hi != most)
            k.fail("the bar's range is " + std::to_string(lo) + " to " + std::to_string(hi) +
                   ", not 1 to " + std::to_string(most) + counts);
        // The bar's own style bit is read because IsWindowVisible would also depend on its parents
        // being visible.
        const bool shown = (GetWindowLongA(bar, GWL_STYLE) & WS_VISIBLE) != 0;
        if (shown != overflow)
            k.fail(std::string("the bar is ") + (shown ? "shown" : "hidden") + counts);
        // Overflow by a single pixel leaves the range at 1 to 1, so the bar is then expected to be
        // shown but disabled.
        if ((IsWindowEnabled(bar) != FALSE) != (most > 1))
            k.fail("the bar is enabled exactly when its range is more than one position");
        if (d.scrollValue < 0 || d.scrollValue > most)
            k.fail("ScrollValue " + std::to_string(d.scrollValue) + " lies outside 0 to " +
                   std::to_string(most) + counts);
        const int pos = GetScrollPos(bar, SB_CTL);
        // The bar's range starts at 1 while ScrollValue may be 0, so values 0 and 1 both stand at
        // position 1.
        if (pos != std::max(d.scrollValue, 1))
            k.fail("the bar stands at " + std::to_string(pos) + ", ScrollValue is " +
                   std::to_string(d.scrollValue));
    } else if (d.scrollMaxWithoutBar != most) {
        k.fail("the scroll maximum is " + std::to_string(d.scrollMaxWithoutBar) + ", not " +
               std::to_string(most) + counts);
    }
    // At a width of 200 and a bar width of 16, the rows get 196, or 178 with overflow. The width
    // depends on overflow even when there is no bar object, and never falls below 0.
    const std::int32_t width = std::max(0, b.width - 4 - (overflow ? d.scrollBarWidth + 2 : 0));
    if (d.rowsWidth != width)
        k.fail("the rows area is " + std::to_string(d.rowsWidth) + " wide, not " +
               std::to_string(width) + counts);
    // The offset is zero or negative: ScrollValue 40 gives first row 2 at 36 - 40 = -4.
    if (k.options.justPainted && d.rowsWidth > 0 &&
        (d.firstVisibleRow != d.scrollValue / 18 ||
         d.firstRowOffset != d.firstVisibleRow * 18 - d.scrollValue))
        k.fail("after a paint the first row is " + std::to_string(d.firstVisibleRow) + " at " +
               std::to_string(d.firstRowOffset) + ", ScrollValue " + std::to_string(d.scrollValue));
}

} // namespace vell::test::checker

namespace vell::test {

void* scrollBarWindow(hostrt::Host& host, HostControl tree) {
    return checker::barOf(host, tree);
}

} // namespace vell::test
