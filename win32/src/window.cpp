// User32: windows (their classes are in windowclass.cpp, their longs in
// windowlong.cpp, their messages in message.cpp, their places in
// windowpos.cpp, the focus in focus.cpp).
#include "window.h"
#include "paint.h"
#include "state.h"
#include "winproc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vellwin32 {

bool alive(const WindowObj& w) {
    return findObject(reinterpret_cast<void*>(w.handle)) != nullptr;
}

namespace {

void unlink(WindowObj& w) {
    std::shared_ptr<WindowObj> p = findWindow(w.parent);
    if (!p) return;
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), w.handle), c.end());
}

} // namespace

bool within(HWND h, std::uintptr_t root) {
    for (std::shared_ptr<WindowObj> w = findWindow(h); w; w = findWindow(w->parent))
        if (w->handle == root) return true;
    return false;
}

namespace {

void collect(std::uintptr_t h, std::vector<std::shared_ptr<WindowObj>>& out) {
    std::shared_ptr<WindowObj> w = findWindow(h);
    if (!w) return;
    out.push_back(w);
    std::vector<std::uintptr_t> kids = w->children;
    for (std::uintptr_t k : kids) collect(k, out);
}

} // namespace

WindowObj::~WindowObj() {
    std::free(pixels);
}

std::shared_ptr<WindowObj> findWindow(HWND hwnd) {
    return find<WindowObj>(hwnd);
}
std::shared_ptr<WindowObj> findWindow(std::uintptr_t hwnd) {
    return find<WindowObj>(reinterpret_cast<void*>(hwnd));
}

bool isScrollBar(const WindowObj& w) {
    return w.cls && w.cls->builtin && w.cls->name == "SCROLLBAR";
}

bool windowTarget(std::uintptr_t hwnd, Target& out) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) return false;
    RECT bounds{0, 0, w->width, w->height};
    long long ox = 0, oy = 0;
    std::shared_ptr<WindowObj> top = w;
    while (top->style & WS_CHILD) {
        ox += top->x;
        oy += top->y;
        std::shared_ptr<WindowObj> p = findWindow(top->parent);
        if (!p) return false;
        // The part of the window inside its parent's client area.
        bounds = intersection(RECT{coord(bounds.left + top->x), coord(bounds.top + top->y),
                                   coord(bounds.right + top->x), coord(bounds.bottom + top->y)},
                              RECT{0, 0, p->width, p->height});
        top = p;
    }
    fitPixels(*top);
    if (!top->pixels) return false;
    out.surface.row0 = top->pixels;
    out.surface.pitch = top->pixelsWidth;
    out.surface.width = top->pixelsWidth;
    out.surface.height = top->pixelsHeight;
    out.origin = POINT{coord(ox), coord(oy)};
    out.bounds = bounds;
    out.width = w->width;
    out.height = w->height;
    return true;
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
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
        width = 640;
        height = 480;
    }
    auto w = std::make_shared<WindowObj>();
    w->cls = cls;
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
    if (style & WS_CHILD) {
        w->parent = p->handle;
        w->id = reinterpret_cast<LONG_PTR>(menu);
    } else if (p) {
        w->owner = p->handle;
    }
    const std::uintptr_t h = addObject(w);
    ++cls->windows;
    if (p && (style & WS_CHILD)) p->children.insert(p->children.begin(), h);
    HWND hwnd = reinterpret_cast<HWND>(h);

    CREATESTRUCTA cs{
        param, instance,  menu,   parent, w->height, w->width, w->y, w->x, static_cast<LONG>(style),
        title, className, exStyle};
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
    if (w->destroying) return TRUE;
    // Owned top-level windows go first.
    for (const std::shared_ptr<Object>& o : objectsOfKind(Kind::Window)) {
        auto& other = static_cast<WindowObj&>(*o);
        if (other.owner == w->handle && !other.destroying) DestroyWindow(hwndOf(other));
    }
    std::vector<std::shared_ptr<WindowObj>> tree;
    collect(w->handle, tree);
    for (auto& t : tree) t->destroying = true;
    dropFocusAndCapture(w->handle);
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    // WM_DESTROY from the window down, WM_NCDESTROY from the children up.
    for (auto& t : tree) send(t, WM_DESTROY, 0, 0);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) send(*it, WM_NCDESTROY, 0, 0);
    unlink(*w);
    for (auto& t : tree) {
        if (removeObject(reinterpret_cast<void*>(t->handle)) && t->cls) --t->cls->windows;
    }
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
    return findWindow(hwnd) ? TRUE : FALSE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w || !point) return FALSE;
    long long x = point->x, y = point->y;
    for (; w; w = findWindow(w->parent)) {
        x += w->x;
        y += w->y;
        if (!(w->style & WS_CHILD)) break;
    }
    point->x = coord(x);
    point->y = coord(y);
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point) {
    POINT origin{0, 0};
    if (!point || !ClientToScreen(hwnd, &origin)) return FALSE;
    point->x = coord(static_cast<long long>(point->x) - origin.x);
    point->y = coord(static_cast<long long>(point->y) - origin.y);
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    POINT origin{0, 0};
    if (!w || !rect || !ClientToScreen(hwnd, &origin)) return FALSE;
    *rect = RECT{origin.x, origin.y, coord(static_cast<long long>(origin.x) + w->width),
                 coord(static_cast<long long>(origin.y) + w->height)};
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w || !rect) return FALSE;
    *rect = RECT{0, 0, w->width, w->height};
    return TRUE;
}

HWND WINAPI GetParent(HWND hwnd) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) return nullptr;
    if (w->style & WS_CHILD) return reinterpret_cast<HWND>(w->parent);
    return (w->style & WS_POPUP) ? reinterpret_cast<HWND>(w->owner) : nullptr;
}

BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w || !parent) return FALSE;
    while (w && (w->style & WS_CHILD)) {
        if (w->parent == reinterpret_cast<std::uintptr_t>(parent)) return TRUE;
        w = findWindow(w->parent);
    }
    return FALSE;
}

HWND WINAPI GetDlgItem(HWND parent, int id) {
    std::shared_ptr<WindowObj> p = findWindow(parent);
    if (!p) return nullptr;
    for (std::uintptr_t c : p->children) {
        std::shared_ptr<WindowObj> w = findWindow(c);
        if (w && w->id == id) return hwndOf(*w);
    }
    return nullptr;
}

HWND WINAPI FindWindowExA(HWND parent, HWND after, LPCSTR className, LPCSTR title) {
    std::shared_ptr<WindowObj> p = findWindow(parent);
    if (!p) return nullptr;
    bool past = after == nullptr;
    for (std::uintptr_t c : p->children) {
        if (!past) {
            past = c == reinterpret_cast<std::uintptr_t>(after);
            continue;
        }
        std::shared_ptr<WindowObj> w = findWindow(c);
        if (!w || (className && (!w->cls || !sameName(w->cls->name, className)))) continue;
        if (title && w->text != title) continue;
        return hwndOf(*w);
    }
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}
