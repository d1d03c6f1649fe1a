/*
 * Counts live Win32 resources around each test, and gives tests a bitmap that GDI draws into and
 * plain code reads. The fixture takes its counts at the start, so what was already alive is not
 * blamed on the test. A Canvas has one block of pixels, reached by GDI through the device context
 * and by the other methods through a pointer.
 */
#include "canvas.h"

#include <algorithm>

namespace vell::test {

#if !defined(_WIN32)
void Win32Test::SetUp() {
    vellwin32::reset();
    objects_ = vellwin32::liveGdiObjects();
    windows_ = vellwin32::liveWindows();
    themes_ = vellwin32::openThemes();
    globalBlocks_ = vellwin32::liveGlobalBlocks();
}

void Win32Test::TearDown() {
    EXPECT_EQ(vellwin32::liveGdiObjects(), objects_) << "GDI objects left behind";
    EXPECT_EQ(vellwin32::liveWindows(), windows_) << "windows left behind";
    EXPECT_EQ(vellwin32::openThemes(), themes_) << "themes left open";
    EXPECT_EQ(vellwin32::liveGlobalBlocks(), globalBlocks_) << "global memory left behind";
    // Device contexts are held to zero, not to a count from SetUp.
    EXPECT_EQ(vellwin32::outstandingDCs(), 0) << "screen device contexts not released";
    EXPECT_EQ(vellwin32::outstandingWindowDCs(), 0) << "window device contexts not released";
}
#endif

Canvas::Canvas(int width, int height, bool bottomUp)
    : width_(width), height_(height), bottomUp_(bottomUp) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 of the memory the top one.
    info.bmiHeader.biHeight = bottomUp ? height : -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
    fill(kWhite);
}

Canvas::~Canvas() {
    // GDI does not delete a bitmap while it is selected, so the old one goes back first.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

std::uint32_t Canvas::at(int x, int y) const {
    // In a bottom-up canvas 20 high, y = 0 reads memory row 19.
    const int row = bottomUp_ ? height_ - 1 - y : y;
    // The mask drops the unused fourth byte, which would otherwise spoil comparisons.
    return bits_[row * width_ + x] & 0xFFFFFF;
}

void Canvas::fill(std::uint32_t rgb) {
    std::fill(bits_, bits_ + width_ * height_, rgb);
}

int Canvas::countNot(std::uint32_t rgb, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x)
            if (at(x, y) != rgb) ++n;
    return n;
}

RECT Canvas::inkBox(std::uint32_t rgb) const {
    RECT box{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (at(x, y) != rgb) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    // Each differing pixel makes right at least 1, so 0 means none was found and the inverted
    // starting box must be replaced.
    if (box.right == 0) box = RECT{0, 0, 0, 0};
    return box;
}

std::uint32_t sysRgb(int index) {
    const COLORREF c = GetSysColor(index);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

} // namespace vell::test
