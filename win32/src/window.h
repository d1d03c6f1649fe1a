// Windows and window classes as the rest of the layer sees them.
#pragma once

#include "objects.h"

#include <string>

namespace vellwin32 {

struct WndClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HBRUSH background = nullptr;
    HCURSOR cursor = nullptr; // shown over the client area by the default procedure
    bool builtin = false;
    int windows = 0;
};

// One scroll bar's values (SB_HORZ, SB_VERT or SB_CTL).
struct ScrollState {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    UINT arrowsDisabled = 0; // ESB_DISABLE_UP, ESB_DISABLE_DOWN
};

// A press on a scroll bar control, from button down to button up.
struct BarPress {
    enum Part { None, LineUp, LineDown, PageUp, PageDown, Thumb } part = None;
    int grab = 0;      // the mouse's offset into the thumb along the bar
    int thumbFrom = 0; // where the thumb's track range starts, and its length
};

struct WindowObj : Object {
    static constexpr Kind kKind = Kind::Window;
    WindowObj() : Object(kKind) {}
    ~WindowObj() override;

    std::shared_ptr<WndClass> cls;
    std::uintptr_t parent = 0;            // child windows
    std::uintptr_t owner = 0;             // top-level windows
    std::vector<std::uintptr_t> children; // front to back
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, width = 0, height = 0; // in the parent's client area, or on the screen
    WNDPROC proc = nullptr;                  // always the procedure's own address
    bool unicode = false;                    // the procedure takes the wide set
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0;
    std::string text;
    std::vector<unsigned char> extra;
    bool destroying = false;
    bool dirty = false;
    bool eraseDue = false;
    RECT invalid{0, 0, 0, 0};

    // Top-level windows: the pixels of the client area.
    std::uint32_t* pixels = nullptr;
    int pixelsWidth = 0;
    int pixelsHeight = 0;

    ScrollState scroll[3];
    BarPress press;
};

inline std::shared_ptr<WindowObj> findWindow(HWND hwnd) {
    return find<WindowObj>(hwnd);
}
inline std::shared_ptr<WindowObj> findWindow(std::uintptr_t hwnd) {
    return find<WindowObj>(reinterpret_cast<void*>(hwnd));
}
inline HWND hwndOf(const WindowObj& w) {
    return reinterpret_cast<HWND>(w.handle);
}

// The class of a name or an atom (a value below 0x10000), or null.
std::shared_ptr<WndClass> findClass(LPCSTR name);

// Whether the window is still in the handle table (not yet destroyed).
inline bool alive(const WindowObj& w) {
    return findObject(reinterpret_cast<void*>(w.handle)) != nullptr;
}
// Sends a message to the window's procedure, in the caller's character set.
LRESULT send(const std::shared_ptr<WindowObj>& w, UINT msg, WPARAM wp, LPARAM lp,
             bool callerUnicode = false);

// Top-level windows keep pixels of their client size; a resize keeps what
// overlaps and fills the rest with the class background.
void fitPixels(WindowObj& w);

// Whether `h` is the window `root` or one of its descendants.
bool within(HWND h, std::uintptr_t root);

// Whether the keyboard focus is on `root` or inside it.
bool focusWithin(std::uintptr_t root);
// A window going away takes the focus (which is told with WM_KILLFOCUS) and
// the capture inside it along.
void dropFocusAndCapture(std::uintptr_t root);

// Where a window device context draws: its top-level window's pixels, at the
// window's place, clipped to the window and its ancestors.
bool windowTarget(std::uintptr_t hwnd, Target& out);

// The scroll bar control's class, registered with the built-in classes.
WNDPROC scrollBarProc();
bool isScrollBar(const WindowObj& w);
// Repaints a scroll bar control at once, there being no message loop to do it later.
void repaintBar(HWND hwnd);

} // namespace vellwin32
