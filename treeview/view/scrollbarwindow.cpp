// The scroll bar window and its values, through the system's scroll bar
// functions.
#include "treeview/view/scrollbarwindow.h"

#include "treeview/core/processwide.h"

#include <new>

namespace vell::tree {

ScrollBarWindow* ScrollBarWindow::create(HWND parent, BarBounds b, bool shown, bool horizontal,
                                         std::int32_t position) {
    auto* bar = new (std::nothrow) ScrollBarWindow;
    if (!bar) return nullptr;
    bar->bounds_ = b;
    bar->shown_ = shown;
    bar->horizontal_ = horizontal;
    const Process& p = process();
    auto instance = reinterpret_cast<HINSTANCE>(
        static_cast<std::intptr_t>(p.getWindowLong ? p.getWindowLong(parent, GWL_HINSTANCE) : 0));
    const DWORD style = WS_CHILD | (horizontal ? 0u : static_cast<DWORD>(SBS_VERT));
    bar->handle_ = CreateWindowExA(0, "SCROLLBAR", nullptr, style, b.left, b.top, b.right - b.left,
                                   b.bottom - b.top, parent, nullptr, instance, nullptr);
    if (!bar->handle_) {
        bar->release();
        return nullptr;
    }
    SetScrollPos(bar->handle_, SB_CTL, position, TRUE);
    return bar;
}

ScrollBarWindow::~ScrollBarWindow() {
    if (handle_) DestroyWindow(handle_);
}

std::int32_t ScrollBarWindow::maximum() const {
    int lo = 0, hi = 0;
    GetScrollRange(handle_, SB_CTL, &lo, &hi);
    return hi;
}

std::int32_t ScrollBarWindow::minimum() const {
    int lo = 0, hi = 0;
    GetScrollRange(handle_, SB_CTL, &lo, &hi);
    return lo;
}

std::int32_t ScrollBarWindow::position() const {
    return GetScrollPos(handle_, SB_CTL);
}

void ScrollBarWindow::setPosition(std::int32_t v) {
    // The bar keeps a position within its range: one it would hold as it is
    // (a value of 0 on a bar that starts at 1) is not set, and not redrawn.
    int lo = 0, hi = 0;
    GetScrollRange(handle_, SB_CTL, &lo, &hi);
    const std::int32_t kept = v < lo ? lo : v > hi && hi >= lo ? hi : v;
    if (kept != position()) SetScrollPos(handle_, SB_CTL, v, TRUE);
}

void ScrollBarWindow::setMaximum(std::int32_t m) {
    int lo = 0, hi = 0;
    GetScrollRange(handle_, SB_CTL, &lo, &hi);
    // The thumb stands as far down its track as the position is from the
    // minimum, in proportion to the range. At the minimum, on a bar that can
    // be used before and after, a new end leaves every pixel of the bar as
    // it was, so the bar is not drawn again: a bar that grows with each row
    // appended would otherwise be drawn at each one, which on some systems
    // costs more than the paint of the whole control.
    const bool looksTheSame = lo == 1 && hi > 1 && m > 1 && position() == 1;
    SetScrollRange(handle_, SB_CTL, 1, m, looksTheSame ? FALSE : TRUE);
    applyEnabled();
}

void ScrollBarWindow::setBounds(BarBounds b) {
    bounds_ = b;
    SetWindowPos(handle_, nullptr, b.left, b.top, b.right - b.left, b.bottom - b.top, SWP_NOZORDER);
}

void ScrollBarWindow::show(bool b) {
    shown_ = b;
    applyVisible();
}

void ScrollBarWindow::enable(bool b) {
    controlEnabled_ = b;
    applyEnabled();
}

void ScrollBarWindow::followControl(bool visible) {
    controlVisible_ = visible;
    applyVisible();
}

void ScrollBarWindow::applyEnabled() {
    EnableWindow(handle_, controlEnabled_ && maximum() > 1);
}

void ScrollBarWindow::applyVisible() {
    ShowWindow(handle_, shown_ && controlVisible_ ? SW_SHOW : SW_HIDE);
}

} // namespace vell::tree
