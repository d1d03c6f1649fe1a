// Controls placed in host windows: their lifecycle, the callbacks the host
// drives with their arguments, focus, state changes, the user's event
// handlers, the host's own events, and painting into the window.
#include "gfx_fixture.h"

#include <vector>

namespace vell::test {
namespace {

// What the user's event handlers saw.
std::vector<std::string> userCalls;
// The answer of the handlers that return a Boolean. Like the list above it is a global, because
// the handlers are plain functions and cannot reach the fixture; SetUp resets both so that no test
// sees what another left.
bool userAnswer = false;

HostBool onMouseDown(HostControl, std::int32_t x, std::int32_t y) {
    userCalls.push_back("MouseDown " + std::to_string(x) + " " + std::to_string(y));
    return userAnswer ? 1 : 0;
}
void onMouseMove(HostControl, std::int32_t x, std::int32_t y) {
    userCalls.push_back("MouseMove " + std::to_string(x) + " " + std::to_string(y));
}
void onMouseExit(HostControl) {
    userCalls.push_back("MouseExit");
}
// The tag is the number the control also logs as #1 or #2, so a test with two controls can tell
// whose handler ran. The data is reached through the current host, as a plain function has no
// other way to it.
void onGotFocus(HostControl c) {
    userCalls.push_back("GotFocus #" +
                        std::to_string(Host::current().data<TestControlData>(c)->tag));
}
void onLostFocus(HostControl c) {
    userCalls.push_back("LostFocus #" +
                        std::to_string(Host::current().data<TestControlData>(c)->tag));
}
// The modifiers are written in decimal here but in hexadecimal in the control's log, so 0x1000
// appears as 4096.
HostBool onKeyDown(HostControl, std::int32_t a, std::int32_t b, std::int32_t m) {
    userCalls.push_back("KeyDown " + std::to_string(a) + " " + std::to_string(b) + " " +
                        std::to_string(m));
    return userAnswer ? 1 : 0;
}

class Controls : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        userCalls.clear();
        userAnswer = false;
        window = host.newWindow(200, 120);
        // A fatal failure in SetUp skips the test body but not TearDown, which is why TearDown
        // checks the window before it releases it.
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (window) host.unlock(window);
        GfxTest::TearDown();
    }
    // The numbers are left, top, width and height, so the default control covers x 10 to 89 and y
    // 20 to 59 of the 200 x 120 window.
    HostControl place(Rect bounds = Rect{10, 20, 80, 40}) {
        return host.placeControl(window, "TestControl", bounds);
    }
    // Handlers are attached under the exact text of the control's own declaration, since the host
    // accepts no other spelling of it.
    void handleAll(HostControl c) {
        host.setEventHandler(c, kTestControlEventDeclarations[kEventMouseDown],
                             routine(onMouseDown));
        host.setEventHandler(c, kTestControlEventDeclarations[kEventMouseMove],
                             routine(onMouseMove));
        host.setEventHandler(c, kTestControlEventDeclarations[kEventMouseExit],
                             routine(onMouseExit));
        host.setEventHandler(c, kTestControlEventDeclarations[kEventGotFocus], routine(onGotFocus));
        host.setEventHandler(c, kTestControlEventDeclarations[kEventLostFocus],
                             routine(onLostFocus));
        host.setEventHandler(c, kTestControlEventDeclarations[kEventKeyDown], routine(onKeyDown));
    }
    // Releases the window in the middle of a test and clears the pointer, so that TearDown does
    // not release the same reference again.
    void endWindow() {
        host.unlock(window);
        window = nullptr;
    }

    HostObject window = nullptr;
};

TEST_F(Controls, ConstructionFollowsPlacementAndTheWindowsEndClosesAndDestroys) {
    HostControl a = place();
    HostControl b = place(Rect{100, 20, 50, 50});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(takeLog(), "#1 construct size=0\n#2 construct size=0\n");
    EXPECT_EQ(host.refCount(a), 1) << "the window holds the control's reference";
    EXPECT_EQ(host.controlWindow(a), window);
    // The string comes with a reference of its own, which the test gives back after reading the
    // text.
    HostString caption = host.get<HostString>(a, "Caption");
    EXPECT_EQ(Host::text(caption), "System") << "the default control font";
    host.unlock(caption);

    // Only the first control is opened, so the two show different ends: an open control is closed
    // and then destroyed, one that was never opened is just destroyed.
    host.openControl(a);
    EXPECT_EQ(takeLog(), "#1 open runtime=1\n");
    endWindow();
    // The window held the one reference to each control, so its end destroys both. The close comes
    // before the first destroy, while all the controls still exist.
    EXPECT_EQ(takeLog(), "#1 close\n#1 destroy\n#2 destroy\n");
    EXPECT_FALSE(host.alive(a));
    EXPECT_FALSE(host.alive(b));
}

