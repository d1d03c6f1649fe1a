// A plug-in made only for the tests of the host's windows, controls,
// pictures and graphics (testcontrol.h describes what it does). It is built
// from the same host binding as the deliverables and registered as the tree
// view will be: one class, then one control.
#include "testcontrol.h"

#include "hostbinding/entries.h"
#include "hostbinding/instance.h"
#include "hostbinding/methodslot.h"
#include "hostbinding/plugin.h"
#include "hostbinding/refs.h"
#include "hostbinding/rows.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace vell {

const std::int32_t kPluginVersion = 6;

namespace {

using test::GfxProbeData;
using test::TestControlData;

// ---- the record of callbacks, shared by every control of the plug-in -------

char callbackLog[8000];
// The number of characters recorded, which is also where the next line is written.
int callbackLogLength = 0;
// Grows with each construction and does not fall when a control goes, so a tag is not used twice
// between two calls of startUp.
std::int32_t controlsMade = 0;
// WindowFromDC of the device context of the graphics the last paint drew with.
std::uintptr_t paintDCWindow = 0;

// Appends one line that begins with the control's tag, which tells the controls apart in the
// shared log. If the text does not fit, the length jumps to the last index. Later calls then find
// room for the closing zero only and return at once, until takeLog empties the log.
void note(std::int32_t tag, const char* format, ...) {
    int room = static_cast<int>(sizeof callbackLog) - callbackLogLength;
    if (room <= 1) return;
    int n = std::snprintf(callbackLog + callbackLogLength, static_cast<std::size_t>(room), "#%d ",
                          static_cast<int>(tag));
    if (n < 0 || n >= room) return;
    callbackLogLength += n;
    room -= n;
    va_list args;
    va_start(args, format);
    n = std::vsnprintf(callbackLog + callbackLogLength, static_cast<std::size_t>(room), format,
                       args);
    va_end(args);
    // vsnprintf returns the length it needed, not what it wrote. The newline takes one more byte
    // beside the closing zero: with room for 10, a text of 8 fits and one of 9 does not.
    if (n < 0 || n >= room - 1) {
        callbackLogLength = static_cast<int>(sizeof callbackLog) - 1;
        return;
    }
    callbackLogLength += n;
    callbackLog[callbackLogLength++] = '\n';
    callbackLog[callbackLogLength] = '\0';
}

// ---- the control --------------------------------------------------------------

extern ControlDefinition testControl;

TestControlData* data(HostControl c) {
    return instanceData<TestControlData>(testControl, c);
}

// The user's handler of an event row, found at open; a row without one is
// not raised.
template <class R, class... A>
R raiseEvent(HostControl c, int row, R neutral, A... args) {
    // Neutral is what call answers for a row without a handler. R is named by the caller, but A is
    // deduced and becomes part of the handler's signature, so the arguments must already have the
    // exact types the handler takes.
    return MethodSlot<R(HostControl, A...)>(data(c)->handlers[row]).call(neutral, c, args...);
}

void raise(HostControl c, int row) {
    MethodSlot<void(HostControl)>(data(c)->handlers[row]).call(c);
}

// Draws the whole control from its data, for paint with the frame and for drawInto without it.
// Host drawing counts from the control's own corner at 0,0, while the Win32 frame uses the bounds
// as the host gives them.
void paintScene(HostControl c, HostGraphics g, bool frame) {
    TestControlData* d = data(c);
    ControlBounds b{0, 0, 0, 0};
    host::GetControlBounds(c, &b);
    std::int32_t w = b.right - b.left, h = b.bottom - b.top;
    host::graphicsForeColorSetter(g, 0, d->fillColor);
    // The fill goes 10 pixels past the control on each side, from -10 to w + 10. What lies around
    // the control survives only if the host clips the drawing to it.
    host::RuntimeGraphicsFillRect(g, -10, -10, w + 20, h + 20);

    host::graphicsForeColorSetter(g, 0, 0x000000);
    // Font, size and style are set before anything is measured, because the ascent and the width
    // below depend on them.
    host::graphicsTextFontSetter(g, 0, d->caption);
    host::graphicsTextSizeSetter(g, 0, host::PluginDefaultControlFontSize());
    host::graphicsBoldSetter(g, 0, 1);
    host::graphicsItalicSetter(g, 0, 0);
    host::graphicsUnderlineSetter(g, 0, 0);
    std::int32_t ascent = host::RuntimeGraphicsTextAscent(g);
    std::int32_t width = host::RuntimeGraphicsStringWidth(g, d->caption);
    // Text is placed by its baseline, so the ascent is added to the wanted top. A larger font then
    // grows downwards from the same top.
    host::RuntimeGraphicsDrawString(g, d->caption, test::kCaptionX, test::kCaptionTop + ascent, 0);
    host::graphicsPixelSetter(g, w - 4, 3, test::kMarkColor);
    host::RuntimeGraphicsDrawLine(g, test::kCaptionX, h - 2, w - 3, h - 2);

    // newPicture can answer nil, and the scene then simply lacks its small picture. The picture
    // and its graphics are two references, and both are given up here after the copy has been
    // drawn.
    if (HostPicture p = host::newPicture(6, 6, 32)) {
        HostGraphics pg = host::pluginPictureGraphicsGetter(p);
        host::graphicsForeColorSetter(pg, 0, test::kPictureColor);
        host::RuntimeGraphicsFillRect(pg, 0, 0, 6, 6);
        host::RuntimeGraphicsDrawPicture(g, p, 4, h - 10, 6, 6, 0, 0, 6, 6);
        unlockRef(pg);
        unlockRef(p);
    }

    if (frame && d->framed) {
        HDC dc = static_cast<HDC>(host::REALGraphicsDC(g));
        RECT r{b.left, b.top, b.right, b.bottom};
        // The inside is clipped out before the edge is drawn, since BF_MIDDLE would otherwise fill
        // it and cover the scene. For bounds from 5 to 35, only columns 5, 6, 33 and 34 can be
        // drawn on.
        ExcludeClipRect(dc, b.left + 2, b.top + 2, b.right - 2, b.bottom - 2);
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
        // Takes the clip away again, so that later Win32 drawing on this device context is not
        // held to the band.
        SelectClipRgn(dc, nullptr);
    }
    // Ascent and width are recorded only as above zero or not, because their values depend on the
    // fonts of the machine.
    note(d->tag, "scene %dx%d ascent>0=%d width>0=%d", static_cast<int>(w), static_cast<int>(h),
         ascent > 0, width > 0);
}

// The tag comes first because the log line needs it, and the first control gets 1. The caption
// starts as the name of the default font and is a reference, which destroy gives up.
void construct(HostControl c) {
    TestControlData* d = data(c);
    d->tag = ++controlsMade;
    d->fillColor = 0xFFFFFF;
    d->caption = host::PluginDefaultControlFont();
    note(d->tag, "construct size=%d", static_cast<int>(host::PluginDefaultControlFontSize()));
}

void destroy(HostControl c) {
    TestControlData* d = data(c);
    // The line is written while the data is still whole, before the caption is released.
    note(d->tag, "destroy");
    dropRef(d->caption);
}

void paint(HostControl c, HostGraphics g) {
    note(data(c)->tag, "paint %s", g ? "graphics" : "nil");
    // When the host passes no graphics, the control fetches one. Own remembers this, so only a
    // fetched graphics is unlocked at the end, and one passed in stays the host's.
    bool own = g == nullptr;
    if (own) g = host::REALGetControlGraphics(c);
    if (!g) return;
    // Stored before the drawing starts, so that paintWindow can later tell which window the
    // graphics belonged to.
    paintDCWindow =
        reinterpret_cast<std::uintptr_t>(WindowFromDC(static_cast<HDC>(host::REALGraphicsDC(g))));
    paintScene(c, g, true);
    if (own) unlockRef(g);
}

HostBool mouseDown(HostControl c, std::int32_t x, std::int32_t y, std::int32_t modifiers) {
    TestControlData* d = data(c);
    // Focus is asked for only when the control lacks it, so a click on a focused control makes no
    // second request.
    if (!host::REALGetControlFocus(c)) host::REALSetControlFocus(c, 1);
    ControlBounds b{0, 0, 0, 0};
    host::GetControlBounds(c, &b);
    note(d->tag, "mouseDown %d %d 0x%x at %d %d", static_cast<int>(x), static_cast<int>(y),
         static_cast<unsigned>(modifiers), static_cast<int>(x - b.left),
         static_cast<int>(y - b.top));
    // The position arrives in the coordinates of the bounds, and the user's handler gets it
    // relative to the control: x = 12 with left = 5 becomes 7. The log line holds both forms.
    HostBool handled = raiseEvent<HostBool>(c, test::kEventMouseDown, 0, std::int32_t{x - b.left},
                                            std::int32_t{y - b.top});
    // This reads as (answer or handled) ? 1 : 0. The handler has already run by then, so setting
    // Answer does not keep the event from the user.
    return d->answer || handled ? 1 : 0;
}

void mouseDrag(HostControl c, std::int32_t x, std::int32_t y) {
    note(data(c)->tag, "mouseDrag %d %d", static_cast<int>(x), static_cast<int>(y));
}

void mouseUp(HostControl c, std::int32_t x, std::int32_t y) {
    note(data(c)->tag, "mouseUp %d %d", static_cast<int>(x), static_cast<int>(y));
}

void gotFocus(HostControl c) {
    HWND window = static_cast<HWND>(host::REALGetWindowHandle(host::getControlWindow(c)));
    // The focus is asked for inside the callback, so the log shows whether the host had already
    // moved it when it called.
    note(data(c)->tag, "gotFocus focus=%d window=%d", host::REALGetControlFocus(c),
         window != nullptr);
    raise(c, test::kEventGotFocus);
}

void lostFocus(HostControl c) {
    note(data(c)->tag, "lostFocus focus=%d", host::REALGetControlFocus(c));
    raise(c, test::kEventLostFocus);
}

HostBool keyDown(HostControl c, std::int32_t key, std::int32_t code, std::int32_t modifiers) {
    note(data(c)->tag, "keyDown %d %d 0x%x", static_cast<int>(key), static_cast<int>(code),
         static_cast<unsigned>(modifiers));
    HostBool handled = raiseEvent<HostBool>(c, test::kEventKeyDown, 0, key, code, modifiers);
    // Decided as in mouseDown: either the Answer property or the user's handler can claim the key.
    return data(c)->answer || handled ? 1 : 0;
}

void open(HostControl c) {
    TestControlData* d = data(c);
    // Row i of the event table fills handlers[i], the index that the kEvent constants use. The
    // lookup happens once, so raising an event later needs no search.
    for (int row = 0; row < test::kTestControlEvents; ++row)
        d->handlers[row] = host::GetEventInstance(c, testControl.events[row].hostWord);
    note(d->tag, "open runtime=%d", host::REALinRuntime());
}

void close(HostControl c) {
    note(data(c)->tag, "close");
}

void drawInto(HostControl c, HostGraphics g) {
    note(data(c)->tag, "drawInto");
    // The frame is left out here because its coordinates come from the control's bounds, which
    // need not match the graphics passed in.
    paintScene(c, g, false);
}

void stateChanged(HostControl c, std::int32_t bits) {
    ControlBounds b{0, 0, 0, 0};
    host::GetControlBounds(c, &b);
    // The bounds are recorded as top, left, bottom, right, with the vertical value first, unlike
    // the x and y of the mouse lines.
    note(data(c)->tag, "stateChanged %d visible=%d panel=%d enabled=%d bounds=%d,%d,%d,%d",
         static_cast<int>(bits), host::GetControlVisible(c), host::GetTabPanelVisible(c),
         host::REALGetControlEnabled(c), b.top, b.left, b.bottom, b.right);
}

HostBool mouseWheel(HostControl c, std::int32_t x, std::int32_t y, std::int32_t delta) {
    note(data(c)->tag, "mouseWheel %d %d %d", static_cast<int>(x), static_cast<int>(y),
         static_cast<int>(delta));
    // No event is raised for the wheel, so the Answer property alone decides.
    return data(c)->answer;
}

// The control's own handlers of the host's events.
void ownMouseMove(HostControl c, std::int32_t x, std::int32_t y) {
    // The capital letter sets the host's event apart from the behaviour callbacks, whose names
    // start small. The event is recorded first and then passed on to the user's handler.
    note(data(c)->tag, "MouseMove %d %d", static_cast<int>(x), static_cast<int>(y));
    MethodSlot<void(HostControl, std::int32_t, std::int32_t)>(
        data(c)->handlers[test::kEventMouseMove])
        .call(c, x, y);
}

void ownMouseExit(HostControl c) {
    note(data(c)->tag, "MouseExit");
    raise(c, test::kEventMouseExit);
}

HostBool ownMouseDown(HostControl c, std::int32_t x, std::int32_t y) {
    note(data(c)->tag, "MouseDown %d %d", static_cast<int>(x), static_cast<int>(y));
    // The event is only recorded and answered with false; the user's MouseDown event is raised
    // from mouseDown instead.
    return 0;
}

using rows::inGroup;
using rows::stored;

// Each row ties a property to a byte offset in TestControlData, so the type named in a row has to
// fit its field. Tag is read only because the log lines are labelled with it.
const PropertyEntry controlProperties[] = {
    inGroup("Appearance", stored("FillColor", "Color", offsetof(TestControlData, fillColor))),
    inGroup("Appearance", stored("Framed", "Boolean", offsetof(TestControlData, framed))),
    inGroup("Font", stored("Caption", "String", offsetof(TestControlData, caption))),
    inGroup(nullptr, stored("Answer", "Boolean", offsetof(TestControlData, answer))),
    inGroup(nullptr, rows::storedReadOnly("Tag", "Integer", offsetof(TestControlData, tag))),
};

// The order must be that of the kEvent constants, since handlers are stored and raised by row
// number.
EventEntry controlEvents[] = {
    rows::event(test::kTestControlEventDeclarations[0]),
    rows::event(test::kTestControlEventDeclarations[1]),
    rows::event(test::kTestControlEventDeclarations[2]),
    rows::event(test::kTestControlEventDeclarations[3]),
    rows::event(test::kTestControlEventDeclarations[4]),
    rows::event(test::kTestControlEventDeclarations[5]),
};
// The loop in open runs to kTestControlEvents and would read past a shorter table.
static_assert(std::size(controlEvents) == test::kTestControlEvents);

const EventInstanceEntry controlEventInstances[] = {
    rows::handles("MouseMove", routine(ownMouseMove)),
    rows::handles("MouseExit", routine(ownMouseExit)),
    rows::handles("MouseDown(x as Integer,y as Integer) as Boolean", routine(ownMouseDown)),
};

// Each pair joins a slot to a function, and the function's parameters have to be those the host
// passes for that slot. ownMouseMove, ownMouseExit and ownMouseDown are absent because they answer
// events and not slots.
const ControlBehaviour behaviour = rows::behaviourTable({
    {kConstructSlot, routine(construct)},
    {kDestroySlot, routine(destroy)},
    {kPaintSlot, routine(paint)},
    {kMouseDownSlot, routine(mouseDown)},
    {kMouseDragSlot, routine(mouseDrag)},
    {kMouseUpSlot, routine(mouseUp)},
    {kGotFocusSlot, routine(gotFocus)},
    {kLostFocusSlot, routine(lostFocus)},
    {kKeyDownSlot, routine(keyDown)},
    {kOpenSlot, routine(open)},
    {kCloseSlot, routine(close)},
    {kDrawIntoSlot, routine(drawInto)},
    {kStateChangedSlot, routine(stateChanged)},
    {kMouseWheelSlot, routine(mouseWheel)},
});

// Defined after the tables it points to and declared extern further up, because data needs it to
// find a control's fields. The size given here covers the whole of TestControlData.
ControlDefinition testControl = rows::controlRecord(
    {6, "TestControl", sizeof(TestControlData), {0, 0, 0, 0, 0}}, controlProperties, nullptr,
    controlEvents, behaviour, controlEventInstances);

// ---- the probe: one drawing entry per method ----------------------------------

extern ClassDefinition probeClass;

GfxProbeData* probe(HostObject self) {
    return instanceData<GfxProbeData>(probeClass, self);
}

// Moves the shared log into the probe's own data, where the test reads it, and starts a new one.
// The extra byte is the closing zero, so the probe's buffer has to be at least as large as
// callbackLog.
void takeLog(HostObject self) {
    GfxProbeData* p = probe(self);
    std::memcpy(p->log, callbackLog, static_cast<std::size_t>(callbackLogLength) + 1);
    p->logLength = callbackLogLength;
    callbackLogLength = 0;
    callbackLog[0] = '\0';
}

// The plain drawing entries from here on pass their arguments to the host as they come, nil and
// wrong objects included, so that a test sees the host's own answer to them. The unnamed first
// parameter is the probe, which they do not need.
void line(HostObject, HostGraphics g, std::int32_t x1, std::int32_t y1, std::int32_t x2,
          std::int32_t y2) {
    host::RuntimeGraphicsDrawLine(g, x1, y1, x2, y2);
}
void fill(HostObject, HostGraphics g, std::int32_t x, std::int32_t y, std::int32_t w,
          std::int32_t h) {
    host::RuntimeGraphicsFillRect(g, x, y, w, h);
}
void frame(HostObject, HostGraphics g, std::int32_t x, std::int32_t y, std::int32_t w,
           std::int32_t h) {
    host::RuntimeGraphicsDrawRect(g, x, y, w, h);
}
void pixel(HostObject, HostGraphics g, std::int32_t x, std::int32_t y, std::uint32_t c) {
    host::graphicsPixelSetter(g, x, y, c);
}
void text(HostObject, HostGraphics g, HostString s, std::int32_t x, std::int32_t y) {
    host::RuntimeGraphicsDrawString(g, s, x, y, 0);
}
std::int32_t textWidth(HostObject, HostGraphics g, HostString s) {
    return host::RuntimeGraphicsStringWidth(g, s);
}
std::int32_t ascent(HostObject, HostGraphics g) {
    return host::RuntimeGraphicsTextAscent(g);
}
void copy(HostObject, HostGraphics g, HostPicture p, std::int32_t x, std::int32_t y, std::int32_t w,
          std::int32_t h, std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh) {
    host::RuntimeGraphicsDrawPicture(g, p, x, y, w, h, sx, sy, sw, sh);
}
void setColor(HostObject, HostGraphics g, std::uint32_t c) {
    host::graphicsForeColorSetter(g, 0, c);
}
void setStyle(HostObject, HostGraphics g, HostBool bold, HostBool italic, HostBool underline) {
    host::graphicsBoldSetter(g, 0, bold);
    host::graphicsItalicSetter(g, 0, italic);
    host::graphicsUnderlineSetter(g, 0, underline);
}
void setFont(HostObject, HostGraphics g, HostString name, std::int32_t size) {
    host::graphicsTextFontSetter(g, 0, name);
    host::graphicsTextSizeSetter(g, 0, size);
}
// A sunken edge drawn by Win32 on the graphics' device context, with the
// inside clipped out so that only its 2-pixel band can be drawn.
void edge(HostObject, HostGraphics g, std::int32_t left, std::int32_t top, std::int32_t right,
          std::int32_t bottom) {
    HDC dc = static_cast<HDC>(host::REALGraphicsDC(g));
    // Without a device context there is nothing to draw on, so the call ends before any Win32
    // function gets a nil handle.
    if (!dc) return;
    RECT r{left, top, right, bottom};
    ExcludeClipRect(dc, left + 2, top + 2, right - 2, bottom - 2);
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
    // Removes the clip set above, unlike clipOut, which leaves its own in place for the test to
    // observe.
    SelectClipRgn(dc, nullptr);
}
// A rectangle filled by Win32 on the graphics' device context.
void win32Fill(HostObject, HostGraphics g, std::int32_t left, std::int32_t top, std::int32_t right,
               std::int32_t bottom, std::uint32_t rgb) {
    HDC dc = static_cast<HDC>(host::REALGraphicsDC(g));
    if (!dc) return;
    RECT r{left, top, right, bottom};
    // RGB puts red in the lowest byte, the reverse of 0x00RRGGBB, so the channels are taken apart
    // first. Passed on as it is, 0xFF0000 would come out blue.
    HBRUSH brush = CreateSolidBrush(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}
HostPicture makePicture(HostObject, std::int32_t w, std::int32_t h, std::int32_t depth) {
    return host::newPicture(w, h, depth);
}
HostGraphics pictureGraphics(HostObject, HostPicture p) {
    return host::pluginPictureGraphicsGetter(p);
}
// Reads a picture's description with the entry of that kind (0: the older
// lockPictureDescription) and ends it again.
HostBool describe(HostObject self, HostPicture p, std::int32_t kind) {
    GfxProbeData* d = probe(self);
    PictureDescription desc{{0, 0, 0, 0, 0, 0}};
    // The older entry gives no result, so kind 0 counts as a success.
    HostBool ok = 1;
    if (kind == 0)
        host::lockPictureDescription(p, &desc);
    else
        ok = host::REALLockPictureDescription(p, &desc, kind);
    // The words are copied out even after a refusal, and then they are the zeros set above unless
    // the host wrote to them. The address in word 0 is meant for use only while the description is
    // locked.
    std::memcpy(d->description, desc.word, sizeof desc.word);
    // Unlocking only after a success matters, because ending a description that was never begun is
    // itself a violation.
    if (ok) host::unlockPictureDescription(p);
    return ok;
}
// A pixel read through the description's pixel address, as 0x00RRGGBB.
std::uint32_t describedPixel(HostObject, HostPicture p, std::int32_t x, std::int32_t y) {
    PictureDescription desc{{0, 0, 0, 0, 0, 0}};
    // A pixel has a zero top byte, so 0xFFFFFFFF cannot be mistaken for one. It stands for a
    // refused lock here and for a position outside the picture below.
    if (!host::REALLockPictureDescription(p, &desc, 7)) return 0xFFFFFFFF;
    std::uint32_t rgb = 0xFFFFFFFF;
    // The signs are checked first, so the casts for comparing with the unsigned width and height
    // do not change the values.
    if (x >= 0 && y >= 0 && static_cast<std::uint32_t>(x) < desc.word[2] &&
        static_cast<std::uint32_t>(y) < desc.word[3]) {
        // Rows lie word 1 bytes apart and a pixel takes 4. In a picture 7 wide, pixel 6,4 starts
        // at 4 * 28 + 6 * 4 = 136.
        const auto* row =
            reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(desc.word[0])) +
            static_cast<std::size_t>(y) * desc.word[1];
        const std::uint8_t* px = row + static_cast<std::size_t>(x) * 4;
        rgb = (std::uint32_t{px[2]} << 16) | (std::uint32_t{px[1]} << 8) | px[0];
    }
    // Reached for positions outside the picture too, so a successful lock does not stay behind.
    host::unlockPictureDescription(p);
    return rgb;
}
void unlockDescription(HostObject, HostPicture p) {
    // Ends a description without having begun one, which lets a test provoke the violation.
    host::unlockPictureDescription(p);
}
std::int32_t screenDepth(HostObject) {
    // The screen is a reference of its own and is given up only after its depth has been read.
    HostObject screen = host::getScreen(0);
    std::int32_t depth = host::screenDepthGetter(screen, 0);
    unlockRef(screen);
    return depth;
}
std::uint32_t bevel(HostObject, HostBool light) {
    // The method is looked up by its full declaration at each call, and 0 is the answer if the
    // lookup finds nothing.
    const MethodSlot<std::uint32_t()> color(host::REALLoadGlobalMethod(
        "", light ? "LightBevelColor() as Color" : "DarkBevelColor() as Color"));
    return color.call(0);
}
// Locks a picture's description without ending it.
HostBool lockOnly(HostObject, HostPicture p) {
    // The description itself is lost on return while the lock stays, so a later unlockDescription
    // has to end it.
    PictureDescription desc{{0, 0, 0, 0, 0, 0}};
    return host::REALLockPictureDescription(p, &desc, 7);
}
// Excludes a rectangle from the clip of the graphics' device context and
// leaves it so.
void clipOut(HostObject, HostGraphics g, std::int32_t left, std::int32_t top, std::int32_t right,
             std::int32_t bottom) {
    if (HDC dc = static_cast<HDC>(host::REALGraphicsDC(g)))
        ExcludeClipRect(dc, left, top, right, bottom);
}
// Takes the event's word itself and not a row number, so a test can also ask for words that belong
// to no event.
HostBool eventInstance(HostObject, HostControl c, std::int32_t word) {
    return host::GetEventInstance(c, static_cast<std::uint32_t>(word)) != nullptr;
}
// Asks every control query of an object: bit 0 bounds filled, 1 visible,
// 2 in a visible panel, 3 enabled, 4 focused, 5 has a window, 6 a graphics.
std::int32_t controlQueries(HostObject, HostControl c) {
    // A top still at -1 afterwards means that nothing was filled in, so a control asked about here
    // must not have its top at -1.
    ControlBounds b{-1, -1, -1, -1};
    host::GetControlBounds(c, &b);
    // The answers add up in one number: a visible, enabled control in a visible panel, with a
    // window and a graphics but no focus, gives 1 + 2 + 4 + 8 + 32 + 64 = 111.
    std::int32_t bits = b.top != -1 ? 1 : 0;
    bits |= host::GetControlVisible(c) ? 2 : 0;
    bits |= host::GetTabPanelVisible(c) ? 4 : 0;
    bits |= host::REALGetControlEnabled(c) ? 8 : 0;
    bits |= host::REALGetControlFocus(c) ? 16 : 0;
    bits |= host::getControlWindow(c) ? 32 : 0;
    // The graphics is fetched only to see whether there is one, and the reference has to be given
    // back.
    if (HostGraphics g = host::REALGetControlGraphics(c)) {
        bits |= 64;
        unlockRef(g);
    }
    return bits;
}
// The Win32 handle of the control's window, as an Integer.
std::int32_t windowHandle(HostObject, HostControl c) {
    // Windows keeps window handles within 32 significant bits, so an Integer can hold one even in
    // a 64-bit process.
    return static_cast<std::int32_t>(
        reinterpret_cast<std::uintptr_t>(host::REALGetWindowHandle(host::getControlWindow(c))));
}
// WindowFromDC of the graphics' device context, as an Integer.
std::int32_t dcWindow(HostObject, HostGraphics g) {
    return static_cast<std::int32_t>(
        reinterpret_cast<std::uintptr_t>(WindowFromDC(static_cast<HDC>(host::REALGraphicsDC(g)))));
}
// The same of the graphics the last paint drew with; 0 before any paint.
std::int32_t paintWindow(HostObject) {
    return static_cast<std::int32_t>(paintDCWindow);
}

using rows::method;

// Each row ties a routine to the declaration a test calls it by. The types in the declaration have
// to agree with the routine's parameters after the probe itself.
const MethodEntry probeMethods[] = {
    method(routine(takeLog), test::probe::kTakeLog),
    method(routine(line), test::probe::kLine),
    method(routine(fill), test::probe::kFill),
    method(routine(frame), test::probe::kFrame),
    method(routine(pixel), test::probe::kPixel),
    method(routine(text), test::probe::kText),
    method(routine(textWidth), test::probe::kTextWidth),
    method(routine(ascent), test::probe::kAscent),
    method(routine(copy), test::probe::kCopy),
    method(routine(setColor), test::probe::kSetColor),
    method(routine(setStyle), test::probe::kSetStyle),
    method(routine(setFont), test::probe::kSetFont),
    method(routine(edge), test::probe::kEdge),
    method(routine(win32Fill), test::probe::kWin32Fill),
    method(routine(makePicture), test::probe::kMakePicture),
    method(routine(pictureGraphics), test::probe::kPictureGraphics),
    method(routine(describe), test::probe::kDescribe),
    method(routine(describedPixel), test::probe::kDescribedPixel),
    method(routine(unlockDescription), test::probe::kUnlockDescription),
    method(routine(screenDepth), test::probe::kScreenDepth),
    method(routine(bevel), test::probe::kBevel),
    method(routine(lockOnly), test::probe::kLockOnly),
    method(routine(clipOut), test::probe::kClipOut),
    method(routine(eventInstance), test::probe::kEventInstance),
    method(routine(controlQueries), test::probe::kControlQueries),
    method(routine(windowHandle), test::probe::kWindowHandle),
    method(routine(dcWindow), test::probe::kDCWindow),
    method(routine(paintWindow), test::probe::kPaintDCWindow),
};

// Comes after the method table it refers to, while the extern declaration above lets the probe
// function use it earlier.
ClassDefinition probeClass =
    rows::classRecord({6, "GfxProbe", sizeof(GfxProbeData), nullptr, nullptr}, probeMethods);

} // namespace

// Sets the shared state back before the class and the control are registered, so the first control
// made after this gets tag 1 and paintWindow answers 0 until something is painted.
void startUp() {
    callbackLogLength = 0;
    controlsMade = 0;
    paintDCWindow = 0;
    host::PluginRegisterClass(&probeClass);
    host::PluginRegisterControl(&testControl);
}

} // namespace vell
