// What the tests of windows, controls, pictures and graphics share: the test
// plug-in loaded, a GfxProbe to draw with, and ways to read pixels back.
#pragma once

#include "support/host_test.h"
#include "testcontrol.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace vell::test {

using hostrt::Image;
using hostrt::Rect;

inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000;

// A system colour as the host's 0x00RRGGBB.
inline std::uint32_t systemColor(int index) {
    COLORREF c = GetSysColor(index);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The box around every pixel that differs from the background; empty when none does.
struct Ink {
    std::int32_t left = 0, top = 0, right = -1, bottom = -1; // inclusive
    std::int32_t count = 0;
    bool any() const { return count > 0; }
};
Ink inkOf(const Image& image, std::uint32_t background, std::int32_t left = 0, std::int32_t top = 0,
          std::int32_t width = -1, std::int32_t height = -1);

class GfxTest : public HostTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The callbacks recorded since the last call, one line each.
    std::string takeLog();

    // A white picture with its graphics, both released at the end of the test.
    struct Canvas {
        HostObject picture;
        HostObject graphics;
    };
    Canvas canvas(std::int32_t width, std::int32_t height);

    template <class... A>
    void draw(const char* declaration, HostObject g, A... args) {
        host.call<void>(probe_, declaration, g, args...);
    }
    void setColor(HostObject g, std::uint32_t rgb) { draw(probe::kSetColor, g, Color{rgb}); }

    HostObject probe_ = nullptr;
    std::vector<HostObject> owned_;
};

} // namespace vell::test
