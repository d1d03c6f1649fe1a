// User32: the "SCROLLBAR" control: arrows, page areas and a thumb that
// notify the parent with WM_VSCROLL or WM_HSCROLL (its values and their
// rules are in scrollinfo.cpp).
#include "scrollbar.h"
#include "paint.h"

#include <algorithm>

namespace vellwin32 {
namespace {

constexpr int kMinThumb = 8;
constexpr int kMinTrack = 4;

// a * b / c rounded half away from zero, as MulDiv, for positive values of
// any size the bar's range can take.
long long mulDivRounded(long long a, long long b, long long c) {
    return (a * b + c / 2) / c;
}

// The positions the thumb travels over, from the range's start.
long long travelOf(const ScrollState& s) {
    return static_cast<long long>(topPos(s)) - s.min;
}

} // namespace

Geometry geometry(const WindowObj& w, int pos) {
    Geometry g;
    const ScrollState& s = w.scroll[SB_CTL];
    const bool v = vertical(w);
    g.length = v ? w.height : w.width;
    g.across = v ? w.width : w.height;
    const int size = GetSystemMetrics(v ? SM_CYVSCROLL : SM_CXHSCROLL);
    g.arrow = g.length - 2 * size >= kMinTrack ? size : std::max(0, (g.length - kMinTrack) / 2);
    g.trackFrom = g.arrow;
    g.trackLength = g.length - 2 * g.arrow;
    if ((w.style & WS_DISABLED) || g.trackLength <= 0) return g;
    const long long span = static_cast<long long>(s.max) - s.min + 1;
    long long len = s.page > 0 ? MulDiv(g.trackLength, static_cast<int>(s.page),
                                        static_cast<int>(std::min<long long>(span, 0x7FFFFFFF)))
                               : GetSystemMetrics(v ? SM_CYVTHUMB : SM_CXHTHUMB);
    len = std::max<long long>(len, kMinThumb);
    if (len > g.trackLength) return g;
    g.thumb = true;
    g.thumbLength = static_cast<int>(len);
    const long long travel = travelOf(s);
    const int room = g.trackLength - g.thumbLength;
    const long long at = std::clamp<long long>(static_cast<long long>(pos) - s.min, 0, travel);
    g.thumbFrom =
        g.trackFrom + (travel > 0 ? static_cast<int>(mulDivRounded(room, at, travel)) : 0);
    return g;
}

int positionAt(const WindowObj& w, const Geometry& g, int from) {
    const ScrollState& s = w.scroll[SB_CTL];
    const long long room = g.trackLength - g.thumbLength;
    const long long travel = travelOf(s);
    if (room <= 0 || travel <= 0) return s.min;
    const long long off = std::clamp<long long>(from - g.trackFrom, 0, room);
    return static_cast<int>(s.min + mulDivRounded(off, travel, room));
}

namespace {

// Sends the parent WM_VSCROLL or WM_HSCROLL; false when the bar is gone after it.
bool notify(HWND bar, int code, int pos) {
    std::shared_ptr<WindowObj> w = findWindow(bar);
    if (!w) return false;
    std::shared_ptr<WindowObj> parent = findWindow(w->parent);
    if (parent && (w->style & WS_CHILD))
        SendMessageA(hwndOf(*parent), vertical(*w) ? WM_VSCROLL : WM_HSCROLL,
                     MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(bar));
    return findWindow(bar) != nullptr;
}

void buttonDown(HWND hwnd, int along) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w || (w->style & WS_DISABLED) || w->press.part != BarPress::None) return;
    const ScrollState& s = w->scroll[SB_CTL];
    const Geometry g = geometry(*w, s.pos);
    BarPress p;
    int code = -1;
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
        p.grab = along - g.thumbFrom;
        code = SB_THUMBTRACK; // the drag starts where the thumb is
    }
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
    if (pos == s.trackPos) return;
    s.trackPos = pos;
    repaintBar(hwnd);
    notify(hwnd, SB_THUMBTRACK, pos);
}

void buttonUp(HWND hwnd) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w || w->press.part == BarPress::None) return;
    const bool thumb = w->press.part == BarPress::Thumb;
    const int track = w->scroll[SB_CTL].trackPos;
    if (GetCapture() == hwnd) ReleaseCapture();
    if (thumb && !notify(hwnd, SB_THUMBPOSITION, track)) return;
    if ((w = findWindow(hwnd))) {
        w->press = BarPress{};
        w->scroll[SB_CTL].trackPos = w->scroll[SB_CTL].pos;
    }
    repaintBar(hwnd);
    notify(hwnd, SB_ENDSCROLL, 0);
}

