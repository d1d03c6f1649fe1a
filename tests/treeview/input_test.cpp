// Clicks and keys as the host delivers them: window coordinates, modifier
// bits, and the user's handlers cancelling or answering.
#include "checker.h"
#include "tree_fixture.h"

#ifndef _WIN32
#include "vell/switches.h"
#endif

namespace vell::test {
namespace {

constexpr std::int32_t kLeft = 10, kTop = 10; // the control's place in its window

// Every test starts from a focused control with no row selected and an empty event log. Tests
// steer the handlers through cancelIn, handlerAnswer and onEvent, then compare the text
// takeEvents() returns, so the order of events is checked as well as their presence.
class Input : public CheckedTreeTest {
  protected:
    void SetUp() override {
        CheckedTreeTest::SetUp();
        loadPlugins();
        // A fatal failure here ends SetUp, and the test body is then not run on a missing tree.
        // The height of 150 holds the seven 18-high rows and leaves space below them for clicks
        // that miss.
        ASSERT_NE(openTree(Rect{kLeft, kTop, 200, 150}), nullptr);
        a = addTop("a");
        // The child goes under a collapsed node, so it takes no row: b is row 1 and g row 6 until
        // a test expands a.
        addChild(a, "a1");
        for (const char* t : {"b", "c", "d", "e", "f", "g"}) addTop(t);
        host.setControlFocus(tree, true);
        // Drops what the setup itself raised, so that a test's first takeEvents() holds only its
        // own events.
        takeEvents();
    }
    // x relative to the row's left: 10 is on a top-level node's expander, 35
    // on its text (from 33), 20 between the two.
    bool click(std::int32_t r, std::int32_t x = 35, std::int32_t modifiers = 0) {
        // The host takes window coordinates, while events report control coordinates. Row 2 at x
        // 35 is sent as 47, 57 and arrives as "MouseDown 37 47". The 2 is the inset of the rows,
        // 18 the row height and 9 the middle of a row.
        return host.mouseDown(tree, kLeft + 2 + x, kTop + 2 + r * 18 + 9, modifiers);
    }
    // A key that types nothing: both values are its virtual-key code.
    bool key(std::int32_t k, std::int32_t modifiers = 0) {
        return host.keyDown(tree, k, k, modifiers);
    }
    // Moves the simulated tick count so that the next click on the same row is not taken for a
    // double click. On Windows it does nothing and the real clock runs, so exact timing is tested
    // only in the other build.
    void advanceClock(std::uint32_t ms) {
#ifndef _WIN32
        vellwin32::switches().tickCount += ms;
#else
        (void)ms;
#endif
    }
    HostObject a = nullptr;
};

TEST_F(Input, AClickOnANodeSelectsItWithItsEventsInOrder) {
    EXPECT_FALSE(click(2));
    EXPECT_EQ(takeEvents(), "MouseDown 37 47; NodeMouseDown c 2; SelectionChanged; "
                            "AfterMouseDown c 2");
    EXPECT_EQ(selectedIndex(), 2);
    // The clock has not moved since the first click, so this one raises NodeDoubleClick in place
    // of NodeMouseDown.
    click(2); // already selected: no change
    EXPECT_EQ(takeEvents(), "MouseDown 37 47; NodeDoubleClick c 2; AfterMouseDown c 2");
}

TEST_F(Input, ACancelledMouseDownStopsEverythingAndItsAnswerIsReturned) {
    cancelIn = "MouseDown";
    handlerAnswer = true;
    EXPECT_TRUE(click(2));
    // On the expander of a, which would unfold it if the cancelled MouseDown let the click
    // through; the rows below show that it stays folded.
    click(0, 10);
    EXPECT_EQ(takeEvents(), "MouseDown 37 47; MouseDown 12 11");
    EXPECT_EQ(selectedIndex(), -1);
    EXPECT_EQ(rows(), "a b c d e f g");
}

TEST_F(Input, ACancelledNodeMouseDownKeepsTheSelection) {
    click(1);
    takeEvents();
    cancelIn = "NodeMouseDown";
    advanceClock(1000);
    click(3);
    EXPECT_EQ(takeEvents(), "MouseDown 37 65; NodeMouseDown d 3");
    EXPECT_EQ(selectedIndex(), 1);
}

TEST_F(Input, CancelEventActionLeftSetByAHandlerIsClearedBeforeTheNextMouseDown) {
    cancelIn = "NodeMouseDown";
    click(3);
    // The flag outlives the event that set it. If the next click did not clear it first, that
    // click would be cancelled too, with no handler asking for it.
    EXPECT_TRUE(host.get<bool>(tree, "CancelEventAction")) << "kept as the handler left it";
    EXPECT_EQ(selectedIndex(), -1);
    cancelIn.clear();
    advanceClock(1000);
    click(3);
    EXPECT_EQ(selectedIndex(), 3);
    EXPECT_FALSE(host.get<bool>(tree, "CancelEventAction"));
}

TEST_F(Input, AnExpanderClickTogglesWithoutSelecting) {
    click(0, 10);
    EXPECT_EQ(rows(), "a a1 b c d e f g");
    EXPECT_EQ(takeEvents(), "MouseDown 12 11; BeforeNodeExpanding a 0; NodeExpanded a 0; "
                            "AfterMouseDown a 0");
    // No time has passed since the first expander click, yet this one folds the node again instead
    // of counting as a double click.
    click(0, 10);
    EXPECT_EQ(rows(), "a b c d e f g");
    EXPECT_EQ(selectedIndex(), -1);
}

TEST_F(Input, WhereOnTheRowAClickSelects) {
    // Without the full-row highlight, the gap between expander and text does not select, but the
    // space to the right of the text does. With it, the gap selects as well.
    struct Case {
        bool fullRow;
        std::int32_t x;
        bool selects;
    } cases[] = {{false, 20, false},
                 {false, 35, true},
                 {false, 150, true},
                 {true, 20, true},
                 {true, 190, true}};
    for (const Case& c : cases) {
        host.set(tree, "WinHighlightFullRow", c.fullRow);
        // Puts the selection on another row before each click, so a click that selects nothing
        // shows as 3 and not as a leftover 5.
        host.set(tree, "SelectedIndex", std::int32_t{3});
        advanceClock(1000);
        click(5, c.x);
        EXPECT_EQ(selectedIndex(), c.selects ? 5 : 3) << c.fullRow << " " << c.x;
    }
    click(20); // below the last row
    EXPECT_EQ(events.back(), "AfterMouseDown nil -1");
}

// Control toggles and Shift extends from the anchor with MultiSelection;
// without it both are plain clicks.
TEST_F(Input, ControlAndShiftClicksFollowTheSelectionModel) {
    struct Step {
        std::int32_t row, modifiers;
        const char* selected;
        const char* events; // nullptr: not looked at
    };
    // Both step tables must have the same length. The loop below picks one with a conditional
    // expression, which stays an array only if both types match; otherwise they decay to pointers
    // and the range-for does not compile.
    const Step multiple[] = {
        {2, 0, "2", nullptr},
        {6, kShift, "2 3 4 5 6", nullptr},
        {4, kControl, "2 3 5 6",
         "MouseDown 37 83; NodeMouseDown e 4; SelectionChanged; AfterMouseDown e 4"},
        {1, 0, "1", nullptr}, // a plain click clears the rest
    };
    const Step single[] = {
        {2, 0, "2", nullptr},
        {2, kControl, "2", nullptr}, // selected already: it stays so
        {4, kControl, "4", nullptr},
        {6, kShift, "6",
         "MouseDown 37 119; NodeMouseDown g 6; SelectionChanged; AfterMouseDown g 6"},
    };
    for (bool multi : {true, false}) {
        host.set(tree, "MultiSelection", multi);
        for (const Step& step : multi ? multiple : single) {
            // The single table clicks row 2 twice running, which would be a double click without
            // this wait.
            advanceClock(1000);
            // Steps without expected events leave theirs in the log, so it is emptied before each
            // click.
            takeEvents();
            click(step.row, 35, step.modifiers);
            EXPECT_EQ(selectedRows(), step.selected) << multi << " " << step.row;
            if (step.events) {
                EXPECT_EQ(takeEvents(), step.events);
            }
        }
        // Clears the one row still selected, so that the second pass also begins without a
        // selection.
        host.call(tree, "RemoveFromSelection(index as Integer)", selectedIndex());
    }
}

TEST_F(Input, TheArrowKeysMoveAndExtendTheSelection) {
    EXPECT_TRUE(key(40)); // no selection: nothing moves, no event
    EXPECT_EQ(takeEvents(), "KeyDown 40 40 0");
    host.set(tree, "SelectedIndex", std::int32_t{5});
    takeEvents();
    key(40);
    EXPECT_EQ(selectedIndex(), 6);
    EXPECT_EQ(takeEvents(), "KeyDown 40 40 0; SelectionChanged");
    key(40); // the last row
    EXPECT_EQ(takeEvents(), "KeyDown 40 40 0");
    key(38);
    EXPECT_EQ(selectedIndex(), 5);
    host.call(tree, "RemoveFromSelection(index as Integer)", 5);
    host.set(tree, "MultiSelection", true);
    host.set(tree, "SelectedIndex", std::int32_t{5});
    // Each Shift+Up takes the anchor with it: from 5 to 4, then to 3. That is why the plain Up
    // afterwards lands on row 2 alone.
    key(38, kShift);
    key(38, kShift);
    EXPECT_EQ(selectedRows(), "3 4 5");
    key(38);
    EXPECT_EQ(selectedRows(), "2");
    EXPECT_FALSE(key(112)); // F1, a key the control leaves: the handler's answer
}

// The handler's answer becomes the callback's result but does not hold back the arrows; only
// cancelling KeyDown does, so the last key leaves row 2 selected.
TEST_F(Input, AKeyDownHandlerAnsweringTrueStillLetsTheArrowsWork) {
    host.set(tree, "SelectedIndex", std::int32_t{1});
    handlerAnswer = true;
    EXPECT_TRUE(key(65));
    key(40);
    EXPECT_EQ(selectedIndex(), 2);
    cancelIn = "KeyDown";
    key(40);
    EXPECT_EQ(selectedIndex(), 2);
}

TEST_F(Input, FocusCallbacksRaiseTheirEventsAndSwitchTheSelectionColour) {
    host.setControlFocus(tree, false);
    EXPECT_EQ(takeEvents(), "LostFocus");
    EXPECT_EQ(view().hasFocus, 0);
    EXPECT_EQ(view().currentSelectionColor, 0xEBEBEBu);
    // The control lost the focus above, so GotFocus comes before MouseDown and the selection
    // colour is back to the system's once the click is done.
    click(1); // takes the focus first
    EXPECT_EQ(takeEvents(), "GotFocus; MouseDown 37 29; NodeMouseDown b 1; SelectionChanged; "
                            "AfterMouseDown b 1");
    EXPECT_EQ(view().currentSelectionColor, view().systemSelectionColor);
}

TEST_F(Input, NodeFromPointWritesThroughTheReferencesItIsGiven) {
    // Starts from values no case expects, so a reference that was not written shows up.
    std::int32_t index = 99, part = 99;
    const char* decl = "NodeFromPoint(x as Integer,y as Integer,ByRef nodeIndex as Integer,ByRef "
                       "part as Integer) as TreeViewNode";
    // These are control coordinates, without kLeft and kTop: y 29 is the middle of row 1.
    HostObject n = host.call<HostObject>(tree, decl, 36, 2 + 18 + 9, &index, &part);
    EXPECT_EQ(text(n), "b");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(part, 2);
    host.unlock(n);
    // The part is 1 on the expander, 0 between it and the text, and 7 below the last row, which
    // ends at 2 + 7 * 18 = 128.
    struct Case {
        std::int32_t x, y, index, part;
    } cases[] = {{12, 11, 0, 1}, {20, 11, 0, 0}, {40, 140, -1, 7}};
    for (const Case& c : cases) {
        n = host.call<HostObject>(tree, decl, c.x, c.y, &index, &part);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(part, c.part);
        // A returned node is a reference the caller must unlock; a point on no row gives nil, with
        // nothing to release.
        if (n) host.unlock(n);
    }
    // Null references are accepted: the node is still returned and the two values are not written.
    n = host.call<HostObject>(tree, decl, 36, 11, static_cast<std::int32_t*>(nullptr),
                              static_cast<std::int32_t*>(nullptr));
    EXPECT_EQ(text(n), "a");
    host.unlock(n);
}

#ifndef _WIN32
TEST_F(Input, ADoubleClickIsTheSameRowWithinTheTimeEvenAcrossTheClockWrapping) {
    vellwin32::switches().tickCount = 0xFFFFFF00u;
    click(2);
    // The count goes from 0xFFFFFF00 to 0x80. Only an unsigned difference gives 0x180; comparing
    // the two tick values directly would put the second click before the first.
    vellwin32::switches().tickCount += 0x180; // wrapped around, 384 ms later
    click(2);
    vellwin32::switches().tickCount += 100;
    click(2); // every content click is the new reference
    vellwin32::switches().tickCount += 600;
    click(2);
    vellwin32::switches().tickCount += 10;
    // Only 10 ms later but on another row, so it is a first click again.
    click(3);
    vellwin32::switches().tickCount += 499; // the last tick within the time
    click(3);
    vellwin32::switches().tickCount += 500; // the time itself is too late
    click(3);
    std::vector<std::string> nodeEvents;
    // Keeps the events whose name begins with "Node", which leaves one entry for each click.
    for (auto& e : events)
        if (e.rfind("Node", 0) == 0) nodeEvents.push_back(e);
    EXPECT_EQ(nodeEvents, (std::vector<std::string>{"NodeMouseDown c 2", "NodeDoubleClick c 2",
                                                    "NodeDoubleClick c 2", "NodeMouseDown c 2",
                                                    "NodeMouseDown d 3", "NodeDoubleClick d 3",
                                                    "NodeMouseDown d 3"}));
}
#else
TEST_F(Input, TwoQuickClicksOnARowAreADoubleClick) {
    click(2);
    click(2);
    // The first click fills entries 0 to 3 and the second begins with MouseDown at 4, so its node
    // event is entry 5.
    EXPECT_EQ(events[5], "NodeDoubleClick c 2");
}
#endif

TEST_F(Input, HandlersThatChangeTheTreeMidClickLeaveTheRestActingOnWhatIsThere) {
    // The clicked node removed by its own NodeMouseDown: no selection, and
    // AfterMouseDown finds no row.
    onEvent = [&](const std::string& e, HostObject, std::int32_t index) {
        if (e == "NodeMouseDown") host.call(tree, "RemoveNode(index as Integer)", index);
    };
    // After the removal row 2 is d, but the click belonged to c: d is neither selected nor
    // reported.
    click(2);
    EXPECT_EQ(rows(), "a b d e f g");
    EXPECT_EQ(selectedIndex(), -1);
    EXPECT_EQ(events.back(), "AfterMouseDown nil -1");
    // Everything gone in MouseDown: the click finds no row.
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        if (e == "MouseDown") host.call(tree, "RemoveAllNodes()");
    };
    advanceClock(1000);
    click(1);
    EXPECT_EQ(events.back(), "AfterMouseDown nil -1");
    EXPECT_EQ(rows(), "");
}

TEST_F(Input, HandlersThatChangeTheTreeDuringKeys) {
    expand(a);
    host.set(tree, "SelectedIndex", std::int32_t{1}); // a1
    // KeyDown collapses the selected row's parent: the selection went with it.
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        if (e == "KeyDown") expand(a, false);
    };
    takeEvents();
    // The collapse takes the selection away before the arrow acts, so Down has no row to start
    // from, and the one SelectionChanged comes from the collapse.
    key(40);
    EXPECT_EQ(selectedIndex(), -1);
    EXPECT_EQ(takeEvents(), "KeyDown 40 40 0; BeforeNodeCollapsing a 0; SelectionChanged; "
                            "NodeCollapsed a 0");
    // SelectionChanged removing the node the arrow selected.
    host.set(tree, "SelectedIndex", std::int32_t{2});
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        // The index test limits the removal to the arrow's move from c to d; a SelectionChanged
        // with any other selection removes nothing more.
        if (e == "SelectionChanged" && selectedIndex() == 3)
            host.call(tree, "RemoveNode(index as Integer)", 3);
    };
    key(40);
    EXPECT_EQ(rows(), "a b c e f g");
    EXPECT_EQ(selectedIndex(), -1);
}

TEST_F(Input, AnAfterMouseDownHandlerMayCloseTheWindow) {
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        // The window is released while the click is still being handled, so the control must get
        // through the rest of the call without it. Clearing the pointer keeps this handler from
        // unlocking it twice.
        if (e == "AfterMouseDown" && window) {
            host.unlock(window);
            window = nullptr;
        }
    };
    click(2);
    EXPECT_EQ(window, nullptr);
}

} // namespace
} // namespace vell::test
