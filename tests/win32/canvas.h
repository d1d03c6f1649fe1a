// What the tests of our Win32 layer stand on: a fixture that resets the
// switches and checks that every object, window, device context and global
// memory block a test made is gone at its end (our layer only), and a canvas
// to draw on and read back (on Windows too).
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include "vell/switches.h"
#endif

#include <cstdint>

namespace vell::test {

#if !defined(_WIN32)
class Win32Test : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    int objects_ = 0;
    int windows_ = 0;
    int themes_ = 0;
    int globalBlocks_ = 0;
};
#endif

// A memory device context with a 32-bit DIB section selected, filled white.
class Canvas {
  public:
    Canvas(int width, int height, bool bottomUp = false);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t* bits() const { return bits_; }
    HBITMAP bitmap() const { return bitmap_; }

    // 0x00RRGGBB at (x, y), row 0 at the top.
    std::uint32_t at(int x, int y) const;
    void fill(std::uint32_t rgb);
    // Pixels that differ from rgb inside [x0, x1) x [y0, y1).
    int countNot(std::uint32_t rgb, int x0, int y0, int x1, int y1) const;
    int countNot(std::uint32_t rgb) const { return countNot(rgb, 0, 0, width_, height_); }
    // The bounding box of pixels that differ from rgb; empty when none do.
    RECT inkBox(std::uint32_t rgb) const;

  private:
    int width_, height_;
    bool bottomUp_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

// A system colour as a pixel value.
std::uint32_t sysRgb(int index);

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

} // namespace vell::test
