// Start-up: the version gate, what is bound at once and in which order, the
// records as the host reads them, and the routines found later at run time.
#include "checker.h"
#include "tree_fixture.h"

#ifndef _WIN32
#include "vell/switches.h"
#endif

namespace vell::test {
namespace {

using hostrt::ClassInfo;
using hostrt::PropertyInfo;

// Most tests here work on the host, window and tree members of the fixture. The version gate test
// makes its own Host for each case, because the version has to be set before the plug-in is loaded
// and the names asked for must be counted from nothing.
class Startup : public TreeTest {};

// The two cases 5.49 and 5.5 pin the limit from both sides: 5.49 is refused and 5.5 is accepted.
// 2023.0 shows that a much larger number, in the style of a year, passes the same comparison.
TEST_F(Startup, TheVersionGateDecidesBothRegistrations) {
    struct Case {
        double version;
        bool registered;
    } cases[] = {{5.5, true}, {2023.0, true}, {5.49, false}};
    for (const Case& c : cases) {
        Host h;
        h.setVersion(c.version);
        // Loading succeeds for the refused version too, so a refusal has to be read from the empty
        // list of registrations and not from this result.
        ASSERT_TRUE(h.load("VellTreeView"));
        if (c.registered) {
            EXPECT_EQ(h.registrations(),
                      (std::vector<std::string>{"class TreeViewNode", "control TreeView"}));
        } else {
            EXPECT_TRUE(h.registrations().empty()) << c.version;
            // A refused plug-in has asked for these two names and no more. They are the first two
            // of the longer list in the next test, so the gate must stay ahead of every other
            // lookup.
            EXPECT_EQ(h.askedNames(),
                      (std::vector<std::string>{"RegisterPluginVersion", "REALGetRBVersion"}));
        }
        EXPECT_TRUE(h.violations().empty()) << c.version;
    }
}

TEST_F(Startup, TheEagerEntriesAreBoundInTheirOrderBeforeTheRecords) {
    allowUnknownTypeNames(); // the containers' classes are not loaded
    load("VellTreeView");
    // The vectors are compared whole, so a name added, dropped or moved fails the test. The
    // version routines come first because the gate needs them, and the two registration routines
    // come last, when the routines listed before them are already bound.
    const std::vector<std::string> expected = {"RegisterPluginVersion",
                                               "REALGetRBVersion",
                                               "REALLockString",
                                               "REALUnlockString",
                                               "REALUnlockObject",
                                               "REALLockObject",
                                               "RuntimeGraphicsDrawPicture",
                                               "graphicsForeColorSetter",
                                               "graphicsPixelSetter",
                                               "graphicsUnderlineSetter",
                                               "graphicsBoldSetter",
                                               "graphicsItalicSetter",
                                               "graphicsTextSizeSetter",
                                               "graphicsTextFontSetter",
                                               "PluginDefaultControlFont",
                                               "PluginDefaultControlFontSize",
                                               "RuntimeGraphicsDrawString",
                                               "RuntimeGraphicsTextAscent",
                                               "RuntimeGraphicsStringWidth",
                                               "RuntimeGraphicsFillRect",
                                               "RuntimeGraphicsDrawRect",
                                               "REALLockPictureDescription",
                                               "PluginRegisterClass",
                                               "PluginRegisterControl"};
    EXPECT_EQ(host.askedNames(), expected);
}

TEST_F(Startup, TheRecordsCarryTheirSizesWordsAndTables) {
    allowUnknownTypeNames();
    load("VellTreeView");
    const ClassInfo* nodeInfo = host.findClass("TreeViewNode");
    const ClassInfo* control = host.findClass("TreeView");
    // Both pointers are read in the lines below, so the test must stop here if either class was
    // not registered.
    ASSERT_TRUE(nodeInfo && control);
    EXPECT_EQ(nodeInfo->dataSize, 48);
    EXPECT_EQ(nodeInfo->properties.size(), 9u); // with CheckState
    EXPECT_EQ(nodeInfo->methods.size(), 11u);
    const ControlDefinition* def = control->controlDef;
    EXPECT_EQ(def->version, 6);
    EXPECT_EQ(def->dataSize, 392);
    // Copies the five words out of the record, so that one comparison covers their values and
    // their order.
    EXPECT_EQ(std::vector<std::int32_t>(def->hostWords, def->hostWords + 5),
              (std::vector<std::int32_t>{321, 169, 170, 171, 200}));
    // The first 27, 19 and 15 rows, then the additions' own: renaming in
    // place 2 properties, 2 methods and 2 events, the check boxes 2
    // properties and 2 events, the node drag 2 properties, 2 methods and 3
    // events.
    EXPECT_EQ(def->propertyCount, 27 + 2 + 2 + 2);
    // The sums come to 33 properties, 23 methods and 22 events. Each addend stands for one group
    // of rows, so whoever adds rows should add a term here and name it in the comment above.
    EXPECT_EQ(def->methodCount, 19 + 2 + 2);
    EXPECT_EQ(def->eventCount, 15 + 2 + 2 + 3);
    EXPECT_EQ(def->eventInstanceCount, 3);
    // Collects the indices of the slots that are not null. The expected list leaves 11, 13 to 18,
    // 20, 21 and everything from 23 up empty, so a function put in a neighbouring slot fails the
    // test even though the number of filled slots stays the same.
    std::vector<int> filled;
    for (int i = 0; i < kBehaviourSlots; ++i)
        if (def->behaviour->slot[i]) filled.push_back(i);
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 19, 22}));
    // Stored rows: the host reads them at their offsets; groups decide the flags.
    struct Row {
        // The rows without a group expect flags 2 and those with a group expect flags 1. The
        // params run from 0 for MultiSelection to 388 for CancelEventAction, which is still below
        // the data size of 392 checked above.
        const char* name;
        const char* group;
        std::uint32_t flags, param;
    } rows[] = {{"CancelEventAction", nullptr, 2, 388}, {"SelectionColor", "Colors", 1, 8},
                {"MultiSelection", "Behavior", 1, 0},   {"TextFont", "Font", 1, 68},
                {"SelectedIndex", nullptr, 2, 80},      {"LockDrawing", nullptr, 2, 202},
                {"NodeOddColor", "Colors", 1, 264}};
    for (const Row& r : rows) {
        const PropertyInfo* p = control->property(r.name);
        ASSERT_NE(p, nullptr) << r.name;
        EXPECT_EQ(p->entry->flags, r.flags) << r.name;
        EXPECT_EQ(p->entry->param, r.param) << r.name;
        // A std::string cannot be made from a null pointer, so a missing group becomes "-" on both
        // sides before they are compared.
        EXPECT_EQ(std::string(p->entry->group ? p->entry->group : "-"),
                  std::string(r.group ? r.group : "-"));
    }
    const PropertyInfo* style = control->property("MacExpanderStyle");
    // Asserted and not just expected, because the next two lines index entries 0 and 1.
    ASSERT_EQ(style->entry->enumerationCount, 2);
    EXPECT_STREQ(style->entry->enumeration[0], "Native Triangles");
    EXPECT_STREQ(style->entry->enumeration[1], "Plus");
}