TEST_F(Controls, RemovingAControlClosesItAndItsLastReferenceDestroysIt) {
    HostControl a = place();
    host.openControl(a);
    takeLog();
    host.lock(a); // someone else keeps it
    host.removeControl(a);
    // Closing belongs to leaving the window and destruction to the last reference. The extra lock
    // keeps the two apart here.
    EXPECT_EQ(takeLog(), "#1 close\n");
    EXPECT_EQ(host.controlWindow(a), nullptr);
    // Each query the probe makes sets one bit when it is answered. A placed control also gives 32
    // and 64, as a later test shows; those two are missing once it has no window.
    EXPECT_EQ(host.call<std::int32_t>(probe_, probe::kControlQueries, a), 1 | 2 | 4 | 8)
        << "bounds and state stay; no window, no graphics";
    host.unlock(a);
    EXPECT_EQ(takeLog(), "#1 destroy\n");
    EXPECT_TRUE(host.violations().empty());
}

TEST_F(Controls, DesignTimeIsWhatTheHostSays) {
    // Set before the control is opened, because the control logs the value from its open callback.
    host.setInRuntime(false);
    HostControl a = place();
    host.openControl(a);
    EXPECT_EQ(takeLog(), "#1 construct size=0\n#1 open runtime=0\n");
}

TEST_F(Controls, CallbacksGetWindowCoordinatesModifiersAndAnswerWhatTheControlSays) {
    HostControl c = place(); // at 10, 20
    host.openControl(c);
    takeLog();
    // The window point 15, 25 lies 5, 5 inside a control placed at 10, 20, and the log shows both.
    // The gotFocus line comes first because the control asks for the focus during its mouseDown
    // and the host calls back at once, before that line is written.
    EXPECT_FALSE(host.mouseDown(c, 15, 25, 0x1200));
    EXPECT_EQ(takeLog(), "#1 gotFocus focus=1 window=1\n#1 mouseDown 15 25 0x1200 at 5 5\n");
    host.mouseDrag(c, 16, 27);
    host.mouseUp(c, 17, 28);
    EXPECT_FALSE(host.keyDown(c, 38, 40, 0x200));
    EXPECT_FALSE(host.mouseWheel(c, 30, 40, -120));
    EXPECT_EQ(takeLog(), "#1 mouseDrag 16 27\n#1 mouseUp 17 28\n#1 keyDown 38 40 0x200\n"
                         "#1 mouseWheel 30 40 -120\n");

    // From here the control answers true, which the host must pass on to its caller. The next
    // mouseDown logs no gotFocus, since the control already has the focus.
    host.set<bool>(c, "Answer", true);
    EXPECT_TRUE(host.mouseDown(c, 11, 21));
    EXPECT_TRUE(host.keyDown(c, 65, 0, 0));
    EXPECT_TRUE(host.mouseWheel(c, 0, 0, 120));
    EXPECT_EQ(takeLog(), "#1 mouseDown 11 21 0x0 at 1 1\n#1 keyDown 65 0 0x0\n"
                         "#1 mouseWheel 0 0 120\n");

    host.closeControl(c);
    // The first close is in order and only the repeated one is a violation; the two openings below
    // work the same way.
    host.closeControl(c);
    EXPECT_EQ(host.takeViolations().size(), 1u) << "closing a closed control";
    host.openControl(c);
    host.openControl(c);
    EXPECT_EQ(host.takeViolations().size(), 1u) << "opening an open control";
}

