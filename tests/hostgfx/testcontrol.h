// The test plug-in VellTestControl, as the tests see it: the control
// "TestControl", which records every callback it gets and draws with every
// host drawing entry, and the class "GfxProbe", whose methods call single
// drawing entries and hand the record of callbacks over.
#pragma once

#include "hostbinding/records.h"

#include <cstddef>
#include <cstdint>

namespace vell::test {

// InstanceData of "GfxProbe". "TakeLog()" moves the callbacks recorded so
// far (one line each, "#tag what arguments") into `log`; "Describe(p as
// Picture,kind as Integer) as Boolean" leaves the picture's description here.
struct GfxProbeData {
    std::uint32_t description[6];
    std::int32_t logLength;
    char log[8192];
};
static_assert(offsetof(GfxProbeData, description) == 0);
static_assert(offsetof(GfxProbeData, logLength) == 24);
static_assert(offsetof(GfxProbeData, log) == 28);
static_assert(sizeof(GfxProbeData) == 8220);

// The probe's methods, by declaration: the plug-in registers them and the
// tests call them by these texts.
namespace probe {
inline constexpr const char* kTakeLog = "TakeLog()";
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

// Rows of the control's events, in registration order.
enum TestControlEvent : int {
    kEventMouseExit,
    kEventMouseDown,
    kEventMouseMove,
    kEventGotFocus,
    kEventLostFocus,
    kEventKeyDown,
    kTestControlEvents
};

inline constexpr const char* kTestControlEventDeclarations[kTestControlEvents] = {
    "MouseExit",
    "MouseDown(x as Integer,y as Integer) as Boolean",
    "MouseMove(x as Integer,y as Integer)",
    "GotFocus()",
    "LostFocus()",
    "KeyDown(charCode as Integer, keyCode as Integer, modifiers as Integer) as Boolean",
};

// What the control's paint draws, in control coordinates (W x H the bounds):
// the whole control filled with "FillColor" (by a fill that reaches 10 pixels
// past every side, so only the clip keeps it inside); the "Caption" in bold
// black at x = kCaptionX with its baseline at kCaptionTop + the ascent; a
// blue pixel at (W - 4, 3); a 6 x 6 green picture at (4, H - 10); and, when
// "Framed" is set, a sunken Win32 edge around the bounds drawn through
// REALGraphicsDC with everything but its 2-pixel band clipped out.
inline constexpr std::int32_t kCaptionX = 6;
inline constexpr std::int32_t kCaptionTop = 4;
inline constexpr std::uint32_t kMarkColor = 0x0000FF;
inline constexpr std::uint32_t kPictureColor = 0x00FF00;

// InstanceData of "TestControl".
struct TestControlData {
    std::uint32_t fillColor; // "FillColor"
    std::uint8_t framed;     // "Framed"
    std::uint8_t answer;     // "Answer": what mouse down, key down and wheel answer
    std::uint8_t reserved[2];
    HostString caption; // "Caption", the default control font's name at first
    std::int32_t tag;   // "Tag": 1 for the first control made, 2 for the next, ...
    Routine handlers[kTestControlEvents]; // the user's handlers, found at open
};
static_assert(offsetof(TestControlData, fillColor) == 0);
static_assert(offsetof(TestControlData, framed) == 4);
static_assert(offsetof(TestControlData, answer) == 5);
static_assert(offsetof(TestControlData, caption) == 8);
static_assert(offsetof(TestControlData, tag) == 12);
static_assert(offsetof(TestControlData, handlers) == 16);
static_assert(sizeof(TestControlData) == 40);

} // namespace vell::test
