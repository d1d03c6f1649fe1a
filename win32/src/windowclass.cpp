// User32: window classes, the built-in "SCROLLBAR" among them.
#include "cursorstate.h"
#include "state.h"
#include "window.h"

#include <algorithm>

namespace vellwin32 {
namespace {

// Keeps the window classes in one list and numbers them. Registering appends a class,
// unregistering erases it, and both look it up through findClass, which takes either a name or an
// atom. The list is made on first use with the built-in scroll bar class already in it. Entries
// are shared pointers, so an erased class lives on for as long as something else holds it.
struct Classes {
    std::vector<std::shared_ptr<WndClass>> list;
    ATOM nextAtom = 0xC000;
};

// Allocated once and never freed, so the list stays usable while other statics are destroyed at
// exit. SCROLLBAR takes atom 0xC000, and the first registered class gets 0xC001.
Classes& classes() {
    static Classes* c = [] {
        auto* all = new Classes;
        auto bar = std::make_shared<WndClass>();
        bar->name = "SCROLLBAR";
        bar->atom = all->nextAtom++;
        bar->style = CS_DBLCLKS | CS_PARENTDC;
        bar->proc = scrollBarProc();
        bar->cursor = arrowCursor();
        bar->builtin = true;
        all->list.push_back(bar);
        return all;
    }();
    return *c;
}

} // namespace

std::shared_ptr<WndClass> findClass(LPCSTR name) {
    const auto value = reinterpret_cast<std::uintptr_t>(name);
    for (const auto& c : classes().list) {
        // A value below 0x10000 is an atom carried in the pointer, so it is compared as a number
        // and not read as a string.
        if (value < 0x10000 ? c->atom == value : sameName(c->name, name)) return c;
    }
    return nullptr;
}

bool isScrollBar(const WindowObj& w) {
    return w.cls && w.cls->builtin && w.cls->name == "SCROLLBAR";
}

} // namespace vellwin32

using namespace vellwin32;

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
    if (!wc || !wc->lpszClassName || wc->cbWndExtra < 0 || wc->cbWndExtra > 40) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (findClass(wc->lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto c = std::make_shared<WndClass>();
    c->name = wc->lpszClassName;
    c->atom = classes().nextAtom++;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->wndExtra = wc->cbWndExtra;
    c->instance = wc->hInstance;
    c->background = wc->hbrBackground;
    c->cursor = wc->hCursor;
    classes().list.push_back(c);
    return c->atom;
}

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // WNDCLASSA has no field for the small icon, so hIconSm is dropped here. The remaining checks
    // are left to RegisterClassA.
    WNDCLASSA plain{wc->style,        wc->lpfnWndProc,  wc->cbClsExtra, wc->cbWndExtra,
                    wc->hInstance,    wc->hIcon,        wc->hCursor,    wc->hbrBackground,
                    wc->lpszMenuName, wc->lpszClassName};
    return RegisterClassA(&plain);
}

BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE) {
    std::shared_ptr<WndClass> c = name ? findClass(name) : nullptr;
    // A built-in class is reported as missing, which keeps it from being removed.
    if (!c || c->builtin) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (c->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    auto& l = classes().list;
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
    return TRUE;
}
