// User32: the "SCROLLBAR" control's procedure: arrows, page areas and a
// thumb that notify the parent with WM_VSCROLL or WM_HSCROLL as they are
// pressed and dragged. Its values and their rules are in scrollinfo.cpp,
// where its parts are in scrollgeometry.cpp, its look in scrolldraw.cpp.
#include "scrollbar.h"

namespace vellwin32 {
namespace {

// Sends the parent WM_VSCROLL or WM_HSCROLL; false when the bar is gone after it.
bool notify(HWND bar, int code, int pos) {
    // Works from the handle and looks the bar up again after sending, because the parent's handler
    // may destroy it. Callers that go on using the bar must heed the answer.
    std::shared_ptr<WindowObj> w = findWindow(bar);
    if (!w) return false;
    std::shared_ptr<WindowObj> parent = findWindow(w->parent);
    // A bar that is not a child notifies nobody yet still counts as alive. The position is cut to
    // 16 bits, so 70000 arrives as 4464; the full value is in the bar's trackPos, set before the
    // message goes out.
    if (parent && (w->style & WS_CHILD))
        SendMessageA(hwndOf(*parent), vertical(*w) ? WM_VSCROLL : WM_HSCROLL,
                     MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(bar));
    return findWindow(bar) != nullptr;
}

// Finds the part under the mouse, records it as the press and tells the parent. The control does
// not move its own position for arrows or pages: the parent has to set the new one. A second press
// is ignored while one is held.
void buttonDown(HWND hwnd, int along) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w || (w->style & WS_DISABLED) || w->press.part != BarPress::None) return;
    const ScrollState& s = w->scroll[SB_CTL];
    const Geometry g = geometry(*w, s.pos);
    BarPress p;
    int code = -1;
    // With length 100 and arrows of 16, 0 to 15 is the first arrow and 84 to 99 the last. A
    // disabled arrow returns before the press is recorded or the mouse captured.
    if (along < g.arrow) {
        if (s.arrowsDisabled & ESB_DISABLE_UP) return;
        p.part = BarPress::LineUp;
        code = SB_LINEUP;
    } else if (along >= g.length - g.arrow) {
        if (s.arrowsDisabled & ESB_DISABLE_DOWN) return;
        p.part = BarPress::LineDown;
        code = SB_LINEDOWN;
    } else if (!g.thumb || along < g.thumbFrom) {
        // Without a thumb the whole track pages up.
        p.part = BarPress::PageUp;
        code = SB_PAGEUP;
    } else if (along >= g.thumbFrom + g.thumbLength) {
        p.part = BarPress::PageDown;
        code = SB_PAGEDOWN;
    } else {
        p.part = BarPress::Thumb;
        // Keeps the distance from the thumb's start to the mouse, so the thumb does not jump when
        // gripped: a press at 45 on a thumb from 40 gives 5, and a move to 60 then puts the start
        // at 55.
        p.grab = along - g.thumbFrom;
        code = SB_THUMBTRACK; // the drag starts where the thumb is
    }
    // The press must be stored before the repaint and the notification, as drawing reads it and
    // the parent may send messages back that depend on it.
    w->press = p;
    w->scroll[SB_CTL].trackPos = s.pos;
    SetCapture(hwnd);
    repaintBar(hwnd);
    if (code >= 0) notify(hwnd, code, code == SB_THUMBTRACK ? s.pos : 0);
}

void mouseMove(HWND hwnd, int along) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w || w->press.part != BarPress::Thumb) return;
    ScrollState& s = w->scroll[SB_CTL];
    const Geometry g = geometry(*w, s.trackPos);
    if (!g.thumb) return;
    const int pos = positionAt(*w, g, along - w->press.grab);
    // Several pixels can stand for one position, so moves that change nothing are not reported.
    if (pos == s.trackPos) return;
    s.trackPos = pos;
    repaintBar(hwnd);
    notify(hwnd, SB_THUMBTRACK, pos);
}

