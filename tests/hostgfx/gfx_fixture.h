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

// The probe's methods, by declaration.
namespace probe {
inline constexpr const char* kLine =
    "Line(g as Graphics,x1 as Integer,y1 as Integer,x2 as Integer,y2 as Integer)";
inline constexpr const char* kFill =
    "Fill(g as Graphics,x as Integer,y as Integer,w as Integer,h as Integer)";
inline constexpr const char* kFrame =
    "Frame(g as Graphics,x as Integer,y as Integer,w as Integer,h as Integer)";
inline constexpr const char* kPixel = "Pixel(g as Graphics,x as Integer,y as Integer,c as Color)";
inline constexpr const char* kText = "Text(g as Graphics,s as String,x as Integer,y as Integer)";
inline constexpr const char* kTextWidth = "TextWidth(g as Graphics,s as String) as Integer";
inline constexpr const char* kAscent = "Ascent(g as Graphics) as Integer";
inline constexpr const char* kCopy =
    "Copy(g as Graphics,p as Picture,x as Integer,y as Integer,w as Integer,h as Integer,"
    "sx as Integer,sy as Integer,sw as Integer,sh as Integer)";
inline constexpr const char* kSetColor = "SetColor(g as Graphics,c as Color)";
inline constexpr const char* kSetStyle =
    "SetStyle(g as Graphics,bold as Boolean,italic as Boolean,underline as Boolean)";
inline constexpr const char* kSetFont = "SetFont(g as Graphics,name as String,size as Integer)";
inline constexpr const char* kEdge =
    "Edge(g as Graphics,left as Integer,top as Integer,right as Integer,bottom as Integer)";
inline constexpr const char* kWin32Fill = "Win32Fill(g as Graphics,left as Integer,top as "
                                          "Integer,right as Integer,bottom as Integer,c as Color)";
inline constexpr const char* kClipOut =
    "ClipOut(g as Graphics,left as Integer,top as Integer,right as Integer,bottom as Integer)";
inline constexpr const char* kMakePicture =
    "MakePicture(w as Integer,h as Integer,depth as Integer) as Picture";
inline constexpr const char* kPictureGraphics = "PictureGraphics(p as Picture) as Graphics";
inline constexpr const char* kDescribe = "Describe(p as Picture,kind as Integer) as Boolean";
inline constexpr const char* kDescribedPixel =
    "DescribedPixel(p as Picture,x as Integer,y as Integer) as Color";
inline constexpr const char* kUnlockDescription = "UnlockDescription(p as Picture)";
inline constexpr const char* kLockOnly = "LockOnly(p as Picture) as Boolean";
inline constexpr const char* kScreenDepth = "ScreenDepth() as Integer";
inline constexpr const char* kBevel = "Bevel(light as Boolean) as Color";
inline constexpr const char* kEventInstance =
    "EventInstance(c as Object,word as Integer) as Boolean";
inline constexpr const char* kControlQueries = "ControlQueries(c as Object) as Integer";
inline constexpr const char* kWindowHandle = "WindowHandle(c as Object) as Integer";
inline constexpr const char* kDCWindow = "DCWindow(g as Graphics) as Integer";
inline constexpr const char* kPaintDCWindow = "PaintDCWindow() as Integer";
} // namespace probe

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