TEST_F(Controls, FocusMovesWithLostFocusFirst) {
    HostControl a = place();
    HostControl b = place(Rect{100, 20, 50, 50});
    handleAll(a);
    handleAll(b);
    host.openControl(a);
    host.openControl(b);
    takeLog();

    host.setControlFocus(a, true);
    EXPECT_EQ(takeLog(), "#1 gotFocus focus=1 window=1\n");
    host.setControlFocus(a, true);
    EXPECT_EQ(takeLog(), "") << "focusing the focused control changes nothing";

    host.mouseDown(b, 120, 30); // the control asks for the focus itself
    // The control that loses the focus is told first and already sees focus=0, so there is no
    // moment at which both believe they have it.
    EXPECT_EQ(takeLog(), "#1 lostFocus focus=0\n#2 gotFocus focus=1 window=1\n"
                         "#2 mouseDown 120 30 0x0 at 20 10\n");
    EXPECT_FALSE(host.controlFocus(a));
    EXPECT_TRUE(host.controlFocus(b));
    // The list is not cleared in between, so it holds the whole history from the first focus on.
    // The click at 120, 30 reaches the handler as 20, 10, counted from the control's corner at
    // 100, 20.
    EXPECT_EQ(userCalls, (std::vector<std::string>{"GotFocus #1", "LostFocus #1", "GotFocus #2",
                                                   "MouseDown 20 10"}));

    host.setControlFocus(a, false);
    EXPECT_EQ(takeLog(), "") << "a control without the focus cannot lose it";
    host.setControlFocus(b, false);
    EXPECT_EQ(takeLog(), "#2 lostFocus focus=0\n");
    // Bit 16 of the answer stands for having the focus.
    EXPECT_EQ(host.call<std::int32_t>(probe_, probe::kControlQueries, b) & 16, 0);
}

TEST_F(Controls, StateChangesReachOpenControlsOnly) {
    HostControl c = place();
    takeLog();
    host.setControlBounds(c, Rect{0, 0, 30, 30});
    host.setControlEnabled(c, false);
    EXPECT_EQ(takeLog(), "") << "not open yet";
    // Puts the original state back, so that the changes after opening are measured from the bounds
    // and flags the control was placed with.
    host.setControlEnabled(c, true);
    host.setControlBounds(c, Rect{10, 20, 80, 40});
    host.openControl(c);
    takeLog();

    // The log gives the bounds as top, left, bottom, right: left 30, top 40, width 50 and height
    // 20 become 40,30,60,80. The numbers before them tell the kind of change: 8 for bounds, 2 for
    // enabled, 4 for visibility of the control or its tab panel. The last call passes its own
    // number, 1, straight through.
    host.setControlBounds(c, Rect{30, 40, 50, 20});
    host.setControlEnabled(c, false);
    host.setControlVisible(c, false);
    host.setTabPanelVisible(c, false);
    host.stateChanged(c, 1);
    EXPECT_EQ(takeLog(), "#1 stateChanged 8 visible=1 panel=1 enabled=1 bounds=40,30,60,80\n"
                         "#1 stateChanged 2 visible=1 panel=1 enabled=0 bounds=40,30,60,80\n"
                         "#1 stateChanged 4 visible=0 panel=1 enabled=0 bounds=40,30,60,80\n"
                         "#1 stateChanged 4 visible=0 panel=0 enabled=0 bounds=40,30,60,80\n"
                         "#1 stateChanged 1 visible=0 panel=0 enabled=0 bounds=40,30,60,80\n");
    host.setControlEnabled(c, false);
    host.setControlBounds(c, Rect{30, 40, 50, 20});
    EXPECT_EQ(takeLog(), "") << "nothing changed";
    EXPECT_EQ(host.controlBounds(c), (Rect{30, 40, 50, 20}));

    // The first two leave the range of a signed 16-bit number, -40000 by its left edge and 32760 +
    // 10 = 32770 by its bottom edge; the third has a negative width. The placement below fails in
    // the same way at 32000 + 1000 = 33000.
    for (Rect bad : {Rect{-40000, 0, 10, 10}, Rect{0, 32760, 10, 10}, Rect{0, 0, -1, 10}}) {
        host.setControlBounds(c, bad);
        EXPECT_EQ(host.takeViolations().size(), 1u) << bad.left << "," << bad.top;
    }
    EXPECT_EQ(host.placeControl(window, "TestControl", Rect{32000, 0, 1000, 5}), nullptr);
    EXPECT_EQ(host.placeControl(window, "NoSuchControl", Rect{0, 0, 5, 5}), nullptr);
    // GfxProbe is a class but not a control, so a registered name alone is not enough.
    EXPECT_EQ(host.placeControl(window, "GfxProbe", Rect{0, 0, 5, 5}), nullptr);
    EXPECT_EQ(host.takeViolations().size(), 3u);
    // The refused bounds caused no stateChanged, and the refused placements never got as far as
    // constructing a control.
    EXPECT_EQ(takeLog(), "");
}

