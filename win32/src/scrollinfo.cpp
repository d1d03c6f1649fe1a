// User32: scroll bar values (SB_HORZ, SB_VERT on any window, SB_CTL on a
// "SCROLLBAR" control) and the rules they keep.
#include "scrollbar.h"

#include <algorithm>

namespace vellwin32 {

// Keeps each bar's range, page and position consistent and serves the public scroll functions. A
// window's own bars are read and written directly, while SB_CTL calls travel as SBM_ messages to
// the control's procedure, which comes back to applyInfo and readInfo. Either way changes pass
// through applyInfo, whose last steps clamp the page and then the position.
int topPos(const ScrollState& s) {
    // With a range of 0 to 99, a page of 10 gives 90; a page of 0 counts as 1 and gives 99. The
    // floor at min keeps the bounds in order for the clamp.
    const long long top = static_cast<long long>(s.max) - std::max<long long>(s.page, 1) + 1;
    return static_cast<int>(std::max<long long>(top, s.min));
}

namespace {

void clampState(ScrollState& s) {
    // Needs 64 bits, as a range may span the whole of a positive int and the one added would
    // overflow.
    const long long span = static_cast<long long>(s.max) - s.min + 1;
    // The page comes first because the highest position depends on it: with range 0 to 9, a page
    // of 20 becomes 10 and the position can only be 0.
    if (s.page > span) s.page = static_cast<UINT>(span);
    s.pos = std::clamp(s.pos, s.min, topPos(s));
}

} // namespace

bool applyInfo(ScrollState& s, const SCROLLINFO& info, bool tracking) {
    if (info.fMask & SIF_RANGE) {
        // Checked before anything is written, so a refusal leaves the old values whole.
        if (static_cast<long long>(info.nMax) - info.nMin > 0x7FFFFFFF) return false;
        s.min = info.nMin;
        // A maximum below the minimum shrinks the range to the single position nMin.
        s.max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE) s.page = info.nPage;
    if (info.fMask & SIF_POS) s.pos = info.nPos;
    // Runs whatever the mask holds, since a new range or page can push out the old position: in 0
    // to 99, position 95 drops to 90 once the page is 10.
    clampState(s);
    if (!tracking) s.trackPos = s.pos;
    return true;
}

bool readInfo(const ScrollState& s, SCROLLINFO& info) {
    // Both layouts are taken, with and without the trailing nTrackPos.
    if (info.cbSize != sizeof(SCROLLINFO) && info.cbSize != sizeof(SCROLLINFO) - sizeof(int))
        return false;
    if (!(info.fMask & SIF_ALL)) return false;
    if (info.fMask & SIF_RANGE) {
        info.nMin = s.min;
        info.nMax = s.max;
    }
    if (info.fMask & SIF_PAGE) info.nPage = s.page;
    if (info.fMask & SIF_POS) info.nPos = s.pos;
    // The shorter structure has no such field, so writing it would run past the caller's memory;
    // the call still succeeds.
    if ((info.fMask & SIF_TRACKPOS) && info.cbSize == sizeof(SCROLLINFO))
        info.nTrackPos = s.trackPos;
    return true;
}

namespace {

// The window whose bar `bar` names, and whether it is a control.
std::shared_ptr<WindowObj> barWindow(HWND hwnd, int bar, bool& control) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    control = bar == SB_CTL;
    // Limits bar to the values that index the scroll array, so SB_BOTH is refused here and
    // ShowScrollBar has to replace it first.
    if (!w || bar < SB_HORZ || bar > SB_CTL) return nullptr;
    if (control && !isScrollBar(*w)) return nullptr;
    return w;
}

} // namespace

} // namespace vellwin32

using namespace vellwin32;

// On a control these go through its messages, so that a replaced procedure
// sees them, as on Windows.
int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    bool control;
    std::shared_ptr<WindowObj> w = barWindow(hwnd, bar, control);
    if (!w) return 0;
    if (control)
        return static_cast<int>(SendMessageA(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
    // For a window's own bar only the value is stored; redraw matters to controls alone.
    ScrollState& s = w->scroll[bar];
    const int old = s.pos;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    applyInfo(s, info, false);
    return old;
}

int WINAPI GetScrollPos(HWND hwnd, int bar) {
    bool control;
    std::shared_ptr<WindowObj> w = barWindow(hwnd, bar, control);
    if (!w) return 0;
    if (control) return static_cast<int>(SendMessageA(hwnd, SBM_GETPOS, 0, 0));
    return w->scroll[bar].pos;
}

BOOL WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    bool control;
    std::shared_ptr<WindowObj> w = barWindow(hwnd, bar, control);
    // The width is checked before the message is sent, because SBM_SETRANGE answers the old
    // position and its 0 could mean either that or a refusal.
    if (!w || static_cast<long long>(maxPos) - minPos > 0x7FFFFFFF) return FALSE;
    if (control) {
        SendMessageA(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minPos),
                     maxPos);
        return TRUE;
    }
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    return applyInfo(w->scroll[bar], info, false) ? TRUE : FALSE;
}

BOOL WINAPI GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
    bool control;
    std::shared_ptr<WindowObj> w = barWindow(hwnd, bar, control);
    // Both pointers are required here, although the message itself skips a null one.
    if (!w || !minPos || !maxPos) return FALSE;
    if (control) {
        SendMessageA(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos),
                     reinterpret_cast<LPARAM>(maxPos));
        return TRUE;
    }
    *minPos = w->scroll[bar].min;
    *maxPos = w->scroll[bar].max;
    return TRUE;
}

int WINAPI SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
    bool control;
    std::shared_ptr<WindowObj> w = barWindow(hwnd, bar, control);
    if (!w || !info) return 0;
    if (info->cbSize != sizeof(SCROLLINFO) && info->cbSize != sizeof(SCROLLINFO) - sizeof(int))
        return 0;
    if (control)
        return static_cast<int>(
            SendMessageA(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    applyInfo(w->scroll[bar], *info, false);
    // Answers the position in effect after clamping, even when the range was refused.
    return w->scroll[bar].pos;
}

BOOL WINAPI GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    bool control;
    std::shared_ptr<WindowObj> w = barWindow(hwnd, bar, control);
    if (!w || !info) return FALSE;
    if (control)
        return SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) ? TRUE
                                                                                        : FALSE;
    return readInfo(w->scroll[bar], *info) ? TRUE : FALSE;
}

BOOL WINAPI EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    bool control;
    std::shared_ptr<WindowObj> w = barWindow(hwnd, static_cast<int>(bar), control);
    if (!w) return FALSE;
    if (control) return SendMessageA(hwnd, SBM_ENABLE_ARROWS, arrows, 0) ? TRUE : FALSE;
    // Replaces both arrow flags together, so 0 enables both arrows again.
    w->scroll[bar].arrowsDisabled = arrows & ESB_DISABLE_BOTH;
    return TRUE;
}

BOOL WINAPI ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    bool control;
    std::shared_ptr<WindowObj> w = barWindow(hwnd, bar == SB_BOTH ? SB_HORZ : bar, control);
    if (!w) return FALSE;
    if (control) {
        // A control is a window of its own and is shown or hidden as one; for other bars only the
        // style bits change.
        ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    const DWORD bits = bar == SB_HORZ   ? WS_HSCROLL
                       : bar == SB_VERT ? WS_VSCROLL
                                        : WS_HSCROLL | WS_VSCROLL;
    if (show)
        w->style |= bits;
    else
        w->style &= ~bits;
    return TRUE;
}
