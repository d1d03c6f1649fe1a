// Per window, a record in the plug-in's own memory of the tree views that
// draw in it and the procedure the window had before them. The window's user
// data is left to its owner.
#include "treeview/binding/windowproc.h"

#include "treeview/core/data.h"
#include "treeview/core/growbuffer.h"
#include "treeview/core/processwide.h"
#include "treeview/display/scroll.h"
#include "treeview/input/header.h"
#include "treeview/input/nodedrag.h"
#include "treeview/view/scrollbarwindow.h"

#include "hostbinding/alloc.h"

#include <cstddef>
#include <new>

namespace vell::tree {
namespace {

struct WindowRecord {
    HWND window;
    LONG original; // the window's procedure as the bound GetWindowLong answered it
    bool wide;     // the form of the window-long functions in use
    GrowBuffer<HostControl> controls;
    WindowRecord* next;

    // Its block comes from the plug-in's heap, as every block does.
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
        return heap::allocate(size);
    }
    static void operator delete(void* block) noexcept { heap::release(block); }
    static void operator delete(void* block, const std::nothrow_t&) noexcept {
        heap::release(block);
    }
};

WindowRecord* records = nullptr;

WindowRecord* findRecord(HWND window) {
    for (WindowRecord* r = records; r; r = r->next)
        if (r->window == window) return r;
    return nullptr;
}

void freeRecord(WindowRecord* r) {
    for (WindowRecord** at = &records; *at; at = &(*at)->next) {
        if (*at == r) {
            *at = r->next;
            break;
        }
    }
    delete r;
}

LRESULT CALLBACK replacementProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);

LONG replacementValue() {
    return static_cast<LONG>(reinterpret_cast<LONG_PTR>(&replacementProc));
}

// The original procedure may answer for the window in the other character
// set; only CallWindowProc of the form that read it knows what it stands for.
LRESULT passOn(LONG original, bool wide, HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    auto proc = reinterpret_cast<WNDPROC>(static_cast<LONG_PTR>(original));
    return wide ? CallWindowProcW(proc, window, msg, wp, lp)
                : CallWindowProcA(proc, window, msg, wp, lp);
}

HostControl controlWithBar(WindowRecord& r, HWND bar) {
    for (std::int32_t i = 0; i < r.controls.size(); ++i) {
        const ScrollBarWindow* own = view(r.controls[i]).scrollBar;
        if (own && own->handle() == bar) return r.controls[i];
    }
    return nullptr;
}

// The window is ending, and its children with it: the controls keep their
// bars' objects without windows and forget the window.
void windowEnding(WindowRecord* r) {
    for (std::int32_t i = 0; i < r->controls.size(); ++i) {
        TreeViewData& d = view(r->controls[i]);
        if (d.scrollBar) d.scrollBar->forgetWindow();
        d.subclassedWindow = nullptr;
        d.previousWindowProc = nullptr;
    }
    freeRecord(r);
}

// The pointer over the window's own client area (not a child window) on a
// column edge of one of its tree views, or one of them dragging an edge:
// the west-east sizing cursor; one of them dragging nodes: its cursor. The
// window's own procedure is then not asked.
bool sizingCursorPut(WindowRecord& r, HWND window, WPARAM over, LPARAM hit) {
    if (reinterpret_cast<HWND>(over) != window || LOWORD(hit) != HTCLIENT) return false;
    POINT at{0, 0};
    if (!GetCursorPos(&at) || !ScreenToClient(window, &at)) return false;
    // A node drag's cursor, wherever the pointer is.
    for (std::int32_t i = 0; i < r.controls.size(); ++i) {
        if (const char* cursor = nodeDragCursor(r.controls[i])) {
            SetCursor(LoadCursorA(nullptr, cursor));
            return true;
        }
    }
    for (std::int32_t i = 0; i < r.controls.size(); ++i) {
        if (wantsSizingCursor(r.controls[i], at.x, at.y)) {
            SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
            return true;
        }
    }
    return false;
}

LRESULT CALLBACK replacementProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    WindowRecord* r = findRecord(window);
    if (!r)
        return process().wideWindowLong ? DefWindowProcW(window, msg, wp, lp)
                                        : DefWindowProcA(window, msg, wp, lp);
    if (msg == WM_VSCROLL && lp) {
        if (HostControl c = controlWithBar(*r, reinterpret_cast<HWND>(lp)))
            return barScrolled(c, LOWORD(wp));
    }
    if (msg == WM_SETCURSOR && sizingCursorPut(*r, window, wp, lp)) return TRUE;
    // Nothing of the record is read once the message has gone on: the
    // procedure it goes to may close the last tree view of the window.
    const LONG original = r->original;
    const bool wide = r->wide;
    if (msg == WM_NCDESTROY) windowEnding(r);
    return passOn(original, wide, window, msg, wp, lp);
}

WindowRecord* newRecord(HWND window) {
    const Process& p = process();
    if (!p.getWindowLong || !p.setWindowLong) return nullptr;
    const LONG original = p.getWindowLong(window, GWL_WNDPROC);
    if (!original) return nullptr;
    auto* r = new (std::nothrow) WindowRecord{window, original, p.wideWindowLong, {}, records};
    if (!r) return nullptr;
    p.setWindowLong(window, GWL_WNDPROC, replacementValue());
    records = r;
    return r;
}

// Gives the window its procedure back when the record holds no control and
// the replacement is still the window's procedure.
void restoreIfIdle(WindowRecord* r) {
    const Process& p = process();
    if (!r->controls.empty()) return;
    // A window that ended without our seeing it (its procedure had been
    // taken from us) leaves nothing to restore.
    if (!IsWindow(r->window)) {
        freeRecord(r);
        return;
    }
    if (!p.getWindowLong || !p.setWindowLong) return;
    if (p.getWindowLong(r->window, GWL_WNDPROC) != replacementValue()) return;
    p.setWindowLong(r->window, GWL_WNDPROC, r->original);
    freeRecord(r);
}

} // namespace

bool subclassWindow(HostControl c, HWND window) {
    WindowRecord* r = findRecord(window);
    if (!r) r = newRecord(window);
    if (!r) return false;
    if (!r->controls.push(c)) {
        restoreIfIdle(r);
        return false;
    }
    TreeViewData& d = view(c);
    d.subclassedWindow = window;
    d.previousWindowProc = reinterpret_cast<void*>(static_cast<LONG_PTR>(r->original));
    return true;
}

void unsubclassWindow(HostControl c) {
    TreeViewData& d = view(c);
    WindowRecord* r = findRecord(static_cast<HWND>(d.subclassedWindow));
    d.subclassedWindow = nullptr;
    d.previousWindowProc = nullptr;
    if (!r) return;
    for (std::int32_t i = 0; i < r->controls.size(); ++i) {
        if (r->controls[i] == c) {
            r->controls.removeSwap(i);
            break;
        }
    }
    restoreIfIdle(r);
}

} // namespace vell::tree
