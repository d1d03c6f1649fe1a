// Typing to select, through the key-down callback: characters as the host
// passes them (the character first, the key's code second), the prefix they
// form within 1,000 ms of each other, and the row it selects. Sequences of
// more than one character need the clock, which only our Win32 layer lets a
// test set; under Wine the cases of one character run.
#include "checker.h"
#include "tree_fixture.h"

#ifndef _WIN32
#include "vell/switches.h"
#endif

#include <ostream>
#include <vector>

namespace vell::test {
namespace {

// One key-down call and what must follow from it. The first three fields go to the callback as
// they stand; the rest are the gap before the call and the state, event and answer expected after
// it.
struct Typed {
    std::int32_t first, second, modifiers;
    std::uint32_t after; // ms since the character before
    // -1 stands for no row selected.
    std::int32_t anchor; // the anchor after it
    bool changed;        // "SelectionChanged" raised
    // True whenever the character finds a row, even if that row was selected already and no event
    // is raised.
    bool answer;
};

// A character that finds a row. A letter's key code is its capital, so 'b' gives 98 and 66; other
// characters pass their own value as the code, so a key whose two values differ otherwise is
// written out as a Typed. The cast keeps bytes above 127 from turning negative.
Typed ch(char c, std::int32_t anchor, bool changed = true, std::uint32_t after = 100) {
    const auto u = static_cast<unsigned char>(c);
    const std::int32_t code = u >= 'a' && u <= 'z' ? u - 'a' + 'A' : u;
    return Typed{u, code, 0, after, anchor, changed, anchor >= 0};
}
// Here the anchor is the row that must stay selected, so the true answer that ch derives from it
// has to be overridden.
Typed noMatch(char c, std::int32_t anchor, std::uint32_t after = 100) {
    Typed t = ch(c, anchor, false, after);
    t.answer = false;
    return t;
}

class Typing : public OpenTreeTest {
  protected:
    void SetUp() override {
        OpenTreeTest::SetUp();
        // These become rows 0 to 10 in this order, and the cases refer to them by number. The
        // literal of row 7 is split because its hex escape would otherwise take in the "c" that
        // follows. Row 8 is the empty text.
        for (const char* t : {"apple", "Apricot", "banana", "blueberry", "cherry", "avocado", "Bar",
                              "\xE9"
                              "clair",
                              "", "&co", "+plus"})
            addTop(t);
        // The child sits under a collapsed node, so it shifts no row number until row 0 is
        // expanded.
        addChild(row(0), "apple seed");
    }
    void TearDown() override {
#ifndef _WIN32
        // The tick count lives outside the fixture; left as it is, one test's clock would carry
        // over into the next.
        vellwin32::reset();
#endif
        OpenTreeTest::TearDown();
    }
    // Under _WIN32 this does nothing, so tests that depend on elapsed time are skipped or compiled
    // out there.
    void advance(std::uint32_t ms) {
#ifndef _WIN32
        vellwin32::switches().tickCount += ms;
#else
        (void)ms;
#endif
    }
};

// A case of its own for each sequence, in a freshly loaded control: the
// anchor before, and what each character typed does.
struct Case {
    const char* name;
    std::int32_t anchor;
    std::vector<Typed> typed;
};

// GoogleTest finds this overload by its name and prints the case's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// A repeated letter steps to the next match instead of forming a prefix such as "aa". In the case
// without a match, "z" stays in the prefix, so "b" 100 ms later means "zb" and finds nothing,
// while "b" 1,001 ms later stands alone and finds row 3.
const Case kCases[] = {
    {"a letter selects the first row with it", -1, {ch('b', 2)}},
    {"from the row after the selected one", 2, {ch('b', 3)}},
    {"round the end", 4, {ch('a', 5), ch('a', 0), ch('a', 1), ch('a', 5)}},
    {"a letter whatever its case", -1, {ch('a', 0), Typed{'A', 'A', kShift, 100, 1, true, true}}},
    {"the same letter in the other case steps on",
     -1,
     {ch('b', 2), Typed{'B', 'B', kShift, 100, 3, true, true}, ch('b', 6)}},
    {"a prefix stays on the selected row while it matches",
     -1,
     {ch('b', 2), ch('l', 3), ch('u', 3, false)}},
    {"a prefix goes round the end", 4, {ch('a', 5), ch('p', 0)}},
    {"a prefix as long as the text matches it, one longer does not",
     -1,
     {ch('b', 2), ch('a', 2, false), ch('r', 6), noMatch('s', 6)}},
    {"more than 1,000 ms starts anew", -1, {ch('b', 2), ch('a', 5, true, 1001)}},
    {"1,000 ms goes on", -1, {ch('b', 2), ch('a', 2, false, 1000)}},
    {"no match changes nothing", 2, {noMatch('z', 2), noMatch('b', 2), ch('b', 3, true, 1001)}},
    {"a byte of the narrow set", -1, {Typed{0xE9, '2', 0, 100, 7, true, true}}},
    {"a character beyond it matches nothing", 1, {Typed{0x4E2D, 0, 0, 100, 1, false, false}}},
    {"a typed & is no Up", 10, {Typed{'&', '7', kShift, 100, 9, true, true}}},
    {"the keyboard's plus types", -1, {Typed{'+', 187, kShift, 100, 10, true, true}}},
    {"Control types nothing", 2, {Typed{'a', 'A', kControl, 100, 2, false, false}}},
    {"a space that no text starts with", 2, {Typed{' ', ' ', 0, 100, 2, false, false}}},
};

class Prefixes : public Typing, public ::testing::WithParamInterface<Case> {};

TEST_P(Prefixes, SelectTheRowThatStartsWithThem) {
    const Case& c = GetParam();
#ifdef _WIN32
    if (c.typed.size() > 1) GTEST_SKIP() << "needs the clock";
#endif
    if (c.anchor >= 0) host.set(tree, "SelectedIndex", c.anchor);
    // Drops the events raised by the preparation, so that the first step is compared with its own
    // events alone.
    takeEvents();
    int step = 0;
    for (const Typed& t : c.typed) {
        // The gap lies before the key, so the clock has to move first.
        advance(t.after);
        const std::string what = "step " + std::to_string(++step);
        EXPECT_EQ(host.keyDown(tree, t.first, t.second, t.modifiers), t.answer) << what;
        EXPECT_EQ(selectedIndex(), t.anchor) << what;
        EXPECT_EQ(selectedRows(), t.anchor >= 0 ? std::to_string(t.anchor) : "") << what;
        const std::string keyDown = "KeyDown " + std::to_string(t.first) + " " +
                                    std::to_string(t.second) + " " + std::to_string(t.modifiers);
        // Comparing the whole string also fixes the order and the number of events: "b" finding a
        // new row must give exactly "KeyDown 98 66 0; SelectionChanged".
        EXPECT_EQ(takeEvents(), keyDown + (t.changed ? "; SelectionChanged" : "")) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Typed, Prefixes, ::testing::ValuesIn(kCases));

TEST_F(Typing, TheKeypadsPlusExpandsEvenWhenItsFirstValueIsPlus) {
    host.set(tree, "SelectedIndex", 0);
    takeEvents();
    // The key code 107 decides here, not the character: typing would have selected "+plus", while
    // expanding leaves row 0 selected and shows its child below it.
    EXPECT_TRUE(host.keyDown(tree, '+', 107, 0));
    EXPECT_EQ(rows(), "apple apple seed Apricot banana blueberry cherry avocado Bar \xE9"
                      "clair  "
                      "&co +plus");
    EXPECT_EQ(selectedIndex(), 0);
}

TEST_F(Typing, WithMultiSelectionTheMatchIsSelectedAlone) {
    host.set(tree, "MultiSelection", true);
    for (std::int32_t r : {2, 4}) host.call(tree, "AddToSelection(index as Integer)", r);
    takeEvents();
    // The search begins after the anchor, row 4, so "a" finds row 5 before it could come round to
    // rows 0 and 1.
    EXPECT_TRUE(host.keyDown(tree, 'a', 'A', 0));
    EXPECT_EQ(selectedRows(), "5");
    EXPECT_EQ(takeEvents(), "KeyDown 97 65 0; SelectionChanged");
#ifndef _WIN32
    // The anchor selected among others, and the only row that starts with
    // "c": typing "c" (a new prefix) goes round to it and selects it alone;
    // again, nothing changes.
    advance(1001);
    for (std::int32_t r : {2, 4}) host.call(tree, "AddToSelection(index as Integer)", r);
    takeEvents();
    EXPECT_TRUE(host.keyDown(tree, 'c', 'C', 0));
    EXPECT_EQ(selectedRows(), "4");
    EXPECT_EQ(takeEvents(), "KeyDown 99 67 0; SelectionChanged");
    EXPECT_TRUE(host.keyDown(tree, 'c', 'C', 0));
    EXPECT_EQ(selectedRows(), "4");
    EXPECT_EQ(takeEvents(), "KeyDown 99 67 0");
#endif
}

#ifndef _WIN32
TEST_F(Typing, APrefixGoesOnAcrossTheClockWrappingAround) {
    // Adding 0x180 to this gives 0x80 in 32 bits. The unsigned difference is still 0x180, whereas
    // comparing the two ticks directly would see time run backwards. With the prefix lost, "l"
    // would match nothing and row 2 would stay selected.
    vellwin32::switches().tickCount = 0xFFFFFF00u;
    host.keyDown(tree, 'b', 'B', 0);
    vellwin32::switches().tickCount += 0x180; // wrapped, 384 ms later
    host.keyDown(tree, 'l', 'L', 0);
    EXPECT_EQ(selectedIndex(), 3) << "\"bl\": blueberry";
}

TEST_F(Typing, EachControlHasAPrefixOfItsOwn) {
    HostControl other = host.placeControl(window, "TreeView", Rect{10, 10, 100, 100});
    ASSERT_NE(other, nullptr);
    host.openControl(other);
    HostObject n = makeNode("lime");
    host.call(other, "AppendNode(node as TreeViewNode)", n);
    host.unlock(n);
    host.keyDown(tree, 'b', 'B', 0);
    host.keyDown(other, 'l', 'L', 0); // "l", not "bl"
    EXPECT_EQ(host.get<std::int32_t>(other, "SelectedIndex"), 0);
    // The clock has not moved, so it is the typing in the other control that ended the "b" here. A
    // kept prefix would make "bl" and select row 3.
    host.keyDown(tree, 'l', 'L', 0); // typing starts anew here too
    EXPECT_EQ(selectedIndex(), 2) << "no row starts with \"l\"";
    EXPECT_EQ(brokenInvariant(host, other), "");
}

TEST_F(Typing, ClosingTheControlForgetsItsPrefix) {
    // A character without a match still joins the prefix. Kept over the close, it would turn the
    // next "b" into "zb", which selects nothing.
    EXPECT_FALSE(host.keyDown(tree, 'z', 'Z', 0)); // no row starts with "z"
    host.closeControl(tree);
    EXPECT_EQ(brokenInvariant(host, tree), "");
    host.openControl(tree);
    host.keyDown(tree, 'b', 'B', 0); // "b", not "zb"
    EXPECT_EQ(selectedIndex(), 2) << "banana";
}
#endif

#ifndef _WIN32
// "b" then "l" 100 ms apart is "bl" (blueberry, row 3) unless what comes
// between them ends the prefix: "l" alone matches no row.
TEST_F(Typing, WhatComesBetweenTwoCharactersEndsThePrefixOrNot) {
    struct Case {
        const char* between;
        std::function<void()> act;
        bool ends;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a click on a row", [&] { host.mouseDown(tree, 10 + 2 + 40, 10 + 2 + 4 * 18 + 9); },
         false},
        {"a key that types nothing", [&] { host.keyDown(tree, 112, 112, 0); }, false},
        {"an arrow key", [&] { host.keyDown(tree, 40, 40, 0); }, false},
        {"the focus lost and back",
         [&] {
             host.setControlFocus(tree, false);
             host.setControlFocus(tree, true);
         },
         false},
        {"a character the KeyDown handler took",
         [&] {
             // While this is set the handler takes the key, so "x" must stay out of the prefix:
             // "bxl" would match no row.
             handlerAnswer = true;
             host.keyDown(tree, 'x', 'X', 0);
             handlerAnswer = false;
         },
         false},
        {"close and open",
         [&] {
             host.closeControl(tree);
             host.openControl(tree);
         },
         true},
    };
    for (const Case& c : cases) {
        // Each case starts from row 0 with the earlier prefix expired, so "b" finds row 2 whatever
        // the case before left behind.
        host.set(tree, "SelectedIndex", 0);
        advance(2000);
        host.keyDown(tree, 'b', 'B', 0);
        ASSERT_EQ(selectedIndex(), 2) << c.between;
        c.act();
        // If the step in between left no selection, row 2 is put back so that the last search has
        // a row to start from.
        if (selectedIndex() < 0) host.set(tree, "SelectedIndex", 2);
        advance(100);
        host.keyDown(tree, 'l', 'L', 0);
        EXPECT_EQ(selectedIndex() != 3, c.ends) << c.between << " " << selectedIndex();
    }
}
#endif

TEST_F(Typing, ASelectionChangedHandlerMayEmptyTheTree) {
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        if (e == "SelectionChanged") host.call(tree, "RemoveAllNodes()");
    };
    // The answer stays true although the row that matched is gone by the time the call returns.
    EXPECT_TRUE(host.keyDown(tree, 'c', 'C', 0));
    EXPECT_EQ(rows(), "");
    EXPECT_FALSE(host.keyDown(tree, 'c', 'C', 0));
}

} // namespace
} // namespace vell::test