TEST_F(Controls, TheUsersHandlersAreFoundThroughTheirEventWords) {
    HostControl c = place();
    host.setEventHandler(c, kTestControlEventDeclarations[kEventMouseDown], routine(onMouseDown));
    host.setEventHandler(c, kTestControlEventDeclarations[kEventKeyDown], routine(onKeyDown));
    host.openControl(c);
    userAnswer = true;
    // The control's own Answer property is not set here, so a true result can only have come from
    // the user's handler. The handler gets 40, 25, which is 50, 45 less the control's corner.
    EXPECT_TRUE(host.mouseDown(c, 50, 45, 0));
    EXPECT_TRUE(host.keyDown(c, 40, 0, 0x1000));
    EXPECT_EQ(userCalls, (std::vector<std::string>{"MouseDown 40 25", "KeyDown 40 0 4096"}));

    // Words are those the host wrote into the event rows: 0x1000 + row.
    EXPECT_TRUE(host.call<bool>(probe_, probe::kEventInstance, c, 0x1000 + kEventMouseDown));
    // An event without a handler is an ordinary false answer; the check after it makes sure that
    // it is no violation.
    EXPECT_FALSE(host.call<bool>(probe_, probe::kEventInstance, c, 0x1000 + kEventGotFocus));
    EXPECT_TRUE(host.violations().empty());
    // Three ways to ask wrongly: the word just past the last event row, a word below the first
    // one, and a valid word on an object that is not a control.
    host.call<bool>(probe_, probe::kEventInstance, c, 0x1000 + kTestControlEvents);
    host.call<bool>(probe_, probe::kEventInstance, c, 7);
    host.call<bool>(probe_, probe::kEventInstance, probe_, 0x1000);
    EXPECT_EQ(host.takeViolations().size(), 3u);

    host.setEventHandler(c, "Clicked()", routine(onMouseExit));
    host.setEventHandler(c, "MouseDown(x as Integer, y as Integer) as Boolean",
                         routine(onMouseDown));
    EXPECT_EQ(host.takeViolations().size(), 2u) << "only declared events, spelled as declared";
    // A nil handler takes the earlier one away, and the word is then answered as if none had been
    // set.
    host.setEventHandler(c, kTestControlEventDeclarations[kEventMouseDown], nullptr);
    EXPECT_FALSE(host.call<bool>(probe_, probe::kEventInstance, c, 0x1000 + kEventMouseDown));
}