TEST_F(Startup, TheArrayRoutinesAreFoundOnceTheCollectionRoutinesForEveryNewCollection) {
    loadPlugins();
    ASSERT_NE(openTree(), nullptr);
    // The baseline is taken after the first tree is open, so the lookups made up to then, those
    // for the array routines among them, are left out of the differences below.
    const int first = host.timesCalled("REALLoadObjectMethod");
    HostControl second = host.placeControl(window, "TreeView", Rect{0, 0, 50, 50});
    host.openControl(second);
    // The second control adds 7 lookups, those for its own collection. Were the array routines
    // looked up again for each control, the difference would be larger than 7.
    EXPECT_EQ(host.timesCalled("REALLoadObjectMethod") - first, 7);
    host.call(second, "RemoveAllNodes()"); // a new collection: found again
    EXPECT_EQ(host.timesCalled("REALLoadObjectMethod") - first, 14);
}

TEST_F(Startup, ConstructAndOpenSetTheRecordUp) {
    loadPlugins();
    window = host.newWindow(300, 200);
    tree = host.placeControl(window, "TreeView", Rect{10, 10, 200, 100});
    // From here to the check of visibleNodes the control has been placed but not opened, so these
    // values must come from its construction alone.
    EXPECT_EQ(view().selectedIndex, -1);
    EXPECT_EQ(view().scrollBarWidth, 16);
    EXPECT_EQ(view().inactiveSelectionColor, 0xEBEBEBu);
    EXPECT_EQ(view().backColor, 0xFFFFFFu);
    EXPECT_EQ(view().winDrawTreeLines, 1);
    EXPECT_EQ(view().columnCount, 1);
    EXPECT_EQ(view().header.trackedColumn, -1);
    EXPECT_EQ(view().visibleNodes, nullptr);
    // Set before open, so that open has three columns to lay out.
    host.set(tree, "ColumnCount", std::int32_t{3});
    host.openControl(tree);
    EXPECT_TRUE(view().isOpen);
    EXPECT_NE(view().verticalDots, nullptr);
    // Open sets the columns up again from the bounds: half, then the rest shared.
    EXPECT_EQ(host.call<std::int32_t>(tree, "ColumnWidth(index as Integer) as Integer", 0), 100);
    // The control is 200 wide. Column 0 takes half, 100, and the other 100 is shared by columns 1
    // and 2, which gives 50 each.
    EXPECT_EQ(host.call<std::int32_t>(tree, "ColumnWidth(index as Integer) as Integer", 1), 50);
    HostString t = host.newString("Name");
    host.assign(tree, "ColumnHeaderText(index as Integer) as String", t, 1);
    // The test gives up its own reference before it reads the title back, so the control must have
    // kept the string alive by itself.
    host.unlock(t);
    HostString back =
        host.call<HostString>(tree, "ColumnHeaderText(index as Integer) as String", 1);
    EXPECT_EQ(host.text(back), "Name");
    // The getter hands its caller a reference, which has to be unlocked here or it would be left
    // over at the end.
    host.unlock(back);
    host.closeControl(tree);
    EXPECT_FALSE(view().isOpen);
    EXPECT_EQ(view().verticalDots, nullptr);
    host.openControl(tree); // the columns are set up again, without titles
    // A column without a title answers a null string, so there is nothing to unlock this time.
    EXPECT_EQ(host.call<HostString>(tree, "ColumnHeaderText(index as Integer) as String", 1),
              nullptr);
}

