// The rename editor's text buffer: every editing key with the selection
// either way round, the caret's moves, word selection, pasted text, the
// scroll that keeps the caret shown, the hit test, and what happens when
// the heap has no room. States are written as the text with | for the
// caret and ^ for the anchor when it is elsewhere: "a^bc|d" has "bc"
// selected with the caret after it.
#include "treeview/core/editbuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vell::test {
namespace {

// A running balance kept by noteBlocks; a test that ends with anything but 0 has leaked a block or
// given one back twice.
int heapBlocks = 0;     // blocks the buffer holds
// Counted down by failHere; at 0 each further allocation fails until a test sets it again.
int allowedBlocks = -1; // allocations that may still succeed; -1 for all

} // namespace
} // namespace vell::test

// The test build's allocator hooks (hostbinding/alloc.h).
namespace vell::heap {
// Answers whether an allocation must fail, whatever its size. With allowedBlocks at 1 the first
// call returns false and leaves 0, and the second returns true. A negative count is never changed,
// so it stays unlimited.
bool failHere(std::size_t) {
    int& allowed = vell::test::allowedBlocks;
    if (allowed < 0) return false;
    if (allowed == 0) return true;
    --allowed;
    return false;
}
// The change is signed: blocks taken add to the balance and blocks given back lower it.
void noteBlocks(std::int32_t change) {
    vell::test::heapBlocks += change;
}
} // namespace vell::heap

namespace vell::test {
namespace {

using tree::EditBuffer;
using Move = EditBuffer::Move;

// Sets the buffer to a marked state; false when the marks make no state.
bool setMarked(EditBuffer& b, const std::string& marked) {
    // A mark's position is the length of the text gathered before it, so marks take up no place
    // themselves: "a^bc|d" gives the text "abcd", the anchor 1 and the caret 3.
    std::string text;
    int caret = -1, anchor = -1;
    for (char c : marked) {
        if (c == '|')
            caret = static_cast<int>(text.size());
        else if (c == '^')
            anchor = static_cast<int>(text.size());
        else
            text += c;
    }
    // The caret mark is required; the anchor mark may be missing, which means no selection.
    if (caret < 0) return false;
    if (!b.start(text.data(), static_cast<std::int32_t>(text.size()))) return false;
    // The anchor goes first, as a plain press that drops the selection start has made; the caret
    // then follows as a drag, which leaves the anchor where it is. The other way round would swap
    // the two. Without an anchor mark both calls use the caret's position and nothing is selected.
    b.place(anchor < 0 ? caret : anchor, false);
    b.place(caret, true);
    return true;
}

// The inverse of setMarked, so a state can be compared as one string. The loop runs one past the
// last byte because a mark may stand after it, and the anchor is written only when there is a
// selection, since otherwise it coincides with the caret.
std::string marked(const EditBuffer& b) {
    const std::string text(b.text().bytes, static_cast<std::size_t>(b.text().length));
    std::string out;
    for (std::int32_t i = 0; i <= b.length(); ++i) {
        if (i == b.anchor() && b.hasSelection()) out += '^';
        if (i == b.caret()) out += '|';
        if (i < b.length()) out += text[static_cast<std::size_t>(i)];
    }
    return out;
}

std::string selectedText(const EditBuffer& b) {
    return std::string(b.selected().bytes, static_cast<std::size_t>(b.selected().length));
}

class EditBufferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        heapBlocks = 0;
        allowedBlocks = -1;
    }
    void TearDown() override {
        // The fixture's buffer is destroyed only after TearDown, so it must give up its block here
        // for the count below to be meaningful.
        buffer.reset();
        EXPECT_EQ(heapBlocks, 0) << "heap blocks not given back";
        allowedBlocks = -1;
    }
    EditBuffer buffer;
};

struct KeyCase {
    const char* before;
    const char* key;
    const char* after;
    // Whether the marked state changes, caret and selection included. This is not the answer of
    // the key: a Left that moves the caret has true here, though press returns false.
    bool changed;
};