TEST_F(Controls, TheHostsOwnEventsReachTheControlsHandlers) {
    HostControl c = place();
    handleAll(c);
    host.openControl(c);
    takeLog();
    // The arguments are written as std::int32_t because the call takes the event's shape from
    // their types and from the result type asked for.
    host.controlEvent(c, "MouseMove", std::int32_t{3}, std::int32_t{4});
    host.controlEvent(c, "MouseExit");
    EXPECT_FALSE(host.controlEvent<bool>(c, "MouseDown", std::int32_t{5}, std::int32_t{6}));
    EXPECT_EQ(takeLog(), "#1 MouseMove 3 4\n#1 MouseExit\n#1 MouseDown 5 6\n");
    // MouseMove and MouseExit were passed on to the user's handlers. The host's MouseDown reached
    // the control but is absent here, although a handler is attached: the control only logs it.
    EXPECT_EQ(userCalls, (std::vector<std::string>{"MouseMove 3 4", "MouseExit"}));

    // Events the control does not handle are the host's own business.
    host.controlEvent(c, "MouseEnter");
    host.controlEvent(c, "MouseUp", std::int32_t{1}, std::int32_t{1});
    EXPECT_EQ(takeLog(), "");
    EXPECT_TRUE(host.violations().empty());
    // Unlike the two events before, this is not one the host has. The next calls use real events
    // in the wrong shape: MouseMove without y, and MouseExit with a result it does not give.
    host.controlEvent(c, "Resized");
    host.controlEvent(c, "MouseMove", std::int32_t{3});
    host.controlEvent<bool>(c, "MouseExit");
    EXPECT_EQ(host.takeViolations().size(), 3u);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(Controls, PaintLandsInTheWindowWithinTheControlsBounds) {
    HostControl c = place(); // 10, 20, 80 x 40
    host.set<Color>(c, "FillColor", Color{0xC0D0E0});
    host.set<bool>(c, "Framed", true);
    host.openControl(c);
    takeLog();
    host.paintControl(c);
    // Painting without a graphics is logged as nil; the control then makes its own and finds its
    // full size of 80 x 40.
    EXPECT_EQ(takeLog(), "#1 paint nil\n#1 scene 80x40 ascent>0=1 width>0=1\n");
    // The points read next are the first pixels outside on each side: x 9 and 90, y 19 and 60,
    // around a control that covers 10 to 89 and 20 to 59.
    Image img = host.snapshot(window);
    // The fill reached past the control, but the control's clip kept it inside.
    EXPECT_EQ(img.at(9, 40), kWhite);
    EXPECT_EQ(img.at(90, 40), kWhite);
    EXPECT_EQ(img.at(50, 19), kWhite);
    EXPECT_EQ(img.at(50, 60), kWhite);
    EXPECT_EQ(img.at(60, 40), 0xC0D0E0u);
    // The sunken frame on the bounds, drawn by Win32 in window coordinates.
    EXPECT_EQ(img.at(10, 40), systemColor(COLOR_3DSHADOW));
    // The edge is two pixels wide, so columns 10 and 11 are dark, 88 and 89 are light, and column
    // 12 is the first to show the fill.
    EXPECT_EQ(img.at(11, 40), systemColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(img.at(89, 40), systemColor(COLOR_3DHILIGHT));
    EXPECT_EQ(img.at(88, 40), systemColor(COLOR_3DLIGHT));
    EXPECT_EQ(img.at(12, 40), 0xC0D0E0u) << "the edge's middle was clipped out";
    // The blue mark, the green picture and the caption, in control coordinates.
    EXPECT_EQ(img.at(10 + 80 - 4, 20 + 3), kMarkColor);
    EXPECT_EQ(img.at(10 + 4, 20 + 40 - 10), kPictureColor);
    EXPECT_EQ(img.at(10 + 9, 20 + 40 - 5), kPictureColor);
    // Counts what differs from the fill colour in a 60 x 20 area at the caption. The exact shapes
    // of the letters are not tested, as they depend on the font.
    Ink caption = inkOf(img, 0xC0D0E0, 10 + kCaptionX, 20 + 2, 60, 20);
    EXPECT_TRUE(caption.any());

    // The same control painted into a picture's graphics leaves the window alone.
    Canvas cv = canvas(80, 40);
    // The frame is turned off for the picture only; the window still shows the framed painting,
    // and the last check of this test relies on that.
    host.set<bool>(c, "Framed", false);
    host.paintControl(c, cv.graphics);
    host.drawControlInto(c, cv.graphics);
    EXPECT_EQ(takeLog(), "#1 paint graphics\n#1 scene 80x40 ascent>0=1 width>0=1\n"
                         "#1 drawInto\n#1 scene 80x40 ascent>0=1 width>0=1\n");
    EXPECT_EQ(host.pixel(cv.picture, 40, 20), 0xC0D0E0u);
    EXPECT_EQ(host.pixel(cv.picture, 80 - 4, 3), kMarkColor);

    // A control's snapshot is its part of the window.
    Image part = host.snapshot(c);
    EXPECT_EQ(part.width, 80);
    EXPECT_EQ(part.height, 40);
    // This is the same mark that was found at 86, 23 of the window, now at 76, 3 because the image
    // starts at the control's corner.
    EXPECT_EQ(part.at(80 - 4, 3), kMarkColor);
    // The frame's shadow is still there, so the two unframed paintings into the picture did not
    // touch the window.
    EXPECT_EQ(host.pixel(c, 0, 20), systemColor(COLOR_3DSHADOW));
}

TEST_F(Controls, AControlsGraphicsStartsAtTheControlAndStaysInside) {
    HostControl c = place(Rect{30, 40, 20, 10});
    HostObject g = host.controlGraphics(c);
    ASSERT_NE(g, nullptr);
    // One reference is the test's and one belongs to the graphics, so the window cannot go away
    // while something may still draw on it.
    EXPECT_EQ(host.refCount(window), 2) << "the graphics keeps its window";
    setColor(g, 0xFF0000);
    draw(probe::kFill, g, 0, 0, 1, 1);
    EXPECT_EQ(host.pixel(window, 30, 40), 0xFF0000u);
    setColor(g, 0x00FF00);
    // Runs far past both sides at y 5, which is row 45 of the window. Only x 30 to 49, the
    // control's 20 columns, may show it.
    draw(probe::kLine, g, -100, 5, 300, 5);
    Ink line = inkOf(host.snapshot(window), kWhite, 0, 45, 200, 1);
    EXPECT_EQ(line.left, 30);
    EXPECT_EQ(line.right, 49);
    // Its device context works in window coordinates, clipped to the control.
    draw(probe::kWin32Fill, g, 0, 0, 200, 120, Color{0x0000FF});
    Ink all = inkOf(host.snapshot(window), kWhite);
    EXPECT_EQ(all.left, 30);
    EXPECT_EQ(all.top, 40);
    EXPECT_EQ(all.right, 49);
    EXPECT_EQ(all.bottom, 49);
    // 20 x 10 pixels, so the fill reached every point of the control as well as none outside it.
    EXPECT_EQ(all.count, 200);
    host.unlock(g);

    EXPECT_NE(host.windowHandle(window), nullptr);
    // The plug-in gets the handle as a 32-bit number, so the test narrows its own in the same way
    // before comparing. Windows keeps handles within 32 significant bits.
    EXPECT_EQ(
        host.call<std::int32_t>(probe_, probe::kWindowHandle, c),
        static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(host.windowHandle(window))));
}

TEST_F(Controls, TheDeviceContextOfAControlsGraphicsBelongsToItsWindow) {
    HostControl c = place(Rect{30, 40, 20, 10});
    ASSERT_NE(c, nullptr);
    host.openControl(c);
    const auto handle =
        static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(host.windowHandle(window)));
    ASSERT_NE(handle, 0);

    // The graphics a paint makes for itself, and the one the host hands it.
    host.paintControl(c);
    // Asked after the painting is over: the answer is the window found from the device context
    // during the last paint.
    EXPECT_EQ(host.call<std::int32_t>(probe_, probe::kPaintDCWindow), handle);
    HostGraphics g = host.controlGraphics(c);
    ASSERT_NE(g, nullptr);
    host.paintControl(c, g);
    EXPECT_EQ(host.call<std::int32_t>(probe_, probe::kPaintDCWindow), handle);
    EXPECT_EQ(host.call<std::int32_t>(probe_, probe::kDCWindow, g), handle);
    host.unlock(g);

    // A second window's controls draw on that window, not on the first.
    HostObject other = host.newWindow(50, 30);
    ASSERT_NE(other, nullptr);
    HostControl d = host.placeControl(other, "TestControl", Rect{5, 5, 20, 10});
    ASSERT_NE(d, nullptr);
    HostGraphics og = host.controlGraphics(d);
    const auto otherHandle =
        static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(host.windowHandle(other)));
    // Without this the next check could pass even if the device context belonged to the first
    // window.
    EXPECT_NE(otherHandle, handle);
    EXPECT_EQ(host.call<std::int32_t>(probe_, probe::kDCWindow, og), otherHandle);
    // The graphics keeps its window, so both references must be given back for the second window
    // to end.
    host.unlock(og);
    host.unlock(other);

    // A picture's graphics belongs to no window.
    Canvas cv = canvas(20, 10);
    host.paintControl(c, cv.graphics);
    // Both earlier paints gave a window here, so the 0 shows that the answer was renewed by this
    // paint and not left over.
    EXPECT_EQ(host.call<std::int32_t>(probe_, probe::kPaintDCWindow), 0);
    EXPECT_EQ(host.call<std::int32_t>(probe_, probe::kDCWindow, cv.graphics), 0);
    takeLog();
}

