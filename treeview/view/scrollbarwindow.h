// The control's scroll bar: a "SCROLLBAR" child window of the window the
// control draws in, with the values the control keeps about it.
#pragma once

#include "hostbinding/alloc.h"
#include "hostbinding/refcounted.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace vell::tree {

// A bar's place in its parent's client area.
struct BarBounds {
    std::int16_t top, left, bottom, right;
};

class ScrollBarWindow : public RefCountedObject {
  public:
    // Its block comes from the plug-in's heap, as every block does.
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
        return heap::allocate(size);
    }
    static void operator delete(void* block) noexcept { heap::release(block); }
    static void operator delete(void* block, const std::nothrow_t&) noexcept {
        heap::release(block);
    }

    // A new bar with one reference, its window made hidden at the bounds and
    // set to the position; null when the object or its window cannot be made.
    static ScrollBarWindow* create(HWND parent, BarBounds bounds, bool shown, bool horizontal,
                                   std::int32_t position);

    HWND handle() const { return handle_; }
    bool horizontal() const { return horizontal_; }
    BarBounds bounds() const { return bounds_; }
    // The bar is meant to be visible.
    bool shown() const { return shown_; }

    std::int32_t lineStep() const { return lineStep_; }
    std::int32_t pageStep() const { return pageStep_; }
    void setLineStep(std::int32_t step) { lineStep_ = step; }

    std::int32_t maximum() const;
    std::int32_t minimum() const;
    std::int32_t position() const;
    void setPosition(std::int32_t v);
    // The range becomes 1 to m; the bar can be used only when m is above 1.
    void setMaximum(std::int32_t m);
    void setBounds(BarBounds b);
    void show(bool b);
    // Whether the control is enabled: a disabled control's bar stays
    // disabled whatever its range.
    void enable(bool b);
    // Whether the control can be seen: the window is hidden while it cannot,
    // and shown again (when shown()) once it can.
    void followControl(bool visible);
    // The window went with its parent; nothing is left to destroy.
    void forgetWindow() { handle_ = nullptr; }

  private:
    ScrollBarWindow() = default;
    ~ScrollBarWindow() override;
    void applyEnabled();
    void applyVisible();

    HWND handle_ = nullptr;
    bool horizontal_ = false;
    BarBounds bounds_{0, 0, 0, 0};
    bool shown_ = true;
    std::int32_t lineStep_ = 1;
    std::int32_t pageStep_ = 30;
    bool controlEnabled_ = true;
    bool controlVisible_ = true;
};

} // namespace vell::tree