// Returns whether the text changed. Moves and select all never change it, so they are run for
// their effect and answered with false through the comma operator.
bool press(EditBuffer& b, const std::string& key) {
    if (key == "Backspace") return b.backspace();
    if (key == "Delete") return b.deleteForward();
    if (key == "Cut") return b.cut();
    if (key == "SelectAll") return b.selectAll(), false;
    // A search that may match only at position 0, in other words a test for the prefix; the 6
    // below is its length.
    const bool shift = key.rfind("Shift+", 0) == 0;
    const std::string name = shift ? key.substr(6) : key;
    if (name == "Left") return b.move(Move::Left, shift), false;
    if (name == "Right") return b.move(Move::Right, shift), false;
    if (name == "Home") return b.move(Move::Home, shift), false;
    if (name == "End") return b.move(Move::End, shift), false;
    // Any other key types its one byte.
    return b.type(static_cast<unsigned char>(key.at(0)));
}

TEST_F(EditBufferTest, EveryKeyWithTheSelectionEitherWayRound) {
    // Mirrored pairs such as "a^bc|d" and "a|bc^d" must end alike for keys that replace or drop
    // the selection. With Shift they differ, because only the caret moves: "ab^c|d" with
    // Shift+Left brings the caret to the anchor at 2, and the selection is gone.
    const KeyCase cases[] = {
        // Typing replaces the selection or goes in at the caret.
        {"ab|cd", "x", "abx|cd", true},
        {"a^bc|d", "x", "ax|d", true},
        {"a|bc^d", "x", "ax|d", true},
        {"^abcd|", "x", "x|", true},
        {"|", "x", "x|", true},
        {"|ab", " ", " |ab", true},
        {"ab|", "\xE9", "ab\xE9|", true},
        {"ab|", "\xFF", "ab\xFF|", true},
        // Control characters are not typed.
        {"a^b|c", "\t", "a^b|c", false},
        {"a^b|c", "\r", "a^b|c", false},
        {"a^b|c", "\x1F", "a^b|c", false},
        {"a^b|c", "\x7F", "a^b|c", false},
        // Backspace and Delete take the selection, or one character.
        {"ab|cd", "Backspace", "a|cd", true},
        {"|abcd", "Backspace", "|abcd", false},
        {"a^bc|d", "Backspace", "a|d", true},
        {"a|bc^d", "Backspace", "a|d", true},
        {"^abcd|", "Backspace", "|", true},
        {"ab|cd", "Delete", "ab|d", true},
        {"abcd|", "Delete", "abcd|", false},
        {"a^bc|d", "Delete", "a|d", true},
        {"a|bc^d", "Delete", "a|d", true},
        {"|", "Delete", "|", false},
        {"a^bc|d", "Cut", "a|d", true},
        {"a|bc^d", "Cut", "a|d", true},
        {"ab|cd", "Cut", "ab|cd", false},
        // Left and Right go by one, or end a selection at its start or end.
        {"ab|cd", "Left", "a|bcd", true},
        {"|abcd", "Left", "|abcd", false},
        {"a^bc|d", "Left", "a|bcd", true},
        {"a|bc^d", "Left", "a|bcd", true},
        {"ab|cd", "Right", "abc|d", true},
        {"abcd|", "Right", "abcd|", false},
        {"a^bc|d", "Right", "abc|d", true},
        {"a|bc^d", "Right", "abc|d", true},
        // With Shift the anchor stays.
        {"ab|cd", "Shift+Left", "a|b^cd", true},
        {"a^bc|d", "Shift+Left", "a^b|cd", true},
        {"a|bc^d", "Shift+Left", "|abc^d", true},
        {"ab^c|d", "Shift+Left", "ab|cd", true},
        {"|ab^cd", "Shift+Left", "|ab^cd", false},
        {"ab|cd", "Shift+Right", "ab^c|d", true},
        {"a^bc|d", "Shift+Right", "a^bcd|", true},
        {"a|bc^d", "Shift+Right", "ab|c^d", true},
        {"a|b^cd", "Shift+Right", "ab|cd", true},
        {"ab^cd|", "Shift+Right", "ab^cd|", false},
        // Home and End go to the ends.
        {"ab|cd", "Home", "|abcd", true},
        {"a^bc|d", "Home", "|abcd", true},
        {"a|bc^d", "Home", "|abcd", true},
        {"ab|cd", "End", "abcd|", true},
        {"a^bc|d", "End", "abcd|", true},
        {"a|bc^d", "End", "abcd|", true},
        {"ab|cd", "Shift+Home", "|ab^cd", true},
        {"a^bc|d", "Shift+Home", "|a^bcd", true},
        {"a|bc^d", "Shift+Home", "|abc^d", true},
        {"ab|cd", "Shift+End", "ab^cd|", true},
        {"a^bc|d", "Shift+End", "a^bcd|", true},
        {"a|bc^d", "Shift+End", "abc^d|", true},
        {"|", "Shift+End", "|", false},
        // Select all.
        {"ab|cd", "SelectAll", "^abcd|", true},
        {"a|bc^d", "SelectAll", "^abcd|", true},
        {"|", "SelectAll", "|", false},
    };
    for (const KeyCase& c : cases) {
        ASSERT_TRUE(setMarked(buffer, c.before)) << c.before;
        // A copy, since the key changes the buffer's own bytes and the comparison below needs the
        // old ones.
        const std::string text(buffer.text().bytes, static_cast<std::size_t>(buffer.length()));
        const bool changed = press(buffer, c.key);
        const std::string after = marked(buffer);
        EXPECT_EQ(after, c.after) << c.before << " " << c.key;
        const bool textChanged =
            std::string(buffer.text().bytes, static_cast<std::size_t>(buffer.length())) != text;
        EXPECT_EQ(changed, textChanged) << c.before << " " << c.key << ": the answer";
        // Compared with the state before, so a wrong flag in the table shows up even when the
        // resulting state is right.
        EXPECT_EQ(after != c.before, c.changed) << c.before << " " << c.key;
    }
}

