// User32: windows made and destroyed. Their classes are in windowclass.cpp,
// their longs in windowlong.cpp, their messages in message.cpp, showing and
// placing them in windowpos.cpp, the tree and its coordinates in
// windowtree.cpp, the focus in focus.cpp.
#include "window.h"
#include "paint.h"

#include <algorithm>
#include <cstdlib>

namespace vellwin32 {

namespace {

// Takes the window out of its parent's child list. Does nothing when the parent cannot be found.
void unlink(WindowObj& w) {
    std::shared_ptr<WindowObj> p = findWindow(w.parent);
    if (!p) return;
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), w.handle), c.end());
}

// Lists the window before its descendants, each parent ahead of its children. DestroyWindow reads
// the list forwards and backwards, and its shared pointers keep the objects alive while handlers
// run.
void collect(std::uintptr_t h, std::vector<std::shared_ptr<WindowObj>>& out) {
    std::shared_ptr<WindowObj> w = findWindow(h);
    if (!w) return;
    out.push_back(w);
    std::vector<std::uintptr_t> kids = w->children;
    for (std::uintptr_t k : kids) collect(k, out);
}

} // namespace

WindowObj::~WindowObj() {
    // The buffer must come from the malloc family to match this free; null is fine.
    std::free(pixels);
}

} // namespace vellwin32

using namespace vellwin32;

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    std::shared_ptr<WndClass> cls = className ? findClass(className) : nullptr;
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    std::shared_ptr<WindowObj> p = parent ? findWindow(parent) : nullptr;
    if (parent && !p) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if ((style & WS_CHILD) && !p) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    // A default x overrides y as well, and a default width overrides the height.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
        width = 640;
        height = 480;
    }
    auto w = std::make_shared<WindowObj>();
    w->cls = cls;
    // The window stays hidden while it is being created; ShowWindow at the end makes it visible.
    // The CREATESTRUCT still carries the style as requested.
    w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    w->exStyle = exStyle;
    w->x = coord(x);
    w->y = coord(y);
    w->width = std::max(0, coord(width));
    w->height = std::max(0, coord(height));
    w->proc = cls->proc;
    w->instance = instance;
    w->text = title ? title : "";
    w->extra.assign(static_cast<std::size_t>(cls->wndExtra), 0);
    // For a child the menu argument is its identifier. For other windows the parent argument names
    // the owner, with which the window is destroyed.
    if (style & WS_CHILD) {
        w->parent = p->handle;
        w->id = reinterpret_cast<LONG_PTR>(menu);
    } else if (p) {
        w->owner = p->handle;
    }
    // Registered before the first message, because the procedure receives the handle and alive()
    // looks it up in the table.
    const std::uintptr_t h = addObject(w);
    ++cls->windows;
    // Children are kept front to back, so a new one goes on top of its siblings.
    if (p && (style & WS_CHILD)) p->children.insert(p->children.begin(), h);
    HWND hwnd = reinterpret_cast<HWND>(h);

    CREATESTRUCTA cs{
        param, instance,  menu,   parent, w->height, w->width, w->y, w->x, static_cast<LONG>(style),
        title, className, exStyle};
    // A zero answer to WM_NCCREATE, or -1 to WM_CREATE, refuses the window. A handler may also
    // destroy it, so alive() is checked again between the steps.
    if (!send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!alive(*w) || send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!alive(*w)) return nullptr;
    send(w, WM_SIZE, 0, MAKELPARAM(w->width, w->height));
    send(w, WM_MOVE, 0, MAKELPARAM(w->x, w->y));
    if (!alive(*w)) return nullptr;
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    return alive(*w) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Reached when a handler destroys a window already on its way out, which would otherwise
    // recurse.
    if (w->destroying) return TRUE;
    // Owned top-level windows go first.
    for (const std::shared_ptr<Object>& o : objectsOfKind(Kind::Window)) {
        auto& other = static_cast<WindowObj&>(*o);
        if (other.owner == w->handle && !other.destroying) DestroyWindow(hwndOf(other));
    }
    std::vector<std::shared_ptr<WindowObj>> tree;
    collect(w->handle, tree);
    // The whole tree is marked before the first message, so a handler that destroys a child
    // returns at once.
    for (auto& t : tree) t->destroying = true;
    dropFocusAndCapture(w->handle);
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    // WM_DESTROY from the window down, WM_NCDESTROY from the children up.
    for (auto& t : tree) send(t, WM_DESTROY, 0, 0);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) send(*it, WM_NCDESTROY, 0, 0);
    // Only the top of the tree is unlinked, as its descendants go with it.
    unlink(*w);
    for (auto& t : tree) {
        // The class count drops only if the object was still in the table, so it falls once for
        // each window created.
        if (removeObject(reinterpret_cast<void*>(t->handle)) && t->cls) --t->cls->windows;
    }
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
    return findWindow(hwnd) ? TRUE : FALSE;
}
