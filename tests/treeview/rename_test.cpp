// Renaming a node in place, through the key and mouse callbacks as the host
// delivers them: what starts an edit and what refuses it, the editing keys,
// the clipboard, the mouse in the editor's box, what ends an edit keeping or
// dropping its text, and handlers that change the tree from the two events.
#include "checker.h"
#include "tree_fixture.h"

#include <windows.h>

#ifndef _WIN32
#include "vell/switches.h"
#endif

#include <cstring>
#include <functional>
#include <vector>

namespace vell::test {
namespace {

// Used both to place the control in SetUp and to turn row positions into window coordinates in
// wy(), so moving the control here moves the clicks with it.
constexpr std::int32_t kLeft = 10, kTop = 10; // the control's place in its window
// Some of these codes are also the codes of printable characters: 113 is 'q', 46 is '.', 38 is
// '&'. The first value of a key event therefore cannot tell a key from a typed character; the
// second one decides.
constexpr std::int32_t kF2 = 113, kEnter = 13, kEscape = 27, kTab = 9, kBack = 8, kDelete = 46,
                       kLeftKey = 37, kRightKey = 39, kHome = 36, kEnd = 35, kUpKey = 38,
                       kDownKey = 40;
constexpr const char* kRenameNode = "RenameNode(node As TreeViewNode)";
constexpr const char* kEndRename = "EndRename(keep As Boolean)";

// One key as the host passes it.
struct Key {
    // Handed to host.keyDown() in this order: the character or the key's code, then the key's
    // code, then the modifier keys held.
    std::int32_t first, second, modifiers;
};
// A key that types nothing: both values are its virtual-key code.
Key vk(std::int32_t code, std::int32_t modifiers = 0) {
    // For F2 this gives 113, 113, 0, which the event log shows as "KeyDown 113 113 0".
    return {code, code, modifiers};
}
// A typed character, with the code of the key that types it second.
Key ch(unsigned char c) {
    // For 'x' (120) this is 120 - 97 + 65 = 88, the code of the X key. A '.' gets 190, because its
    // own code 46 is also kDelete and two equal values would read as the Delete key. Other
    // characters, capitals and digits among them, go with 0.
    const std::int32_t code = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c == '.' ? 190 : 0;
    return {c, code, 0};
}

// The clipboard's text as CF_TEXT, through the system's own functions.
bool putClipboard(const char* text) {
    // False here means that the clipboard could not be opened, and nothing on it has changed. From
    // here on each path has to reach CloseClipboard(), or other users of the clipboard stay locked
    // out.
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    bool ok = false;
    if (text) {
        // CF_TEXT has no length of its own and ends at its zero byte, so that byte is copied too.
        const std::size_t n = std::strlen(text) + 1;
        // The clipboard takes memory handles, so the block is allocated as moveable and has an
        // address only between GlobalLock and GlobalUnlock.
        if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, n)) {
            std::memcpy(GlobalLock(block), text, n);
            GlobalUnlock(block);
            ok = SetClipboardData(CF_TEXT, block) != nullptr;
            // Once SetClipboardData succeeds the block belongs to the system and must not be freed
            // here; only after a failure is it still ours.
            if (!ok) GlobalFree(block);
        }
    } else {
        // A null text asks for an empty clipboard, which EmptyClipboard() has already seen to.
        ok = true;
    }
    CloseClipboard();
    return ok;
}
std::string clipboardText() {
    // The answer when the clipboard cannot be opened, holds no text or its block cannot be locked.
    // It differs from "", which is text of no length.
    std::string out = "(none)";
    if (!OpenClipboard(nullptr)) return out;
    // The handle stays the clipboard's own: it is locked to copy the text out, unlocked and never
    // freed. The copy has to be made before the clipboard is closed.
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        if (const char* t = static_cast<const char*>(GlobalLock(block))) {
            out = t;
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return out;
}

// alpha (amber, apple) expanded, beta, "two words"; renaming allowed, the
// control focused and painted.
class Rename : public CheckedTreeTest {
  protected:
    void SetUp() override {
        CheckedTreeTest::SetUp();
        loadPlugins();
        ASSERT_NE(openTree(Rect{kLeft, kTop, 200, 150}), nullptr);
        alpha = addTop("alpha");
        amber = addChild(alpha, "amber");
        addChild(alpha, "apple");
        // Expanded before beta and "two words" are added, so that amber and apple have rows 1 and
        // 2, and the row numbers used throughout the tests hold.
        expand(alpha);
        beta = addTop("beta");
        words = addTop("two words");
        host.set(tree, "AllowRename", true);
        host.setControlFocus(tree, true);
        host.paintControl(tree);
        // Drops the events raised by the setting up, so that a test's first takeEvents() shows
        // only what the test did.
        takeEvents();
    }
    bool press(Key k) { return host.keyDown(tree, k.first, k.second, k.modifiers); }
    void keys(const std::vector<Key>& ks) {
        for (const Key& k : ks) press(k);
    }
    void typeText(const std::string& t) {
        for (char c : t) press(ch(static_cast<unsigned char>(c)));
    }
    bool renaming() { return host.get<bool>(tree, "IsRenaming"); }
    void renameNode(HostObject n) { host.call(tree, kRenameNode, n); }
    void endRename(bool keep) { host.call(tree, kEndRename, keep); }
    // Window coordinates of a point x pixels from a row's left, in its middle.
    std::int32_t wx(std::int32_t x) { return kLeft + 2 + x; }
    // Rows are 18 pixels high and begin 2 pixels below the control's top edge. Row 3 gives 10 + 2
    // + 54 + 9 = 75, the middle of beta's row.
    std::int32_t wy(std::int32_t r) { return kTop + 2 + r * 18 + 9; }
    // A press and a release at one point. The result is the answer to the press, not to the
    // release. The default x of 35 is where the text of a top-level node starts inside the
    // editor's box: 33 for the box and 2 more for the text.
    bool click(std::int32_t r, std::int32_t x = 35, std::int32_t modifiers = 0) {
        const bool answer = host.mouseDown(tree, wx(x), wy(r), modifiers);
        host.mouseUp(tree, wx(x), wy(r));
        return answer;
    }
    // Moves the simulated tick count on, without waiting. In a Windows program it does nothing,
    // which is why the tests that depend on exact times are compiled only for the other builds.
    void advanceClock(std::uint32_t ms) {
#ifndef _WIN32
        vellwin32::switches().tickCount += ms;
#else
        (void)ms;
#endif
    }
    // F2 on a row: selects it by code, then the key.
    void f2On(std::int32_t r) {
        // The selection's own events are dropped before the key is pressed, so the events a case
        // expects begin with KeyDown.
        host.set(tree, "SelectedIndex", r);
        takeEvents();
        press(vk(kF2));
    }

    // The fixture does not unlock these. A test that reads a node after it has left the tree makes
    // it with makeNode() and unlocks it itself.
    HostObject alpha = nullptr, amber = nullptr, beta = nullptr, words = nullptr;
};

// Rows: alpha 0, amber 1, apple 2, beta 3, "two words" 4.

TEST_F(Rename, F2RenameNodeAndTheirRefusals) {
    // Each case acts on the same control, and the loop below undoes what it did. The events tell
    // how far a request got: a missing BeforeNodeRename means it was refused before the user's
    // code was asked.
    struct Case {
        const char* name;
        std::function<void(Rename&)> act;
        bool starts;
        const char* events; // nullptr: not looked at
    } cases[] = {
        {"F2 on the anchor", [this](Rename&) { this->f2On(3); }, true,
         "KeyDown 113 113 0; BeforeNodeRename beta"},
        {"F2 without AllowRename",
         [this](Rename&) {
             // The key still reaches the user's KeyDown handler; only the edit, with its
             // BeforeNodeRename, is left out.
             this->host.set(this->tree, "AllowRename", false);
             this->f2On(3);
         },
         false, "KeyDown 113 113 0"},
        {"F2 a KeyDown handler took",
         [this](Rename&) {
             handlerAnswer = true;
             this->f2On(3);
         },
         false, "KeyDown 113 113 0"},
        {"F2 cancelled in KeyDown",
         [this](Rename&) {
             cancelIn = "KeyDown";
             this->f2On(3);
         },
         false, "KeyDown 113 113 0"},
        {"F2 with no selection", [this](Rename&) { this->press(vk(kF2)); }, false,
         "KeyDown 113 113 0"},
        {"a typed q is not F2",
         [this](Rename&) {
             // beta is selected, so that F2 would start an edit here. The key that follows has
             // F2's 113 as its first value but 81, the Q key, as its second, and must not be taken
             // for F2.
             this->host.set(this->tree, "SelectedIndex", std::int32_t{3});
             this->takeEvents();
             this->press(Key{113, 81, 0});
         },
         false, nullptr},
        {"BeforeNodeRename refuses F2",
         [this](Rename&) {
             refuseRename = true;
             this->f2On(3);
         },
         false, "KeyDown 113 113 0; BeforeNodeRename beta"},
        {"RenameNode", [this](Rename&) { this->renameNode(this->amber); }, true,
         "BeforeNodeRename amber"},
        {"RenameNode refused",
         [this](Rename&) {
             refuseRename = true;
             this->renameNode(this->amber);
         },
         false, "BeforeNodeRename amber"},
        {"RenameNode without AllowRename",
         [this](Rename&) {
             // With renaming off a call from code is refused as silently as a key: the expected
             // log is empty, without even a BeforeNodeRename.
             this->host.set(this->tree, "AllowRename", false);
             this->renameNode(this->amber);
         },
         false, ""},
        {"RenameNode of nil", [this](Rename&) { this->renameNode(nullptr); }, false, ""},
        {"RenameNode of a hidden node",
         [this](Rename&) {
             // Collapsing alpha takes amber's row away while amber stays alpha's child, so the
             // node still belongs to the control but has no place for an editor.
             this->expand(this->alpha, false);
             this->takeEvents();
             this->renameNode(this->amber);
         },
         false, ""},
        {"RenameNode of a node of no control",
         [this](Rename&) {
             HostObject loose = this->makeNode("loose");
             this->renameNode(loose);
             this->host.unlock(loose);
         },
         false, ""},
        {"RenameNode of the node of another control",
         [this](Rename&) {
             // A second open control in the same window. The node gets a row there, yet the rename
             // is asked of the first control, which has to see that the node is not one of its
             // own.
             HostControl other =
                 this->host.placeControl(this->window, "TreeView", Rect{0, 0, 50, 50});
             this->host.openControl(other);
             HostObject n = this->makeNode("other");
             this->host.call(other, "AppendNode(node as TreeViewNode)", n);
             this->renameNode(n);
             this->host.unlock(n);
         },
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(*this);
        EXPECT_EQ(renaming(), c.starts);
        // A null pointer skips the check, while "" demands that nothing at all was raised.
        if (c.events) {
            EXPECT_EQ(takeEvents(), c.events);
        }
        // Ends the edit if the case started one, without changing the node's text for the cases
        // after it.
        endRename(false);
        // "F2 with no selection" relies on this: a row left selected by an earlier case would let
        // its F2 start an edit.
        if (selectedIndex() >= 0)
            host.call(tree, "RemoveFromSelection(index as Integer)", selectedIndex());
        // These switches are not members of the fixture object, as the lambdas without a capture
        // further down show, so a value left set would act on the next case too.
        handlerAnswer = refuseRename = false;
        cancelIn.clear();
        host.set(tree, "AllowRename", true);
        // Brings back the rows that the hidden-node case collapsed. The events of all this
        // restoring are dropped after it.
        expand(alpha);
        takeEvents();
    }
}

TEST_F(Rename, RenameNodeScrollsTheNodeIntoViewAndTakesTheFocus) {
    // With the five rows of SetUp and the last node this makes 26 rows, 468 pixels in a control
    // 150 high, so the last node starts well out of view.
    for (int i = 0; i < 20; ++i) addTop("n" + std::to_string(i));
    HostObject last = addTop("last");
    // Taken away first, so that the focus found afterwards can only come from RenameNode.
    host.setControlFocus(tree, false);
    takeEvents();
    renameNode(last);
    EXPECT_TRUE(renaming());
    EXPECT_TRUE(host.controlFocus(tree));
    // The node is in the bottom row, so bringing it into view means scrolling all the way to the
    // maximum.
    EXPECT_EQ(host.get<std::int32_t>(tree, "VerticalScrollbarValue"),
              host.get<std::int32_t>(tree, "VerticalScrollbarMax"));
}

// Each edit starts on "hello world" (all of it selected, the caret at its
// end); the keys run, then Enter keeps what they made.
TEST_F(Rename, TheEditingKeys) {
    // An example: End puts the caret at 11, two Lefts at 9, between 'r' and 'l', and Backspace
    // then removes the 'r', giving "hello wold". With a selection, Left and Right go to its start
    // or end rather than one character on. Characters 1 and 127 select all and delete forwards.
    // The pair '&' and 55 must type, although '&' has the same code as the Up key.
    struct Case {
        std::vector<Key> keys;
        const char* result;
    } cases[] = {
        {{}, "hello world"},
        {{ch('x')}, "x"},
        {{ch('x'), ch('y')}, "xy"},
        {{vk(kRightKey), ch('Z')}, "hello worldZ"},
        {{vk(kLeftKey), ch('Z')}, "Zhello world"},
        {{vk(kHome), ch('Z')}, "Zhello world"},
        {{vk(kEnd), ch('Z')}, "hello worldZ"},
        {{vk(kEnd), vk(kLeftKey), vk(kLeftKey), vk(kBack)}, "hello wold"},
        {{vk(kHome), vk(kDelete)}, "ello world"},
        {{vk(kHome), vk(kBack)}, "hello world"},
        {{vk(kEnd), vk(kDelete)}, "hello world"},
        {{vk(kHome), Key{127, 0, 0}}, "ello world"},
        {{vk(kBack)}, ""},
        {{vk(kDelete)}, ""},
        {{vk(kHome), vk(kRightKey, kShift), vk(kRightKey, kShift), ch('Z')}, "Zllo world"},
        {{vk(kEnd), vk(kLeftKey, kShift), vk(kLeftKey, kShift), vk(kDelete)}, "hello wor"},
        {{vk(kEnd), vk(kHome, kShift), ch('Z')}, "Z"},
        {{vk(kHome), vk(kEnd, kShift), ch('Z')}, "Z"},
        {{vk(kHome), vk(kRightKey), vk(kEnd, kShift), vk(kLeftKey), ch('Z')}, "hZello world"},
        {{vk(kHome), vk(kRightKey), vk(kEnd, kShift), vk(kRightKey), ch('Z')}, "hello worldZ"},
        {{vk(kHome), Key{1, 0, 0}, ch('Z')}, "Z"},
        {{vk(kHome), Key{'A', 'A', kControl}, ch('Z')}, "Z"},
        {{vk(kHome), Key{'a', 'A', kControl}, ch('Z')}, "Z"},
        {{vk(kHome), Key{'B', 'B', kControl}, ch('Z')}, "Zhello world"},
        {{vk(kHome), Key{'z', 'Z', kControl}}, "hello world"},
        {{vk(kEnd), ch('.')}, "hello world."},
        {{vk(kEnd), ch(' '), ch('7')}, "hello world 7"},
        {{vk(kEnd), Key{0xE9, 0, 0}}, "hello world\xE9"},
        {{vk(kEnd), Key{0x80, 0, 0}}, "hello world\x80"},
        {{vk(kEnd), vk(112), vk(kF2), vk(kUpKey), vk(kDownKey)}, "hello world"},
        {{vk(kEnd), Key{'&', 55, 0}}, "hello world&"},
    };
    HostString hello = host.newString("hello world");
    host.set(beta, "Text", hello);
    host.unlock(hello);
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        // Selecting beta's row lets the check at the end show that Up and Down, pressed during an
        // edit, did not move the selection.
        host.set(tree, "SelectedIndex", std::int32_t{3});
        renameNode(beta);
        ASSERT_TRUE(renaming());
        // Drops BeforeNodeRename, so that the count of events after the keys is exactly what those
        // keys raised.
        takeEvents();
        keys(c.keys);
        EXPECT_EQ(events.size(), 0u) << "no KeyDown while editing: " << takeEvents();
        press(vk(kEnter));
        EXPECT_FALSE(renaming());
        EXPECT_EQ(text(beta), c.result);
        EXPECT_EQ(selectedIndex(), 3);
        // Enter has stored the case's result in beta, so the starting text is put back for the
        // next case.
        HostString back = host.newString("hello world");
        host.set(beta, "Text", back);
        host.unlock(back);
        takeEvents();
    }
}

// The clipboard, shared with every program of the run under Wine: each case
// starts from what it puts there.
TEST_F(Rename, ClipboardRoundTrips) {
    // Characters 3, 24 and 22 copy, cut and paste, and so do C, X and V with kControl. An edit
    // starts with all its text selected, so a paste replaces it unless End comes first. Copying
    // without a selection leaves "old" on the clipboard. In the pasted text "\r\n", "\n" and "\r"
    // each become one space.
    struct Case {
        const char* before; // on the clipboard first; nullptr: emptied
        const char* node;   // the text edited
        std::vector<Key> keys;
        const char* result;
        const char* after; // on the clipboard at the end
    } cases[] = {
        {"old", "alpha", {Key{3, 0, 0}}, "alpha", "alpha"},
        {"old", "alpha", {Key{'C', 'C', kControl}}, "alpha", "alpha"},
        {"old", "alpha", {Key{24, 0, 0}}, "", "alpha"},
        {"old", "alpha", {Key{'x', 'X', kControl}}, "", "alpha"},
        {"old", "alpha", {vk(kHome), vk(kRightKey, kShift), Key{24, 0, 0}}, "lpha", "a"},
        {"pasted", "alpha", {Key{22, 0, 0}}, "pasted", "pasted"},
        {"pasted", "alpha", {Key{'V', 'V', kControl}}, "pasted", "pasted"},
        {"pasted", "alpha", {vk(kEnd), Key{22, 0, 0}}, "alphapasted", "pasted"},
        {"one\r\ntwo\nthree\rfour", "x", {Key{22, 0, 0}}, "one two three four", nullptr},
        {"old", "alpha", {vk(kEnd), Key{3, 0, 0}}, "alpha", "old"},
        {nullptr, "alpha", {Key{22, 0, 0}}, "alpha", "(none)"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        ASSERT_TRUE(putClipboard(c.before));
        HostString t = host.newString(c.node);
        host.set(beta, "Text", t);
        host.unlock(t);
        renameNode(beta);
        ASSERT_TRUE(renaming());
        keys(c.keys);
        press(vk(kEnter));
        EXPECT_EQ(text(beta), c.result);
        // Null where the clipboard's text is not looked at, as for the paste with line breaks.
        if (c.after) {
            EXPECT_EQ(clipboardText(), c.after);
        }
    }
    // Copied in one edit, pasted in another.
    ASSERT_TRUE(putClipboard(nullptr));
    renameNode(alpha);
    press(Key{3, 0, 0});
    // Escape drops the edit but not the copy made during it, which the next edit pastes.
    press(vk(kEscape));
    renameNode(words);
    // Clears the selection that the edit starts with, so the paste is added after "two words"
    // instead of replacing it.
    press(vk(kEnd));
    press(Key{22, 0, 0});
    press(vk(kEnter));
    EXPECT_EQ(text(alpha), "alpha");
    EXPECT_EQ(text(words), "two wordsalpha");
    // Leaves nothing of this test on a clipboard that other programs share.
    putClipboard(nullptr);
}

#ifndef _WIN32
TEST_F(Rename, AClipboardAnotherProgramHoldsPastesNothing) {
    ASSERT_TRUE(putClipboard("pasted"));
    // From here the simulated clipboard acts as if held elsewhere. All of beta's text is selected
    // when the paste is tried, so a paste that removed the selection before it had the new text
    // would leave an empty name.
    vellwin32::switches().clipboardBusy = true;
    renameNode(beta);
    press(Key{22, 0, 0});
    press(Key{3, 0, 0});
    press(vk(kEnter));
    EXPECT_EQ(text(beta), "beta");
    // Switched off before the clipboard is read, since clipboardText() has to open it too. Finding
    // "pasted" shows that the copy tried meanwhile did not replace it.
    vellwin32::switches().clipboardBusy = false;
    EXPECT_EQ(clipboardText(), "pasted");
    putClipboard(nullptr);
}
#endif

// Every way an edit ends: the edit of amber, its text replaced by "x".
TEST_F(Rename, EveryEnd) {
    // Two kinds of end: Enter, Tab, EndRename(True), a press elsewhere and the loss of the focus
    // keep the text; Escape, EndRename(False), scrolling, a collapse, a removal and closing drop
    // it. AfterNodeRename is expected only for those that keep it.
    struct Case {
        const char* name;
        std::function<void(Rename&)> end;
        const char* text;
        bool afterRaised;
    } cases[] = {
        {"Enter", [this](Rename&) { this->press(vk(kEnter)); }, "x", true},
        {"Tab", [this](Rename&) { this->press(vk(kTab)); }, "x", true},
        {"Escape", [this](Rename&) { this->press(vk(kEscape)); }, "amber", false},
        {"EndRename(True)", [this](Rename&) { this->endRename(true); }, "x", true},
        {"EndRename(False)", [this](Rename&) { this->endRename(false); }, "amber", false},
        {"a press on another row",
         [this](Rename&) {
             // The one press does two things: it ends the edit, keeping its text, and selects the
             // row it landed on.
             this->click(3);
             EXPECT_EQ(this->selectedIndex(), 3);
         },
         "x", true},
        {"a press on the row right of the box",
         [this](Rename&) {
             // Row 1 is amber's own row, already selected and in a focused control, so this press
             // could otherwise count as the second click that starts an edit.
             this->click(1, 190);
             EXPECT_FALSE(this->renaming()) << "the press that ends an edit starts none";
         },
         "x", true},
        {"the focus lost", [this](Rename&) { this->host.setControlFocus(this->tree, false); }, "x",
         true},
        {"scrolling",
         [this](Rename&) {
             this->host.set(this->tree, "VerticalScrollbarValue", std::int32_t{30});
         },
         "amber", false},
        {"the mouse wheel", [this](Rename&) { this->host.mouseWheel(this->tree, 50, 50, 1); },
         "amber", false},
        {"a collapse hiding it", [this](Rename&) { this->expand(this->alpha, false); }, "amber",
         false},
        {"removing it",
         [this](Rename&) { this->host.call(this->tree, "RemoveNode(index as Integer)", 1); },
         "amber", false},
        {"removing its parent",
         [this](Rename&) { this->host.call(this->tree, "RemoveNode(index as Integer)", 0); },
         "amber", false},
        {"RemoveAllNodes", [this](Rename&) { this->host.call(this->tree, "RemoveAllNodes()"); },
         "amber", false},
        {"closing",
         [this](Rename&) {
             // (A control opened again starts without a selection.)
             this->host.call(this->tree, "RemoveFromSelection(index as Integer)", std::int32_t{1});
             this->host.closeControl(this->tree);
         },
         "amber", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases remove nodes, collapse, scroll or close the control, so each one gets a tree built
        // anew.
        host.call(tree, "RemoveAllNodes()");
        alpha = addTop("alpha");
        amber = makeNode("amber"); // held, to be read after it is removed
        host.call(alpha, "AppendNode(node as TreeViewNode)", amber);
        addChild(alpha, "apple");
        expand(alpha);
        // Thirteen rows of 18 pixels are 234, more than the control's height of 150, so the
        // scrolling cases have somewhere to scroll to.
        for (int i = 0; i < 10; ++i) addTop("n" + std::to_string(i));
        host.set(tree, "SelectedIndex", std::int32_t{1});
        host.setControlFocus(tree, true);
        // Undoes the scrolling of an earlier case. The edit must begin in view, since a later
        // change of the scroll position ends it.
        host.set(tree, "VerticalScrollbarValue", std::int32_t{0});
        host.paintControl(tree);
        renameNode(amber);
        ASSERT_TRUE(renaming());
        press(ch('x'));
        takeEvents();
        c.end(*this);
        EXPECT_FALSE(renaming());
        EXPECT_EQ(text(amber), c.text);
        // Only this one event is searched for, because many of the ends raise others of their own,
        // such as those of a collapse or a new selection.
        EXPECT_EQ(takeEvents().find("AfterNodeRename amber x") != std::string::npos, c.afterRaised);
        // The closing case leaves the control closed, and the next case needs it open.
        if (!host.controlOpen(tree)) host.openControl(tree);
        // Gives back the reference from makeNode(). It has to come after text(amber) is read, as
        // some cases have removed the node from the tree by then.
        host.unlock(amber);
    }
}

TEST_F(Rename, KeptButUnchangedRaisesNothing) {
    renameNode(beta);
    // The first key replaces the selected text, so the editor goes through "b", "be" and "bet"
    // before it is back at "beta". What counts is the text at the end, not that keys were typed.
    keys({ch('b'), ch('e'), ch('t'), ch('a')});
    takeEvents();
    press(vk(kEnter));
    EXPECT_EQ(takeEvents(), "");
    EXPECT_EQ(text(beta), "beta");
}

// Whatever a handler does to the tree, the control must look at its node again afterwards. A node
// removed in BeforeNodeRename gets no edit, so the 'x' and Enter that follow change nothing. One
// removed in AfterNodeRename has its new text all the same.
TEST_F(Rename, HandlersRejectingAndChangingTheTree) {
    struct Case {
        const char* name;
        const char* in; // the event whose handler acts
        std::function<void(Rename&, HostObject)> act;
        bool rejects;
        const char* text;   // beta's text at the end
        bool renamingAtEnd; // an edit goes on at the end
        const char* rows;   // the rows at the end
    } cases[] = {
        {"rejected", "AfterNodeRename", nullptr, true, "beta", false,
         "alpha amber apple beta two words"},
        {"accepted", "AfterNodeRename", nullptr, false, "x", false,
         "alpha amber apple x two words"},
        {"the node removed before", "BeforeNodeRename",
         [this](Rename&, HostObject) {
             this->host.call(this->tree, "RemoveNode(index as Integer)", 3);
         },
         false, "beta", false, "alpha amber apple two words"},
        {"all removed before", "BeforeNodeRename",
         [this](Rename&, HostObject) { this->host.call(this->tree, "RemoveAllNodes()"); }, false,
         "beta", false, ""},
        {"another node renamed before", "BeforeNodeRename",
         [this](Rename&, HostObject n) {
             // The edit of alpha begins inside the question about beta, and it is the one that
             // stays: the 'x' goes to alpha, which the rows show as "x", and beta keeps its name.
             if (n == this->beta) this->renameNode(this->alpha);
         },
         false, "beta", false, "x amber apple beta two words"},
        {"the node removed after", "AfterNodeRename",
         [this](Rename&, HostObject) {
             this->host.call(this->tree, "RemoveNode(index as Integer)", 3);
         },
         false, "x", false, "alpha amber apple two words"},
        {"all removed after", "AfterNodeRename",
         [this](Rename&, HostObject) { this->host.call(this->tree, "RemoveAllNodes()"); }, false,
         "x", false, ""},
        {"renamed again after", "AfterNodeRename",
         [this](Rename&, HostObject n) { this->renameNode(n); }, true, "beta", true,
         "alpha amber apple beta two words"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.call(tree, "RemoveAllNodes()");
        alpha = addTop("alpha");
        amber = addChild(alpha, "amber");
        addChild(alpha, "apple");
        expand(alpha);
        beta = makeNode("beta"); // held, to be read after it is removed
        host.call(tree, "AppendNode(node as TreeViewNode)", beta);
        words = addTop("two words");
        rejectRename = c.rejects;
        // Lets the handler act once. It is cleared before the action runs, because that action may
        // itself raise the same event, as renaming alpha from BeforeNodeRename does.
        bool acting = true;
        onEvent = [&](const std::string& e, HostObject n, std::int32_t) {
            if (e == c.in && acting && c.act) {
                acting = false;
                c.act(*this, n);
            }
        };
        renameNode(beta);
        press(ch('x'));
        press(vk(kEnter));
        // The handler refers to variables of this turn of the loop, so it has to be gone before
        // they are. It also must not act during the cleaning up below.
        onEvent = nullptr;
        EXPECT_EQ(text(beta), c.text);
        EXPECT_EQ(renaming(), c.renamingAtEnd);
        EXPECT_EQ(rows(), c.rows);
        // The case that renames again from AfterNodeRename still has an edit open here.
        endRename(false);
        rejectRename = false;
        takeEvents();
        host.unlock(beta);
    }
}

// The mouse in the editor: a press places the caret, a drag selects, a
// double click selects a word. Text starts 2 pixels into the box, which
// starts at the text's place (x 33 for a top-level node).
TEST_F(Rename, TheMouseInTheBox) {
    // The typed 'Z' shows where the mouse left the caret or the selection: it is put in at a caret
    // and replaces a selection.
    struct Case {
        std::function<void(Rename&)> mouse;
        const char* result;
    } cases[] = {
        {[this](Rename&) { this->click(4, 35); }, "Ztwo words"},
        {[this](Rename&) { this->click(4, 34, kShift); }, "Z words"},
        {[this](Rename&) {
             // Dragged from the text's start to far right of its end, so the selection stops at
             // the last character and takes in all of the text.
             this->host.mouseDown(this->tree, this->wx(35), this->wy(4));
             this->host.mouseDrag(this->tree, this->wx(199), this->wy(4));
             this->host.mouseUp(this->tree, this->wx(199), this->wy(4));
         },
         "Z"},
        {[this](Rename&) {
             // Two clicks with no time between them make a double click. It selects "two" without
             // the space after it, hence "Z words".
             this->click(4, 36);
             this->click(4, 36);
         },
         "Z words"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        HostString t = host.newString("two words");
        host.set(words, "Text", t);
        host.unlock(t);
        renameNode(words);
        ASSERT_TRUE(renaming());
        // i has already been counted up by the trace above, so 2 is the second case, the Shift
        // press. End puts the caret at 9 and six Lefts at 3, just after "two". The Shift press at
        // the text's start then selects those three characters, and 'Z' leaves "Z words".
        if (i == 2) {
            // From the text's start, Shift extends to the press.
            click(4, 35);
            press(vk(kEnd));
            press(vk(kLeftKey));
            press(vk(kLeftKey));
            press(vk(kLeftKey));
            press(vk(kLeftKey));
            press(vk(kLeftKey));
            press(vk(kLeftKey));
            // Keeps the click made just before from pairing with the case's own press as a double
            // click.
            advanceClock(1000);
        }
        takeEvents();
        c.mouse(*this);
        EXPECT_TRUE(renaming());
        EXPECT_EQ(takeEvents(), "") << "presses in the box raise nothing";
        press(ch('Z'));
        press(vk(kEnter));
        EXPECT_EQ(text(words), c.result);
        // Separates the last press of this case from the first press of the next.
        advanceClock(1000);
    }
}

#ifndef _WIN32
// The slow second click: a press and release on part 2 of the only selected
// node in a focused control, later than the double-click time (500 ms)
// after the previous click, without a drag.
TEST_F(Rename, TheSlowSecondClick) {
    // The limit is strict: 501 ms after the first click starts an edit, 500 does not. The answer
    // to the press and the start of the edit are checked apart, since a press may be taken and
    // still lead to nothing, after a drag or when BeforeNodeRename refuses.
    struct Case {
        const char* name;
        std::function<void(Rename&)> before; // after the first click
        std::uint32_t later;                 // ms from the first click
        bool drag;
        bool starts;
        bool taken = false; // the press is taken, to have its release
    } cases[] = {
        {"past the double-click time", nullptr, 501, false, true, true},
        {"long after", nullptr, 5000, false, true, true},
        {"at the double-click time", nullptr, 500, false, false},
        {"a double click", nullptr, 499, false, false},
        {"with a drag", nullptr, 1000, true, false, true},
        {"without AllowRename",
         [this](Rename&) { this->host.set(this->tree, "AllowRename", false); }, 1000, false, false},
        {"in a control without the focus",
         [this](Rename&) { this->host.setControlFocus(this->tree, false); }, 1000, false, false},
        {"on a node that was not selected",
         [this](Rename&) { this->host.set(this->tree, "SelectedIndex", std::int32_t{4}); }, 1000,
         false, false},
        {"refused by BeforeNodeRename", [](Rename&) { refuseRename = true; }, 1000, false, false,
         true},
        {"cancelled in NodeMouseDown", [](Rename&) { cancelIn = "NodeMouseDown"; }, 1000, false,
         false},
        {"on one of two selected nodes",
         [this](Rename&) {
             // Two nodes end up selected, so a click on one of them does not single it out for
             // renaming.
             this->host.set(this->tree, "MultiSelection", true);
             this->host.call(this->tree, "AddToSelection(index as Integer)", std::int32_t{3});
             this->host.call(this->tree, "AddToSelection(index as Integer)", std::int32_t{4});
         },
         1000, false, false},
        {"on the only one selected with MultiSelection",
         [this](Rename&) {
             // The same mode with a single node selected does start an edit: it is the number of
             // selected nodes that counts, not the mode.
             this->host.call(this->tree, "RemoveFromSelection(index as Integer)", std::int32_t{3});
             this->host.set(this->tree, "MultiSelection", true);
             this->host.call(this->tree, "AddToSelection(index as Integer)", std::int32_t{3});
         },
         1000, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Long enough that the click below is no double click with the case before. As the loop
        // also ends with the row unselected, that click only selects it and cannot start an edit
        // itself.
        advanceClock(10000);
        click(3);
        ASSERT_EQ(selectedIndex(), 3);
        if (c.before) c.before(*this);
        advanceClock(c.later);
        takeEvents();
        const bool answer = host.mouseDown(tree, wx(35), wy(3));
        // Three pixels to the right are already enough to count as a drag.
        if (c.drag) host.mouseDrag(tree, wx(38), wy(3));
        EXPECT_FALSE(renaming()) << "nothing starts before the release";
        host.mouseUp(tree, wx(c.drag ? 38 : 35), wy(3));
        EXPECT_EQ(renaming(), c.starts);
        EXPECT_EQ(answer, c.taken) << "the press is taken when it may start an edit";
        endRename(false);
        // Rows 3 and 4 are the ones that the cases select. Row 3 in particular must be unselected,
        // or the next first click would count as a second one.
        host.call(tree, "RemoveFromSelection(index as Integer)", std::int32_t{3});
        host.call(tree, "RemoveFromSelection(index as Integer)", std::int32_t{4});
        host.set(tree, "MultiSelection", false);
        host.set(tree, "AllowRename", true);
        host.setControlFocus(tree, true);
        refuseRename = false;
        cancelIn.clear();
    }
}

TEST_F(Rename, ADoubleClickInTheBoxIsTwoPressesWithinTheTime) {
    HostString t = host.newString("two words");
    host.set(words, "Text", t);
    host.unlock(t);
    renameNode(words);
    click(4, 36);
    // Exactly 500 ms is too late for a double click here, and in the test above it is too early
    // for the slow second click. Were it still a double click, "two" would be selected and the
    // result would be "Z words".
    advanceClock(500); // not within the time: the caret is placed again
    click(4, 36);
    press(ch('Z'));
    press(vk(kEnter));
    EXPECT_EQ(text(words), "Ztwo words");
}
#endif

} // namespace
} // namespace vell::test
