// The keys beyond Up and Down, through the key-down callback as the host
// delivers them: Right and Left walk and fold the tree, the keypad's plus
// and minus fold it, Home, End, Page Up and Page Down jump, each only where
// the user's "KeyDown" did not take the key. Each case starts from a tree
// of its own and ends with the list's invariants.
#include "checker.h"
#include "tree_fixture.h"

#include <sstream>

namespace vell::test {
namespace {

constexpr std::int32_t kLeftKey = 37, kRightKey = 39, kUpKey = 38, kDownKey = 40, kHome = 36,
                       kEnd = 35, kPageUp = 33, kPageDown = 34, kF1 = 112;
constexpr std::int32_t kPadPlus = 107, kPadMinus = 109;
constexpr const char* kKeyDownEvent =
    "KeyDown(charCode as Integer, keyCode as Integer, modifiers as Integer) as Boolean";

class Keys : public OpenTreeTest {
  protected:
    // A key that types nothing: both values are its virtual-key code.
    bool key(std::int32_t k, std::int32_t modifiers = 0) {
        return host.keyDown(tree, k, k, modifiers);
    }
    bool press(std::int32_t first, std::int32_t second, std::int32_t modifiers = 0) {
        return host.keyDown(tree, first, second, modifiers);
    }
    std::int32_t rowOf(const std::string& t) {
        for (std::int32_t r = 0; r < rowCount(); ++r)
            if (text(row(r)) == t) return r;
        return -1;
    }
    // Expands the nodes named, in order, by their rows.
    void expandAll(const std::string& names) {
        std::istringstream in(names);
        for (std::string t; in >> t;) expand(row(rowOf(t)));
    }
    std::string anchorText() {
        const std::int32_t s = selectedIndex();
        return s < 0 ? "" : text(row(s));
    }
    // alpha (amber (ash), apple), beta (HasExpander, no children), bravo,
    // charlie; all collapsed.
    void buildTree() {
        host.call(tree, "RemoveAllNodes()");
        HostObject alpha = addTop("alpha");
        HostObject amber = addChild(alpha, "amber");
        addChild(amber, "ash");
        addChild(alpha, "apple");
        HostObject beta = addTop("beta");
        host.set(beta, "HasExpander", true);
        addTop("bravo");
        addTop("charlie");
    }
    // n rows "r0", "r1", ...
    void buildRows(int n) {
        host.call(tree, "RemoveAllNodes()");
        for (int i = 0; i < n; ++i) addTop("r" + std::to_string(i));
    }
    // Selects rows as the user's code does: the anchor last.
    void selectRows(const std::vector<std::int32_t>& rows) {
        for (std::int32_t r : rows) host.call(tree, "AddToSelection(index as Integer)", r);
    }
};

// A key, the tree before (nodes expanded, the anchor), and the tree, the
// anchor, the events and the callback's answer after.
TEST_F(Keys, RightLeftAndTheKeypadWalkAndFoldTheTree) {
    struct Case {
        const char* name;
        const char* expanded;
        const char* anchor; // "" for no selection
        std::int32_t first, second;
        const char* rows;
        const char* anchorAfter;
        const char* events;
        bool answer;
    };
    const Case cases[] = {
        {"Right expands a collapsed node", "", "alpha", kRightKey, kRightKey,
         "alpha amber apple beta bravo charlie", "alpha",
         "KeyDown 39 39 0; BeforeNodeExpanding alpha 0; NodeExpanded alpha 0", true},
        {"Right on an expanded node selects its first child", "alpha", "alpha", kRightKey,
         kRightKey, "alpha amber apple beta bravo charlie", "amber",
         "KeyDown 39 39 0; SelectionChanged", true},
        {"Right expands a HasExpander node without children", "", "beta", kRightKey, kRightKey,
         "alpha beta bravo charlie", "beta",
         "KeyDown 39 39 0; BeforeNodeExpanding beta 1; NodeExpanded beta 1", true},
        {"Right on an expanded node without children", "beta", "beta", kRightKey, kRightKey,
         "alpha beta bravo charlie", "beta", "KeyDown 39 39 0", false},
        {"Right on a leaf", "", "bravo", kRightKey, kRightKey, "alpha beta bravo charlie", "bravo",
         "KeyDown 39 39 0", false},
        {"Right without a selection", "", "", kRightKey, kRightKey, "alpha beta bravo charlie", "",
         "KeyDown 39 39 0", false},
        {"Left collapses an expanded node", "alpha amber", "alpha", kLeftKey, kLeftKey,
         "alpha beta bravo charlie", "alpha",
         "KeyDown 37 37 0; BeforeNodeCollapsing alpha 0; BeforeNodeCollapsing amber 1; "
         "NodeCollapsed amber 1; NodeCollapsed alpha 0",
         true},
        {"Left collapses a nested node alone", "alpha amber", "amber", kLeftKey, kLeftKey,
         "alpha amber apple beta bravo charlie", "amber",
         "KeyDown 37 37 0; BeforeNodeCollapsing amber 1; NodeCollapsed amber 1", true},
        {"Left on a collapsed child selects its parent", "alpha", "apple", kLeftKey, kLeftKey,
         "alpha amber apple beta bravo charlie", "alpha", "KeyDown 37 37 0; SelectionChanged",
         true},
        {"Left on a grandchild selects its parent", "alpha amber", "ash", kLeftKey, kLeftKey,
         "alpha amber ash apple beta bravo charlie", "amber", "KeyDown 37 37 0; SelectionChanged",
         true},
        {"Left on a collapsed top-level node", "", "alpha", kLeftKey, kLeftKey,
         "alpha beta bravo charlie", "alpha", "KeyDown 37 37 0", false},
        {"keypad plus expands, whatever the first value", "", "alpha", '+', kPadPlus,
         "alpha amber apple beta bravo charlie", "alpha",
         "KeyDown 43 107 0; BeforeNodeExpanding alpha 0; NodeExpanded alpha 0", true},
        {"keypad plus on an expanded node", "alpha", "alpha", kPadPlus, kPadPlus,
         "alpha amber apple beta bravo charlie", "alpha", "KeyDown 107 107 0", false},
        {"keypad minus collapses", "alpha", "alpha", '-', kPadMinus, "alpha beta bravo charlie",
         "alpha", "KeyDown 45 109 0; BeforeNodeCollapsing alpha 0; NodeCollapsed alpha 0", true},
        {"keypad minus does not go to the parent", "alpha", "apple", '-', kPadMinus,
         "alpha amber apple beta bravo charlie", "apple", "KeyDown 45 109 0", false},
    };
    for (const Case& c : cases) {
        buildTree();
        expandAll(c.expanded);
        if (*c.anchor) host.set(tree, "SelectedIndex", rowOf(c.anchor));
        takeEvents();
        EXPECT_EQ(press(c.first, c.second), c.answer) << c.name;
        EXPECT_EQ(rows(), c.rows) << c.name;
        EXPECT_EQ(anchorText(), c.anchorAfter) << c.name;
        EXPECT_EQ(takeEvents(), c.events) << c.name;
        EXPECT_EQ(brokenInvariant(host, tree), "") << c.name;
    }
}

// Left and Right take no Shift: with MultiSelection the parent or the first
// child is selected alone, as without it.
TEST_F(Keys, ShiftWithLeftOrRightStillSelectsTheNewRowAlone) {
    host.set(tree, "MultiSelection", true);
    for (std::int32_t k : {kLeftKey, kRightKey}) {
        buildTree();
        expandAll("alpha");
        // alpha amber apple beta bravo charlie: bravo, then the anchor.
        selectRows({4, k == kLeftKey ? 2 : 0});
        EXPECT_TRUE(key(k, kShift)) << k;
        EXPECT_EQ(selectedRows(), k == kLeftKey ? "0" : "1") << k;
        EXPECT_EQ(brokenInvariant(host, tree), "") << k;
    }
}

TEST_F(Keys, RightFillsAFolderOnDemandAsItsExpanderDoes) {
    buildTree();
    host.set(tree, "SelectedIndex", rowOf("beta"));
    onEvent = [&](const std::string& e, HostObject n, std::int32_t) {
        if (e == "BeforeNodeExpanding") addChild(n, "b1");
    };
    EXPECT_TRUE(key(kRightKey));
    EXPECT_EQ(rows(), "alpha beta b1 bravo charlie");
    onEvent = nullptr;
    takeEvents();
    key(kRightKey); // now expanded with a child
    EXPECT_EQ(anchorText(), "b1");
    key(kLeftKey); // a leaf: to the parent
    EXPECT_EQ(anchorText(), "beta");
    EXPECT_EQ(takeEvents(), "KeyDown 39 39 0; SelectionChanged; KeyDown 37 37 0; SelectionChanged");
}

// The rows area is 146 high: a page is 146 div 18 - 1 = 7 rows.
TEST_F(Keys, HomeEndAndThePageKeysJumpByTheRowsShown) {
    struct Case {
        std::int32_t anchor; // -1: no selection
        std::int32_t key;
        std::int32_t anchorAfter;
        bool changed; // "SelectionChanged" raised
    };
    const Case cases[] = {
        {10, kHome, 0, true},      {0, kHome, 0, false},      {-1, kHome, 0, true},
        {10, kEnd, 29, true},      {29, kEnd, 29, false},     {-1, kEnd, 29, true},
        {10, kPageDown, 17, true}, {25, kPageDown, 29, true}, {29, kPageDown, 29, false},
        {-1, kPageDown, 0, true},  {10, kPageUp, 3, true},    {3, kPageUp, 0, true},
        {0, kPageUp, 0, false},    {-1, kPageUp, 0, true},
    };
    for (bool multi : {false, true}) {
        host.set(tree, "MultiSelection", multi);
        for (const Case& c : cases) {
            buildRows(30);
            if (c.anchor >= 0) host.set(tree, "SelectedIndex", c.anchor);
            takeEvents();
            const std::string what = std::to_string(c.key) + " from " + std::to_string(c.anchor);
            EXPECT_TRUE(key(c.key)) << what;
            EXPECT_EQ(selectedIndex(), c.anchorAfter) << what;
            EXPECT_EQ(selectedRows(), std::to_string(c.anchorAfter)) << what;
            const std::string k = std::to_string(c.key);
            EXPECT_EQ(takeEvents(),
                      "KeyDown " + k + " " + k + " 0" + (c.changed ? "; SelectionChanged" : ""))
                << what;
            EXPECT_EQ(brokenInvariant(host, tree), "") << what;
        }
    }
}

// With MultiSelection, Shift extends as a Shift-click on the target does
// (the anchor ends there); without Shift the target is selected alone, even
// when it was selected among others.
TEST_F(Keys, ShiftExtendsAndAPlainJumpSelectsTheTargetAlone) {
    struct Case {
        const char* name;
        bool multi;
        std::vector<std::int32_t> selected; // the anchor last
        std::int32_t key, modifiers;
        const char* selectedAfter;
        std::int32_t anchorAfter;
        bool changed;
    };
    const Case cases[] = {
        {"Shift+Page Down", true, {10}, kPageDown, kShift, "10 11 12 13 14 15 16 17", 17, true},
        {"Shift+Home", true, {10}, kHome, kShift, "0 1 2 3 4 5 6 7 8 9 10", 0, true},
        {"Shift+End", true, {27}, kEnd, kShift, "27 28 29", 29, true},
        {"Shift+Page Up over selected rows",
         true,
         {3, 4, 5},
         kPageUp,
         kShift,
         "0 1 2 3 4 5",
         0,
         true},
        {"Shift+Page Up, every row between selected",
         true,
         {0, 1, 2, 3, 4, 5},
         kPageUp,
         kShift,
         "0 1 2 3 4 5",
         0,
         true},
        {"Shift at the anchor", true, {29}, kEnd, kShift, "29", 29, false},
        {"Shift without an anchor", true, {4, 8, 2}, kEnd, kShift, "29", 29, true},
        {"Shift without MultiSelection", false, {10}, kEnd, kShift, "29", 29, true},
        {"Control+Home jumps", true, {10}, kHome, kControl, "0", 0, true},
        {"a plain jump deselects the others", true, {2, 5}, kHome, 0, "0", 0, true},
        {"even when the target is selected", true, {0, 5}, kHome, 0, "0", 0, true},
        {"the target alone already", true, {0}, kHome, 0, "0", 0, false},
    };
    for (const Case& c : cases) {
        host.set(tree, "MultiSelection", c.multi);
        buildRows(30);
        selectRows(c.selected);
        if (std::string(c.name) == "Shift without an anchor")
            host.call(tree, "RemoveFromSelection(index as Integer)", 2);
        takeEvents();
        EXPECT_TRUE(key(c.key, c.modifiers)) << c.name;
        EXPECT_EQ(selectedRows(), c.selectedAfter) << c.name;
        EXPECT_EQ(selectedIndex(), c.anchorAfter) << c.name;
        EXPECT_EQ(takeEvents().find("SelectionChanged") != std::string::npos, c.changed) << c.name;
        EXPECT_EQ(brokenInvariant(host, tree), "") << c.name;
    }
}

// At design time there is no scroll bar: a jump requests a redraw instead.
TEST_F(Keys, AtDesignTimeAJumpRedrawsInsteadOfScrolling) {
    buildRows(30);
    host.setInRuntime(false);
    host.paintControl(tree);
    const int paints = host.timesCalled("REALGetControlGraphics");
    EXPECT_TRUE(key(kEnd));
    EXPECT_EQ(selectedIndex(), 29);
    EXPECT_EQ(view().scrollValue, 0);
    EXPECT_EQ(host.timesCalled("REALGetControlGraphics"), paints + 1);
    host.set(tree, "LockDrawing", true);
    EXPECT_TRUE(key(kHome));
    EXPECT_EQ(host.timesCalled("REALGetControlGraphics"), paints + 1) << "LockDrawing holds it";
    host.set(tree, "LockDrawing", false);
}

TEST_F(Keys, AnEmptyTreeLeavesEveryKeyAlone) {
    for (std::int32_t k : {kHome, kEnd, kPageUp, kPageDown, kRightKey, kLeftKey})
        EXPECT_FALSE(key(k)) << k;
    EXPECT_FALSE(press('+', kPadPlus));
    EXPECT_EQ(takeEvents(), "KeyDown 36 36 0; KeyDown 35 35 0; KeyDown 33 33 0; KeyDown 34 34 0; "
                            "KeyDown 39 39 0; KeyDown 37 37 0; KeyDown 43 107 0");
}

// The new keys act only where "KeyDown" did not take the key: no handler,
// or an answer of False with CancelEventAction left clear. Up and Down keep
// theirs: only CancelEventAction stops them.
TEST_F(Keys, TheUsersKeyDownKeepsTheKeysItTakes) {
    enum Handler { kNone, kFalse, kTrue, kCancel };
    struct Case {
        Handler handler;
        std::int32_t key;
        bool acts;
        bool answer;
    };
    const Case cases[] = {
        {kNone, kHome, true, true},         {kFalse, kHome, true, true},
        {kTrue, kHome, false, true},        {kCancel, kHome, false, false},
        {kNone, kRightKey, true, true},     {kTrue, kRightKey, false, true},
        {kCancel, kRightKey, false, false}, {kTrue, kDownKey, true, true},
        {kCancel, kDownKey, false, false},  {kNone, kF1, false, false},
        {kTrue, kF1, false, true},
    };
    for (const Case& c : cases) {
        buildTree();
        // Handlers are found at open.
        if (c.handler == kNone)
            host.setEventHandler(tree, kKeyDownEvent, nullptr);
        else
            handleEvents(tree);
        host.closeControl(tree);
        host.openControl(tree);
        host.set(tree, "SelectedIndex", 1); // beta, HasExpander
        handlerAnswer = c.handler == kTrue;
        cancelIn = c.handler == kCancel ? "KeyDown" : "";
        takeEvents();
        const std::string what = std::to_string(c.handler) + " " + std::to_string(c.key);
        EXPECT_EQ(key(c.key), c.answer) << what;
        const std::string seen = takeEvents();
        const bool acted = seen.find("SelectionChanged") != std::string::npos ||
                           seen.find("BeforeNode") != std::string::npos;
        EXPECT_EQ(acted, c.acts) << what << ": " << seen;
    }
}

// A typed "&" is 38 and "(" 40, with the code of the key that types them
// second: text, not Up and Down; "$" (36) is no Home. Up and Down without a
// second value still move; the other keys need both.
TEST_F(Keys, TypedCharactersWithTheCodesOfKeysAreText) {
    buildRows(5);
    host.set(tree, "SelectedIndex", 2);
    takeEvents();
    EXPECT_FALSE(press('&', '7', kShift)); // no row starts with it
    EXPECT_FALSE(press('(', '9', kShift));
    EXPECT_FALSE(press('$', '4', kShift));
    EXPECT_EQ(selectedIndex(), 2);
    EXPECT_EQ(takeEvents(), "KeyDown 38 55 512; KeyDown 40 57 512; KeyDown 36 52 512");
    EXPECT_TRUE(press(kDownKey, 0));
    EXPECT_EQ(selectedIndex(), 3);
    EXPECT_TRUE(press(kUpKey, 0));
    EXPECT_EQ(selectedIndex(), 2);
    EXPECT_FALSE(press(kHome, 0)); // "$" typed without a key code: text
    EXPECT_EQ(selectedIndex(), 2);
}

TEST_F(Keys, HandlersThatChangeTheTreeDuringAKeyLeaveItActingOnWhatIsThere) {
    // KeyDown removes the anchor's row: Home selects row 0 of what is left.
    buildRows(6);
    host.set(tree, "SelectedIndex", 3);
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        if (e == "KeyDown") host.call(tree, "RemoveNode(index as Integer)", 0);
    };
    takeEvents();
    key(kHome);
    EXPECT_EQ(rows(), "r1 r2 r3 r4 r5");
    EXPECT_EQ(anchorText(), "r1");
    // SelectionChanged of End empties the tree.
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        if (e == "SelectionChanged") host.call(tree, "RemoveAllNodes()");
    };
    key(kEnd);
    EXPECT_EQ(rows(), "");
    EXPECT_EQ(selectedIndex(), -1);
    // BeforeNodeExpanding of Right removes the node it expands.
    onEvent = nullptr;
    buildTree();
    host.set(tree, "SelectedIndex", 0);
    onEvent = [&](const std::string& e, HostObject, std::int32_t index) {
        if (e == "BeforeNodeExpanding") host.call(tree, "RemoveNode(index as Integer)", index);
    };
    key(kRightKey);
    EXPECT_EQ(rows(), "beta bravo charlie");
    // KeyDown closes the window: the control holds itself until it is done.
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        if (e == "KeyDown" && window) {
            host.unlock(window);
            window = nullptr;
        }
    };
    key(kEnd);
    EXPECT_EQ(window, nullptr);
}

} // namespace
} // namespace vell::test