TEST_F(Startup, AControlNeverOpenedIsDestroyedCleanly) {
    loadPlugins();
    window = host.newWindow(100, 100);
    tree = host.placeControl(window, "TreeView", Rect{0, 0, 50, 50});
    // Open and close have not run, so destroy must cope with a record that holds no more than its
    // construction put there.
    host.removeControl(tree);
    tree = nullptr;
}

// A layout makes the row buffer and, with a header, the header picture: close
// releases them, and so does destroy for a control that is not open, also
// when the layout ran before open or after close.
TEST_F(Startup, WhatALayoutMakesIsReleasedByCloseOrDestroy) {
    loadPlugins();
    using Run = void (*)(Host&, HostControl);
    // Each entry is a lambda without captures, which converts to the plain function pointer Run,
    // so one table can drive any host and control. The answers are dropped because just the layout
    // that the call causes matters here.
    const struct Layout {
        const char* name;
        Run run;
    } layouts[] = {
        {"GetMeasure(1)",
         [](Host& h, HostControl c) {
             h.call<std::int32_t>(c, "GetMeasure(part as Integer) as Integer", 1);
         }},
        {"GetMeasure(2)",
         [](Host& h, HostControl c) {
             h.call<std::int32_t>(c, "GetMeasure(part as Integer) as Integer", 2);
         }},
        {"VerticalScrollbarMax",
         [](Host& h, HostControl c) { h.get<std::int32_t>(c, "VerticalScrollbarMax"); }},
        {"VerticalScrollbarValue =",
         [](Host& h, HostControl c) { h.set(c, "VerticalScrollbarValue", std::int32_t{5}); }},
        {"ScrollNodeToView",
         [](Host& h, HostControl c) { h.call(c, "ScrollNodeToView(index as Integer)", 3); }},
        {"state change 8", [](Host& h, HostControl c) { h.stateChanged(c, 8); }},
        {"paint", [](Host& h, HostControl c) { h.paintControl(c); }},
    };
    // Seven layouts, three moments and a header or none make 42 runs, each with a window and
    // control of its own. The values index whenNames, so both lists must keep the same order.
    enum When { kBeforeOpen, kBeforeOpenAndOpen, kAfterClose };
    const char* const whenNames[] = {"before open", "before open, then open", "after close"};
    for (const Layout& layout : layouts)
        for (When when : {kBeforeOpen, kBeforeOpenAndOpen, kAfterClose})
            for (bool header : {false, true}) {
                SCOPED_TRACE(std::string(layout.name) + " " + whenNames[when] +
                             (header ? ", with a header" : ""));
                HostWindow w = host.newWindow(300, 200);
                HostControl c = host.placeControl(w, "TreeView", Rect{10, 10, 200, 100});
                // Set before any layout runs, because the header picture is made when there is a
                // header.
                host.set(c, "HasHeader", header);
                // After a full open, paint and close, the layout below makes its objects anew on a
                // closed control. No second close follows, so destroy has to release them.
                if (when == kAfterClose) {
                    host.openControl(c);
                    host.paintControl(c);
                    host.closeControl(c);
                }
                layout.run(host, c);
                // Here the objects from the layout before open are still present when open runs.
                // Open, the second layout and close must neither lose them nor leave destroy
                // something to release twice.
                if (when == kBeforeOpenAndOpen) {
                    host.openControl(c);
                    layout.run(host, c);
                    host.closeControl(c);
                }
                host.unlock(w); // destroys the control
                // Checked after every run, so that a leftover is reported under the trace of the
                // combination that caused it and does not spill over into the next one.
                expectClean();
            }
}