int along(const WindowObj& w, LPARAM lp) {
    return vertical(w) ? static_cast<short>(HIWORD(lp)) : static_cast<short>(LOWORD(lp));
}

// The classic look, into any device context, the bar's client at (0, 0).
void arrowGlyph(HDC dc, const RECT& box, bool up, bool isVertical, bool disabled, bool pressed) {
    const int cx = (box.left + box.right) / 2 + (pressed ? 1 : 0);
    const int cy = (box.top + box.bottom) / 2 + (pressed ? 1 : 0);
    const int size = static_cast<int>(
        std::max<LONG>(1, std::min(box.right - box.left, box.bottom - box.top) / 4));
    auto draw = [&](int ox, int oy, COLORREF color) {
        for (int i = 0; i < size; ++i) {
            // Row i of the triangle from its tip: 2i + 1 pixels.
            const int tip = up ? -size / 2 + i : size / 2 - i;
            for (int j = -i; j <= i; ++j) {
                if (isVertical)
                    SetPixelV(dc, cx + j + ox, cy + tip + oy, color);
                else
                    SetPixelV(dc, cx + tip + ox, cy + j + oy, color);
            }
        }
    };
    if (disabled) {
        draw(1, 1, GetSysColor(COLOR_3DHILIGHT));
        draw(0, 0, GetSysColor(COLOR_3DSHADOW));
    } else {
        draw(0, 0, GetSysColor(COLOR_BTNTEXT));
    }
}

void button(HDC dc, RECT r, bool pressed) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
    if (pressed)
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_FLAT);
    else
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
}

// A track's 50% pattern of two system colours, drawn straight into the
// device context's pixels.
void checker(HDC dc, const RECT& r, int colorA, int colorB) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d) return;
    Painter p(*d);
    if (!p.ok()) return;
    const std::uint32_t a = sysPixel(colorA), b = sysPixel(colorB);
    p.fill(r, a);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left + ((r.left + y + 1) & 1); x < r.right; x += 2) p.put(x, y, b);
}

} // namespace

void drawBar(HDC dc, const WindowObj& w) {
    const bool v = vertical(w);
    const ScrollState& s = w.scroll[SB_CTL];
    const BarPress::Part pressed = w.press.part;
    const Geometry g = geometry(w, pressed == BarPress::Thumb ? s.trackPos : s.pos);
    auto box = [&](int from, int to) {
        return v ? RECT{0, from, g.across, to} : RECT{from, 0, to, g.across};
    };
    const bool disabled = (w.style & WS_DISABLED) != 0;
    const RECT first = box(0, g.arrow), last = box(g.length - g.arrow, g.length);
    button(dc, first, pressed == BarPress::LineUp);
    button(dc, last, pressed == BarPress::LineDown);
    arrowGlyph(dc, first, true, v, disabled || (s.arrowsDisabled & ESB_DISABLE_UP),
               pressed == BarPress::LineUp);
    arrowGlyph(dc, last, false, v, disabled || (s.arrowsDisabled & ESB_DISABLE_DOWN),
               pressed == BarPress::LineDown);
    if (g.trackLength <= 0) return;
    const int trackEnd = g.trackFrom + g.trackLength;
    if (!g.thumb) {
        checker(dc, box(g.trackFrom, trackEnd), COLOR_3DHILIGHT, COLOR_3DFACE);
        return;
    }
    const int thumbEnd = g.thumbFrom + g.thumbLength;
    checker(dc, box(g.trackFrom, g.thumbFrom),
            pressed == BarPress::PageUp ? COLOR_3DDKSHADOW : COLOR_3DHILIGHT, COLOR_3DFACE);
    checker(dc, box(thumbEnd, trackEnd),
            pressed == BarPress::PageDown ? COLOR_3DDKSHADOW : COLOR_3DHILIGHT, COLOR_3DFACE);
    button(dc, box(g.thumbFrom, thumbEnd), false);
}

namespace {

LRESULT controlMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) return 0;
    ScrollState& s = w->scroll[SB_CTL];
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

void repaintBar(HWND hwnd) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w || !isScrollBar(*w) || !IsWindowVisible(hwnd)) return;
    if (HDC dc = GetDC(hwnd)) {
        drawBar(dc, *w);
        ReleaseDC(hwnd, dc);
    }
}

} // namespace vellwin32