TEST_F(EditBufferTest, AStartSelectsEverythingWithTheCaretAtTheEnd) {
    ASSERT_TRUE(buffer.start("name", 4));
    EXPECT_EQ(marked(buffer), "^name|");
    EXPECT_EQ(selectedText(buffer), "name");
    // A null pointer or a negative length counts as empty text, and the start still succeeds.
    ASSERT_TRUE(buffer.start(nullptr, 3));
    EXPECT_EQ(marked(buffer), "|");
    ASSERT_TRUE(buffer.start("name", -1));
    EXPECT_EQ(marked(buffer), "|");
    // The count of 3 is what keeps the NUL inside the string; built from the literal alone it
    // would end after "a".
    ASSERT_TRUE(buffer.start(std::string("a\0b", 3).c_str(), 3)) << "a NUL is text like any byte";
    EXPECT_EQ(buffer.length(), 3);
}

TEST_F(EditBufferTest, APressPlacesTheCaretAndADragSelects) {
    ASSERT_TRUE(setMarked(buffer, "^abcd|"));
    buffer.place(2, false);
    EXPECT_EQ(marked(buffer), "ab|cd");
    buffer.place(3, true);
    EXPECT_EQ(marked(buffer), "ab^c|d");
    // The anchor stays at 2 while the caret passes it, so the selection turns round from "c" to
    // "ab".
    buffer.place(0, true);
    EXPECT_EQ(marked(buffer), "|ab^cd");
    EXPECT_EQ(selectedText(buffer), "ab");
    // Positions outside the text are brought to its nearest end: 1000 becomes 4, and -5 becomes 0.
    buffer.place(1000, true);
    EXPECT_EQ(marked(buffer), "ab^cd|");
    buffer.place(-5, false);
    EXPECT_EQ(marked(buffer), "|abcd");
    // The extreme values must be brought into range in the same way, with or without a selection
    // being extended.
    buffer.place(INT32_MIN, true);
    buffer.place(INT32_MAX, false);
    EXPECT_EQ(marked(buffer), "abcd|");
}

TEST_F(EditBufferTest, TheSelectionCopiedIsTheSameEitherWayRound) {
    // The selected run goes from the lower position to the higher, whichever of them is the caret.
    for (const char* state : {"a^bc|d", "a|bc^d"}) {
        ASSERT_TRUE(setMarked(buffer, state));
        EXPECT_EQ(selectedText(buffer), "bc") << state;
    }
    ASSERT_TRUE(setMarked(buffer, "ab|cd"));
    EXPECT_EQ(buffer.selected().length, 0);
}