TEST_F(Startup, EventHandlersAreFoundAtOpen) {
    loadPlugins();
    // Must come before openTree, since the handlers are looked up at open. One event has a handler
    // and the header click has none, so its entry stays null.
    handleOnly({"SelectionChanged"});
    ASSERT_NE(openTree(), nullptr);
    EXPECT_NE(view().eventHandlers[tree::kSelectionChangedEvent], nullptr);
    EXPECT_EQ(view().eventHandlers[tree::kHeaderClickEvent], nullptr);
}

#ifndef _WIN32
class VisualStyles : public TreeTest {
  protected:
    // The switches belong to the process and not to a host, so they are put back here. Otherwise
    // the Windows version and theme setting of one test would reach the next.
    void TearDown() override {
        vellwin32::reset();
        TreeTest::TearDown();
    }
};

TEST_F(VisualStyles, ThemesAreSharedByTheOpenTreeViewsOfTheProcess) {
    struct Case {
        const char* name;
        std::uint32_t major, minor;
        bool themes;
        // The number of themes open while both controls are open. In the NT 5.0 case themes could
        // be opened but the version is too low, and in the last case the version is high enough
        // but no theme opens, so both expect 0.
        int open;
    } cases[] = {{"NT 5.1: TREEVIEW, HEADER and the check boxes' BUTTON", 5, 1, true, 3},
                 {"NT 5.0: not looked up", 5, 0, true, 0},
                 {"no TREEVIEW theme", 6, 0, false, 0}};
    for (const Case& c : cases) {
        vellwin32::reset();
        vellwin32::switches().majorVersion = c.major;
        vellwin32::switches().minorVersion = c.minor;
        vellwin32::switches().themesOpen = c.themes;
        Host h;
        // The classes the tree view refers to are loaded before it, so unknown type names need not
        // be allowed as in the tests that load VellTreeView alone.
        ASSERT_TRUE(h.load("VellInterfaces") && h.load("VellObjectArray") &&
                    h.load("VellObjectCollection") && h.load("VellTreeView"));
        HostWindow w = h.newWindow(200, 200);
        HostControl a = h.placeControl(w, "TreeView", Rect{0, 0, 50, 50});
        HostControl b = h.placeControl(w, "TreeView", Rect{60, 0, 50, 50});
        h.openControl(a);
        h.openControl(b);
        // With two trees open the first case still counts 3 themes, not 6, which shows that they
        // are shared.
        EXPECT_EQ(vellwin32::openThemes(), c.open) << c.name;
        h.closeControl(a);
        // The tree that is still open needs the themes, so closing the first one must leave the
        // count as it was. Closing the last one brings it to 0.
        EXPECT_EQ(vellwin32::openThemes(), c.open) << c.name;
        h.closeControl(b);
        EXPECT_EQ(vellwin32::openThemes(), 0) << c.name;
        h.unlock(w);
        EXPECT_TRUE(h.violations().empty()) << c.name;
        EXPECT_TRUE(h.account().empty()) << c.name;
    }
}
#endif

} // namespace
} // namespace vell::test
