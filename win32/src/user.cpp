// User32: system colours and metrics, the double-click time and rectangles.
#include "objects.h"
#include "vell/switches.h"

#include <algorithm>
#include <cstdint>

using namespace vellwin32;

namespace {

// Answers queries for system settings and does the arithmetic on single rectangles. Colours, times
// and several metrics are read from the shared switches at each call, while system brushes are
// created on first request and then found again by a fixed handle. The functions that write a
// rectangle return FALSE and write nothing when given a null pointer.
constexpr std::uintptr_t kSysBrushBase = 0x9000;

// Rectangle arithmetic saturates rather than wrapping.
LONG coordSum(long long a, long long b) {
    // Adding in 64 bits keeps the sum exact until it is clamped: 2147483647 + 1 stays 2147483647.
    const long long v = a + b;
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<LONG>(v);
}

} // namespace

UINT WINAPI GetDoubleClickTime(void) {
    return switches().doubleClickTime;
}

DWORD WINAPI GetSysColor(int index) {
    // An index outside 0 to 30 gives 0, which is also the value of black, so callers cannot tell
    // the two apart.
    return index >= 0 && index < 31 ? switches().sysColors[index] : 0;
}

HBRUSH WINAPI GetSysColorBrush(int index) {
    if (index < 0 || index >= 31) return nullptr;
    // The handle follows from the index alone, so repeated calls return the same one: index 5
    // gives 0x9000 + 20 = 0x9014. The brush records the index, not a colour value.
    const std::uintptr_t h = kSysBrushBase + static_cast<std::uintptr_t>(index) * 4;
    if (!find<BrushObj>(reinterpret_cast<void*>(h))) {
        auto b = std::make_shared<BrushObj>();
        b->sysColor = index;
        addStock(h, b);
    }
    return reinterpret_cast<HBRUSH>(h);
}

int WINAPI GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return switches().screenWidth;
    case SM_CYSCREEN:
        return switches().screenHeight;
    // Bar thickness, arrow length and thumb length share one setting in both directions.
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return switches().scrollBarSize;
    case SM_CYCAPTION:
        return 18;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXDRAG:
        return switches().dragWidth;
    case SM_CYDRAG:
        return switches().dragHeight;
    default:
        return 0;
    }
}

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL WINAPI CopyRect(LPRECT dst, const RECT* src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect) return FALSE;
    rect->left = coordSum(rect->left, dx);
    rect->right = coordSum(rect->right, dx);
    rect->top = coordSum(rect->top, dy);
    rect->bottom = coordSum(rect->bottom, dy);
    return TRUE;
}

BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect) return FALSE;
    // Widening before the negation matters: the lowest int has no positive counterpart in 32 bits.
    // A negative dx shrinks the rectangle and may cross its edges: 0 to 10 with -6 becomes 6 to 4,
    // which counts as empty.
    rect->left = coordSum(rect->left, -static_cast<long long>(dx));
    rect->right = coordSum(rect->right, dx);
    rect->top = coordSum(rect->top, -static_cast<long long>(dy));
    rect->bottom = coordSum(rect->bottom, dy);
    return TRUE;
}

BOOL WINAPI IsRectEmpty(const RECT* rect) {
    return !rect || emptyRect(*rect) ? TRUE : FALSE;
}

BOOL WINAPI IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    *dst = intersection(*a, *b);
    return emptyRect(*dst) ? FALSE : TRUE;
}

BOOL WINAPI UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    // An empty operand is ignored rather than stretching the result: (0,0,0,0) with (5,5,8,8)
    // gives (5,5,8,8), not (0,0,8,8).
    if (emptyRect(*a)) {
        *dst = emptyRect(*b) ? RECT{0, 0, 0, 0} : *b;
    } else if (emptyRect(*b)) {
        *dst = *a;
    } else {
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                    std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    return emptyRect(*dst) ? FALSE : TRUE;
}

// Right and bottom edges are outside, so rectangles that share an edge never both hold a point.
BOOL WINAPI PtInRect(const RECT* rect, POINT p) {
    return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom
               ? TRUE
               : FALSE;
}

// Edges are compared as they stand, so two empty rectangles with different coordinates are
// unequal, and a null on either side gives FALSE.
BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
                   a->bottom == b->bottom
               ? TRUE
               : FALSE;
}