TEST_F(Controls, EveryHostEntryIsAnswered) {
// The list of entries calls this macro once for each entry with all five parts. Only the name is
// used, turned into text for the lookup, so an entry added to the list is tested without a change
// here.
#define VELL_EXPECT_ANSWERED(name, result, params, args, neutral)                                  \
    EXPECT_NE(host.resolve(#name), nullptr) << #name;
    VELL_HOST_ENTRIES(VELL_EXPECT_ANSWERED)
#undef VELL_EXPECT_ANSWERED
}

TEST_F(Controls, WindowsAreRealWindowsOfTheirSize) {
    HWND handle = static_cast<HWND>(host.windowHandle(window));
    ASSERT_NE(handle, nullptr);
    RECT client{};
    // The client area is measured, not the outer rectangle, because the requested size is that of
    // the drawing surface without any borders.
    GetClientRect(handle, &client);
    EXPECT_EQ(client.right - client.left, 200);
    EXPECT_EQ(client.bottom - client.top, 120);
    Image img = host.snapshot(window);
    EXPECT_EQ(img.width, 200);
    EXPECT_FALSE(inkOf(img, kWhite).any()) << "a new window is white";
    EXPECT_TRUE(IsWindowVisible(handle)) << "a new window is shown";
    host.showWindow(window, false);
    EXPECT_FALSE(IsWindowVisible(handle));
    host.showWindow(window, true);
    EXPECT_TRUE(IsWindowVisible(handle));
}

TEST_F(Controls, AResizedWindowIsDrawnAndReadAtItsNewSize) {
    host.resizeWindow(window, 300, 160);
    HWND handle = static_cast<HWND>(host.windowHandle(window));
    RECT client{};
    GetClientRect(handle, &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 160);
    // A control in the new part draws there: its clip reaches the new size.
    // (What the window showed before may be gone: Windows keeps no pixels of
    // a resized window, so both corners are drawn after the resize.)
    HostControl inOld = place(Rect{0, 0, 10, 10});
    // Lies wholly beyond the old 200 x 120 size, from 250, 130 to 289, 149.
    HostControl inNew = place(Rect{250, 130, 40, 20});
    // The first element names std::pair, which gives the braces of the second their type.
    for (auto [c, rgb] : {std::pair{inOld, 0xFF0000u}, {inNew, 0x00FF00u}}) {
        HostObject g = host.controlGraphics(c);
        setColor(g, rgb);
        // One size serves both: it fills the 40 x 20 control exactly, and the clip of the smaller
        // one cuts it to 10 x 10.
        draw(probe::kFill, g, 0, 0, 40, 20);
        host.unlock(g);
    }
    Image img = host.snapshot(window);
    EXPECT_EQ(img.width, 300);
    EXPECT_EQ(img.height, 160);
    EXPECT_EQ(img.at(5, 5), 0xFF0000u);
    // The last pixel of the new control, 250 + 39 and 130 + 19, so the drawing reached its far
    // corner.
    EXPECT_EQ(img.at(289, 149), 0x00FF00u);

    // Smaller again: the window is read at that size.
    host.resizeWindow(window, 120, 80);
    EXPECT_EQ(host.snapshot(window).width, 120);
    EXPECT_EQ(host.snapshot(window).height, 80);
    EXPECT_TRUE(host.violations().empty());
    host.resizeWindow(window, 0, 80);
    EXPECT_EQ(host.takeViolations().size(), 1u) << "no window of 0 pixels";
    // The refused size left the window at the size it had before.
    EXPECT_EQ(host.snapshot(window).width, 120);
}

TEST_F(Controls, WindowsOfOneTestDoNotCoverEachOther) {
    HostObject second = host.newWindow(300, 50);
    HostObject third = host.newWindow(40, 200);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    RECT r[3]{};
    GetWindowRect(static_cast<HWND>(host.windowHandle(window)), &r[0]);
    GetWindowRect(static_cast<HWND>(host.windowHandle(second)), &r[1]);
    GetWindowRect(static_cast<HWND>(host.windowHandle(third)), &r[2]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(r[i].left, 0) << i;
        EXPECT_GE(r[i].top, 0) << i;
        // The right and bottom of a window rectangle lie one past its last pixel, so they may
        // equal the screen's size.
        EXPECT_LE(r[i].right, GetSystemMetrics(SM_CXSCREEN)) << i;
        EXPECT_LE(r[i].bottom, GetSystemMetrics(SM_CYSCREEN)) << i;
        // Comparing each window only with those before it covers the three pairs once and never a
        // window with itself. Windows that merely touch do not count as intersecting.
        for (int j = 0; j < i; ++j) {
            RECT both{};
            EXPECT_FALSE(IntersectRect(&both, &r[i], &r[j])) << i << " and " << j;
        }
    }
    // Each keeps its own pixels.
    HostGraphics g =
        host.controlGraphics(host.placeControl(second, "TestControl", Rect{0, 0, 300, 50}));
    // The control covers the whole second window, so the fill may reach all of it and must still
    // leave the other two white.
    draw(probe::kWin32Fill, g, 0, 0, 300, 50, Color{0x0000FF});
    host.unlock(g);
    EXPECT_FALSE(inkOf(host.snapshot(window), kWhite).any());
    EXPECT_FALSE(inkOf(host.snapshot(third), kWhite).any());
    // Blue is given as the background here, so a count of 0 means that no pixel of another colour
    // is left.
    EXPECT_EQ(inkOf(host.snapshot(second), 0x0000FF).count, 0);
    host.unlock(second);
    host.unlock(third);
}

TEST_F(Controls, BevelColoursAreThereUntilRemoved) {
    EXPECT_EQ(host.call<Color>(probe_, probe::kBevel, true), Color{0xFFFFFF});
    EXPECT_EQ(host.call<Color>(probe_, probe::kBevel, false), Color{0x808080});
    host.removeGlobalMethod("", "LightBevelColor() as Color");
    // Only the light colour was removed. Its value falls to 0, while the dark one is a separate
    // function and keeps its own.
    EXPECT_EQ(host.call<Color>(probe_, probe::kBevel, true), Color{0});
    EXPECT_EQ(host.call<Color>(probe_, probe::kBevel, false), Color{0x808080});
}

TEST_F(Controls, WrongObjectsForControlsAreViolations) {
    HostControl c = place();
    HostObject variant = host.newVariant(std::int32_t{1});
    struct Fake {
        std::uint32_t words[16];
    } fake{};
    // Zeroed memory posing as an object: the host can read it, but must find that no live object
    // is there.
    auto dead = reinterpret_cast<HostObject>(&fake);
    // Every query on something that is no placed control: seven violations,
    // and every answer false or nil.
    for (HostObject wrong : {HostObject{nullptr}, variant, dead, window, probe_}) {
        // The answer is a set of bits, so 0 means that not one query succeeded. The window and the
        // probe are live objects and still count as wrong, because they are not controls.
        EXPECT_EQ(host.call<std::int32_t>(probe_, probe::kControlQueries, wrong), 0);
        EXPECT_EQ(host.takeViolations().size(), 7u);
    }
    EXPECT_EQ(host.call<std::int32_t>(probe_, probe::kWindowHandle, variant), 0);
    EXPECT_EQ(host.takeViolations().size(), 2u) << "the control, then the nil window";
    // A placed control is still answered in full after all the refusals. Only 16 is missing, as
    // this control does not have the focus.
    EXPECT_EQ(host.call<std::int32_t>(probe_, probe::kControlQueries, c), 1 | 2 | 4 | 8 | 32 | 64);
    // The plus sign turns each lambda into a plain function pointer, which gives the list a single
    // type to loop over.
    for (auto run : {+[](Host&h, HostObject o) { h.mouseDown(o, 0, 0); },
                     +[](Host&h, HostObject o) { h.openControl(o); },
                     +[](Host&h, HostObject o) { h.paintControl(o); },
                     +[](Host&h, HostObject o) { h.setControlFocus(o, true); },
                     +[](Host&h, HostObject o) { h.removeControl(o); }}) {
        run(host, variant);
        EXPECT_EQ(host.takeViolations().size(), 1u);
    }
    // Here the control is right and the graphics is wrong. A paint may go without a graphics, but
    // drawing into one needs it, so nil is a violation for the second call.
    host.paintControl(c, variant);
    host.drawControlInto(c, nullptr);
    EXPECT_EQ(host.takeViolations().size(), 2u);
    // The construction is the only entry: no wrong call and no wrong graphics got through to the
    // control's callbacks.
    EXPECT_EQ(takeLog(), "#1 construct size=0\n");
    host.unlock(variant);
}

} // namespace
} // namespace vell::test