void buttonUp(HWND hwnd) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w || w->press.part == BarPress::None) return;
    const bool thumb = w->press.part == BarPress::Thumb;
    // Taken before any message goes out, as the parent's handlers can change the state.
    const int track = w->scroll[SB_CTL].trackPos;
    if (GetCapture() == hwnd) ReleaseCapture();
    // The press is still recorded during this message, so a position the parent sets now leaves
    // trackPos alone.
    if (thumb && !notify(hwnd, SB_THUMBPOSITION, track)) return;
    if ((w = findWindow(hwnd))) {
        w->press = BarPress{};
        // The thumb goes back to pos, and stays where it was dropped only if the parent has set
        // that position.
        w->scroll[SB_CTL].trackPos = w->scroll[SB_CTL].pos;
    }
    repaintBar(hwnd);
    notify(hwnd, SB_ENDSCROLL, 0);
}

// The halves are read as signed, because a captured mouse can be left of or above the bar: -5
// would otherwise read as 65531.
int along(const WindowObj& w, LPARAM lp) {
    return vertical(w) ? static_cast<short>(HIWORD(lp)) : static_cast<short>(LOWORD(lp));
}

LRESULT controlMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) return 0;
    ScrollState& s = w->scroll[SB_CTL];
    // During a thumb drag, new values must not overwrite trackPos, or the thumb would leave the
    // mouse.
    const bool tracking = w->press.part == BarPress::Thumb;
    switch (msg) {
    case SBM_SETPOS: {
        const int old = s.pos;
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wp), 0};
        applyInfo(s, info, tracking);
        if (lp) repaintBar(hwnd);
        return old;
    }
    case SBM_GETPOS:
        return s.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        const int old = s.pos;
        SCROLLINFO info{
            sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wp), static_cast<int>(lp), 0, 0, 0};
        // A range too wide for an int is refused with the state unchanged.
        if (!applyInfo(s, info, tracking)) return 0;
        if (msg == SBM_SETRANGEREDRAW) repaintBar(hwnd);
        return old;
    }
    case SBM_GETRANGE:
        if (auto* lo = reinterpret_cast<LPINT>(wp)) *lo = s.min;
        if (auto* hi = reinterpret_cast<LPINT>(lp)) *hi = s.max;
        return 0;
    case SBM_SETSCROLLINFO: {
        const auto* info = reinterpret_cast<const SCROLLINFO*>(lp);
        if (!info) return s.pos;
        applyInfo(s, *info, tracking);
        if (wp) repaintBar(hwnd);
        // Answers the position after clamping, where SBM_SETPOS answers the old one.
        return s.pos;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lp);
        return info && readInfo(s, *info) ? TRUE : FALSE;
    }
    case SBM_ENABLE_ARROWS:
        s.arrowsDisabled = static_cast<UINT>(wp) & ESB_DISABLE_BOTH;
        repaintBar(hwnd);
        return TRUE;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click and must count as a press too.
    case WM_LBUTTONDBLCLK:
        buttonDown(hwnd, along(*w, lp));
        return 0;
    case WM_MOUSEMOVE:
        mouseMove(hwnd, along(*w, lp));
        return 0;
    case WM_LBUTTONUP:
        buttonUp(hwnd);
        return 0;
    case WM_CAPTURECHANGED:
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (HDC dc = BeginPaint(hwnd, &ps)) {
            drawBar(dc, *w);
            EndPaint(hwnd, &ps);
        }
        return 0;
    }
    case WM_PRINTCLIENT:
        // The caller supplies the device context here, so it is looked up first and no BeginPaint
        // is involved.
        if (find<DcObj>(reinterpret_cast<HDC>(wp))) drawBar(reinterpret_cast<HDC>(wp), *w);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

LRESULT CALLBACK barProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return controlMessage(hwnd, msg, wp, lp);
}

} // namespace

WNDPROC scrollBarProc() {
    return barProc;
}

} // namespace vellwin32