TEST_F(EditBufferTest, ADoubleClickSelectsTheRunOfItsCharacter) {
    // Windows-1252: Ü (DC) and ï (EF) are letters, × (D7) a sign, A0 a space.
    const std::string text = "hello  w\xDCrld_9.txt, \xEFx\xD7y\xA0 z";
    struct Case {
        std::int32_t index;
        const char* selected;
    };
    // A run is made of one kind of byte: letters, digits and the underscore, or spaces, or other
    // signs. Index 13 is the "9", whose run goes back to the "w" at 7 and stops before the dot at
    // 14. An index outside the text takes its nearest character, so -7 finds the first word and
    // 1000 the "z" at 26.
    const Case cases[] = {
        {0, "hello"},       {4, "hello"},  {5, "  "},   {6, "  "},     {7, "w\xDCrld_9"},
        {13, "w\xDCrld_9"}, {14, "."},     {15, "txt"}, {18, ","},     {19, " "},
        {20, "\xEFx"},      {22, "\xD7"},  {23, "y"},   {24, "\xA0 "}, {25, "\xA0 "},
        {26, "z"},          {-7, "hello"}, {1000, "z"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(buffer.start(text.data(), static_cast<std::int32_t>(text.size())));
        buffer.selectWord(c.index);
        EXPECT_EQ(selectedText(buffer), c.selected) << c.index;
        EXPECT_GT(buffer.caret(), buffer.anchor()) << c.index << ": the caret at the run's end";
    }
    ASSERT_TRUE(buffer.start("", 0));
    // Empty text has no character to take a run from, so the caret stays at 0 with nothing
    // selected.
    buffer.selectWord(0);
    EXPECT_EQ(marked(buffer), "|");
    const std::string signs = "a--b";
    ASSERT_TRUE(buffer.start(signs.data(), 4));
    buffer.selectWord(1);
    EXPECT_EQ(selectedText(buffer), "--");
}

TEST_F(EditBufferTest, PastedLineBreaksBecomeSpacesAndANulEndsThePaste) {
    struct Case {
        const char* before;
        std::string pasted;
        std::int32_t limit; // -1: the pasted bytes and one more (their NUL)
        const char* after;
        bool changed;
    };
    // A CR followed by LF makes one space, but LF followed by CR makes two. The limit counts bytes
    // read, so "a\r\nb" with 2 ends after the CR and gives "a ". An empty paste or a limit of 0
    // still removes the selection, while a negative limit leaves everything alone. A tab is kept
    // here, though typing one is refused.
    const Case cases[] = {
        {"ab|cd", "XY", -1, "abXY|cd", true},
        {"a^bc|d", "XY", -1, "aXY|d", true},
        {"a|bc^d", "XY", -1, "aXY|d", true},
        {"^abcd|", "XY", -1, "XY|", true},
        {"|", "line 1\r\nline 2", -1, "line 1 line 2|", true},
        {"|", "a\rb\nc", -1, "a b c|", true},
        {"|", "a\n\rb", -1, "a  b|", true},
        {"|", "a\r\n\r\nb", -1, "a  b|", true},
        {"|", "\r\n", -1, " |", true},
        {"|", "a\r", -1, "a |", true},
        {"|", std::string("ab\0cd", 5), 6, "ab|", true},
        {"|", "abcdef", 3, "abc|", true},
        {"|", "a\r\nb", 2, "a |", true},
        {"|", "a\tb", -1, "a\tb|", true},
        {"a^bc|d", "", -1, "a|d", true},
        {"a|bc^d", std::string("\0x", 2), 3, "a|d", true},
        {"ab|cd", "", -1, "ab|cd", false},
        {"a^bc|d", "XY", 0, "a|d", true},
        {"a^bc|d", "XY", -5, "a^bc|d", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(setMarked(buffer, c.before));
        // -1 is only the table's mark for the full length, so the case of a negative limit uses
        // -5.
        const std::int32_t limit =
            c.limit == -1 ? static_cast<std::int32_t>(c.pasted.size()) + 1 : c.limit;
        EXPECT_EQ(buffer.paste(c.pasted.c_str(), limit), c.changed) << c.before << " " << c.pasted;
        EXPECT_EQ(marked(buffer), c.after) << c.before << " " << c.pasted;
    }
    ASSERT_TRUE(setMarked(buffer, "a^bc|d"));
    // Unlike an empty string, a null pointer leaves the selection in place.
    EXPECT_FALSE(buffer.paste(nullptr, 10));
    EXPECT_EQ(marked(buffer), "a^bc|d");
}

// Ten pixels a byte, "i" four: widths of runs from the text's start.
struct Measured {
    int calls = 0;
    // The address each measured run must begin at; a test has to set it again whenever the text
    // may have moved.
    const char* start = nullptr;
    // Once false it stays false, so one check at the end covers every call.
    bool fromStartOnly = true;
    std::int32_t operator()(const char* bytes, std::int32_t length) {
        ++calls;
        if (bytes != start) fromStartOnly = false;
        std::int32_t w = 0;
        // Unequal widths make the text's edges uneven, so dividing by a fixed width would not find
        // the right place.
        for (std::int32_t i = 0; i < length; ++i) w += bytes[i] == 'i' ? 4 : 10;
        return w;
    }
};

TEST_F(EditBufferTest, TheScrollKeepsTheCaretInTheBoxAndNoFurther) {
    Measured m;
    const tree::TextMeasure measure = tree::TextMeasure::of(m);
    ASSERT_TRUE(buffer.start("abcdefghjk", 10)); // 100 pixels
    m.start = buffer.text().bytes;
    struct Step {
        const char* what;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*act)(EditBuffer&);
        std::int32_t width;
        std::int32_t scroll;
    };
    // The steps build on each other, as text, caret and scroll carry over. The caret needs a pixel
    // of its own inside the box: at 100 in a box of 50 the scroll is 100 - 50 + 1 = 51. In the
    // last step the caret stands at 10; scrolling just far enough to show it would stop at 10, but
    // the short text fits the box and brings the scroll to 0.
    const Step steps[] = {
        {"the caret at the end, 100", [](EditBuffer&) {}, 50, 51},
        {"Home", [](EditBuffer& b) { b.move(Move::Home, false); }, 50, 0},
        {"to 49: inside", [](EditBuffer& b) { b.place(4, false); }, 50, 0},
        {"to 50: one pixel out", [](EditBuffer& b) { b.place(5, false); }, 50, 1},
        {"back to 30: inside", [](EditBuffer& b) { b.place(3, false); }, 50, 1},
        {"to 0", [](EditBuffer& b) { b.place(0, false); }, 50, 0},
        {"a wider box shows all", [](EditBuffer& b) { b.place(10, false); }, 120, 0},
        {"the caret at the box's last pixel", [](EditBuffer&) {}, 101, 0},
        {"one pixel narrower", [](EditBuffer&) {}, 100, 1},
        {"a narrow box, the end", [](EditBuffer&) {}, 50, 51},
        {"less text: the end comes back into the box",
         [](EditBuffer& b) {
             // Extending to the start selects the whole text, so the "x" typed next replaces all
             // of it.
             b.move(Move::Home, true);
             b.type('x');
         },
         50, 0},
    };
    for (const Step& s : steps) {
        s.act(buffer);
        // Taken again after every step, since the change may have put the text at another address.
        m.start = buffer.text().bytes;
        buffer.keepCaretShown(s.width, measure);
        EXPECT_EQ(buffer.scroll(), s.scroll) << s.what;
    }
    EXPECT_TRUE(m.fromStartOnly) << "only runs from the text's start are measured";
}

TEST_F(EditBufferTest, APointFindsTheNearestCaretPlaceAndTheCharacterUnderIt) {
    Measured m;
    const tree::TextMeasure measure = tree::TextMeasure::of(m);
    ASSERT_TRUE(buffer.start("abiicdefgh", 10)); // edges 0 10 20 24 28 38 48 58 68 78 88
    m.start = buffer.text().bytes;
    struct Case {
        std::int32_t x;
        // A place between characters, from 0 to the length; the character below goes only up to
        // the length less one.
        std::int32_t position;
        std::int32_t character;
    };
    // Halfway goes to the later place: 22 lies midway between the edges 20 and 24 and gives
    // position 3, while the character under it is still 2, which covers 20 to 23. Points beyond
    // either end take the first or the last.
    const Case unscrolled[] = {
        {-100, 0, 0}, {0, 0, 0},   {4, 0, 0},    {5, 1, 0},          {6, 1, 0},         {10, 1, 1},
        {21, 2, 2},   {22, 3, 2},  {23, 3, 2},   {24, 3, 3},         {27, 4, 3},        {29, 4, 4},
        {87, 10, 9},  {88, 10, 9}, {500, 10, 9}, {INT32_MAX, 10, 9}, {INT32_MIN, 0, 0},
    };
    for (const Case& c : unscrolled) {
        EXPECT_EQ(buffer.positionAt(c.x, measure), c.position) << "x " << c.x;
        EXPECT_EQ(buffer.characterAt(c.x, measure), c.character) << "x " << c.x;
    }
    // start left the caret at the end, so the scroll is 88 - 40 + 1 = 49, and a point's x now
    // counts from there: 39 means 88 in the text, the last edge.
    buffer.keepCaretShown(40, measure); // the caret at 88: scrolled by 49
    ASSERT_EQ(buffer.scroll(), 49);
    EXPECT_EQ(buffer.positionAt(0, measure), 6) << "49 lies nearest 48";
    EXPECT_EQ(buffer.characterAt(0, measure), 6);
    EXPECT_EQ(buffer.positionAt(39, measure), 10);
    ASSERT_TRUE(buffer.start("", 0));
    EXPECT_EQ(buffer.positionAt(30, measure), 0);
    // Empty text has no character, and 0 is the answer all the same.
    EXPECT_EQ(buffer.characterAt(30, measure), 0);
    EXPECT_TRUE(m.fromStartOnly);
}

TEST_F(EditBufferTest, LongTextsGoToTheHeapAndComeBack) {
    const std::string longText(1000, 'n');
    {
        EditBuffer local;
        ASSERT_TRUE(local.start(longText.data(), 1000));
        EXPECT_EQ(heapBlocks, 1);
        // The limit of 1001 takes in the closing NUL, which ends the paste.
        EXPECT_TRUE(local.paste(longText.c_str(), 1001));
        EXPECT_EQ(local.length(), 1000) << "the whole text was selected";
        local.move(Move::End, false);
        EXPECT_TRUE(local.paste(longText.c_str(), 1001));
        EXPECT_EQ(local.length(), 2000);
        // Growing to 2,000 bytes replaces the block: the old one must have been given back, or the
        // count would be 2.
        EXPECT_EQ(heapBlocks, 1);
    }
    EXPECT_EQ(heapBlocks, 0) << "given back when the buffer ends";
    ASSERT_TRUE(buffer.start("short", 5));
    EXPECT_EQ(heapBlocks, 0) << "short texts need no block";
}

// A change the heap has no room for changes nothing, whatever the selection.
TEST_F(EditBufferTest, WithoutRoomNothingChanges) {
    // 64 bytes fill the buffer's own room; the next one needs a heap block.
    const std::string f10(10, 'f'), f53(53, 'f');
    // Long enough that no selection of one byte makes room for it.
    const std::string more(200, 'm');
    auto pasteMore = [](EditBuffer& b, const std::string& m) {
        return b.paste(m.c_str(), static_cast<std::int32_t>(m.size()));
    };
    struct Case {
        const char* what;
        std::string state;
        int allowed; // allocations that succeed before the rest fail
        bool (*change)(EditBuffer&, const std::string&);
    };
    // Each state holds 10 + 1 + 53 = 64 bytes. With one allocation allowed the paste must still
    // fail, so it needs more than one to complete, and the failure of a later one has to undo
    // whatever was done before it.
    const Case cases[] = {
        {"typing past the room", f10 + "|f" + f53, 0,
         [](EditBuffer& b, const std::string&) { return b.type('x'); }},
        {"a paste past the room", f10 + "|f" + f53, 0, pasteMore},
        {"a paste over a selection", f10 + "^f|" + f53, 0, pasteMore},
        {"a paste over a selection the other way", f10 + "|f^" + f53, 0, pasteMore},
        {"a paste whose second block fails", f10 + "^f|" + f53, 1, pasteMore},
        {"a paste whose second block fails, the other way", f10 + "|f^" + f53, 1, pasteMore},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(setMarked(buffer, c.state)) << c.what;
        // Set only after the state is built and lifted right after the change, so that the failure
        // falls on the change alone.
        allowedBlocks = c.allowed;
        const bool changed = c.change(buffer, more);
        allowedBlocks = -1;
        EXPECT_FALSE(changed) << c.what;
        // The marks show that the caret and the anchor have kept their sides, not just that the
        // text is the same.
        EXPECT_EQ(marked(buffer), c.state) << c.what;
    }
    allowedBlocks = 0;
    // A failed start differs from a failed edit: the former text is not kept.
    EXPECT_FALSE(buffer.start(more.data(), 200));
    EXPECT_EQ(marked(buffer), "|") << "a start without room is empty";
    const std::string fits(64, 'f');
    EXPECT_TRUE(buffer.start(fits.data(), 64)) << "what fits needs no block";
    // One of the 64 bytes is selected, so typing makes 64 - 1 + 1 = 64, which still fits although
    // no allocation is allowed.
    ASSERT_TRUE(setMarked(buffer, f10 + "^f|" + f53));
    EXPECT_TRUE(buffer.type('x')) << "a character in place of one needs no more room";
    allowedBlocks = -1;
}

} // namespace
} // namespace vell::test
