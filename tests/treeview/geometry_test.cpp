// The control's geometry as values, straight from its rules: the frame of a
// control of a size, the rows at a scroll position, and the parts of a row
// at each level, with and without a picture and full-row highlight. The
// drawing, the hit test and the tests' model all go by these; the pixel and
// hit tests of the control check that they do.
#include "treeview/view/geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vell::tree {

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "{" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << "}";
}

namespace {

struct FrameCase {
    const char* what;
    std::int32_t w, h;
    bool header, bar;
    Box headerBox, rows, barBox;
};

const FrameCase kFrames[] = {
    {"plain", 200, 150, false, false, {}, {2, 2, 196, 146}, {180, 2, 18, 146}},
    {"with the header",
     200,
     150,
     true,
     false,
     {2, 2, 196, 18},
     {2, 20, 196, 128},
     {180, 20, 18, 128}},
    {"with the bar", 200, 150, false, true, {}, {2, 2, 178, 146}, {180, 2, 18, 146}},
    {"with both", 200, 150, true, true, {2, 2, 196, 18}, {2, 20, 178, 128}, {180, 20, 18, 128}},
    {"no room beside the bar", 22, 150, false, true, {}, {2, 2, 0, 146}, {2, 2, 18, 146}},
    {"no room below the header",
     200,
     22,
     true,
     false,
     {2, 2, 196, 18},
     {2, 20, 0, 0},
     {180, 20, 18, 0}},
    {"nothing at all", 0, 0, false, false, {}, {2, 2, 0, -4}, {-20, 2, 18, -4}},
};

TEST(Geometry, TheFrameOfAControl) {
    for (const FrameCase& c : kFrames) {
        const Frame f = frameFor(c.w, c.h, c.header, c.bar, 16);
        EXPECT_EQ(f.header, c.headerBox) << c.what;
        EXPECT_EQ(f.rows, c.rows) << c.what;
        EXPECT_EQ(f.bar, c.barBox) << c.what;
    }
}

TEST(Geometry, TheRowsAtAScrollPosition) {
    const Box area{2, 20, 196, 128};
    const RowsView v = rowsViewFor(area, 40, 184);
    EXPECT_EQ(v.firstVisibleRow, 2);
    EXPECT_EQ(v.firstRowOffset, -4) << "row 2 starts at 36, 4 pixels above the area";
    EXPECT_EQ(v.barFrom, 184);
    EXPECT_EQ(v.rowTop(3), 14);
    // The row under a point: from the first row's top on (above it, none).
    EXPECT_EQ(v.rowAt(15), -1);
    EXPECT_EQ(v.rowAt(16), 2);
    EXPECT_EQ(v.rowAt(33), 2);
    EXPECT_EQ(v.rowAt(34), 3);
    EXPECT_EQ(v.rowAt(20 + 128 + 100), 2 + (128 + 100 + 4) / 18) << "past the area too";
    // The least scroll that shows a row whole.
    EXPECT_EQ(v.scrollToShow(1), 18) << "above: its top meets the area's";
    EXPECT_EQ(v.scrollToShow(2), 36);
    EXPECT_EQ(v.scrollToShow(4), 40) << "in view: no scroll";
    EXPECT_EQ(v.scrollToShow(10), 198 - 128) << "below: its bottom meets the area's";
    // A row taller than the area is aligned by its bottom.
    EXPECT_EQ(rowsViewFor(Box{2, 2, 100, 10}, 0).scrollToShow(3), 72 - 10);
    // A negative scroll counts as none; without a bar nothing is on it.
    const RowsView top = rowsViewFor(area, -5);
    EXPECT_EQ(top.scroll, 0);
    EXPECT_EQ(top.firstVisibleRow, 0);
    EXPECT_EQ(top.firstRowOffset, 0);
    EXPECT_EQ(top.barFrom, INT64_MAX);
}

// The parts of a row of a level, e = (level - 2) x 18 + 3, in one table of
// expectations per setting.
struct RowCase {
    const char* what;
    RowTraits traits;
    std::int64_t pictureLeft, pictureTop; // when there is a picture
    std::int64_t textX;
    Box highlight;
    std::int64_t hitFrom; // the node's hit area starts here, lines 2 down
};

RowTraits traits(std::int32_t level, bool picture, std::int32_t pw, std::int32_t ph, bool fullRow) {
    RowTraits t;
    t.level = level;
    t.hasExpander = true;
    t.hasPicture = picture;
    t.pictureWidth = pw;
    t.pictureHeight = ph;
    t.fullRow = fullRow;
    t.columnWidth = 150;
    t.textWidth = 40;
    return t;
}

const RowCase kRows[] = {
    {"top level, no picture", traits(2, false, 0, 0, false), 0, 0, 33, {32, 2, 42, 14}, 32},
    {"top level, a 16-pixel picture",
     traits(2, true, 16, 16, false),
     24,
     1,
     43,
     {42, 2, 42, 14},
     26},
    {"a third level, no picture", traits(3, false, 0, 0, false), 0, 0, 51, {50, 2, 42, 14}, 50},
    {"a fifth level, a 20 x 9 picture",
     traits(5, true, 20, 9, false),
     78,
     5,
     101,
     {100, 2, 42, 14},
     80},
    {"full-row highlight", traits(3, true, 16, 16, true), 42, 1, 61, {0, 0, 150, 18}, INT64_MIN},
};

TEST(Geometry, ThePartsOfARow) {
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.what);
        const RowGeometry g = rowGeometryFor(c.traits);
        const std::int64_t e = (c.traits.level - 2) * 18 + 3;
        EXPECT_EQ(g.indent, e);
        // The tree lines: this level's through the middle of its expander,
        // the pieces towards the node, and the line down to the children.
        EXPECT_EQ(g.line, (Box{e + 7, 0, 1, 18}));
        EXPECT_EQ(g.line, treeLine(c.traits.level));
        EXPECT_EQ(g.lineOfLastChild, (Box{e + 7, 0, 1, 10}));
        EXPECT_EQ(g.branches[0], (Box{e + 8, 9, 10, 1}));
        EXPECT_EQ(g.branches[1], (Box{e + 18, 9, 10, 1}));
        EXPECT_EQ(g.childLine, (Box{e + 25, 10, 1, 18}));
        EXPECT_EQ(g.childLine.left, treeLine(c.traits.level + 1).left);
        // The expander: the click's box, the glyph's, the drawn box's.
        EXPECT_TRUE(g.hasExpander);
        EXPECT_EQ(g.expander, (Box{e + 1, 2, 13, 13}));
        EXPECT_EQ(g.glyph, (Box{e + 1, 1, 13, 16}));
        EXPECT_EQ(g.box, (Box{e + 3, 5, 9, 9}));
        // The picture, the text, the highlight and the node's hit area.
        EXPECT_EQ(g.hasPicture, c.traits.hasPicture);
        if (g.hasPicture) {
            EXPECT_EQ(g.picture, (Box{c.pictureLeft, c.pictureTop, c.traits.pictureWidth,
                                      c.traits.pictureHeight}));
        }
        EXPECT_EQ(g.textX, c.textX);
        EXPECT_EQ(g.fullRow, c.traits.fullRow);
        EXPECT_EQ(g.highlight, c.highlight);
        if (c.traits.fullRow) {
            EXPECT_TRUE(g.hitArea.contains(-1000, 0));
            EXPECT_TRUE(g.hitArea.contains(100000, 17));
            EXPECT_FALSE(g.hitArea.contains(0, 18));
        } else {
            EXPECT_EQ(g.hitArea.left, c.hitFrom);
            EXPECT_EQ(g.hitArea.top, 2);
            EXPECT_EQ(g.hitArea.bottom(), 18);
            EXPECT_TRUE(g.hitArea.contains(100000, 2)) << "the rest of the row";
        }
    }
}

TEST(Geometry, TheTextsPlaceFollowsThePicturesWidth) {
    // e + 24 + the picture's width, or e + 30 without one, at any level.
    for (std::int32_t level : {2, 3, 9})
        for (std::int32_t w : {0, 1, 16, 255}) {
            const std::int64_t e = (level - 2) * 18 + 3;
            EXPECT_EQ(rowGeometryFor(traits(level, true, w, 16, false)).textX, e + 24 + w);
            EXPECT_EQ(rowGeometryFor(traits(level, false, w, 16, false)).textX, e + 30);
        }
}

TEST(Geometry, ColumnsFromTheRowsAreasLeft) {
    ColumnEntry columns[3] = {{nullptr, 100}, {nullptr, 50}, {nullptr, 50}};
    TreeViewData d{};
    d.columns = columns;
    d.columnCount = 3;
    EXPECT_EQ(columnLeft(d, 0), 0);
    EXPECT_EQ(columnLeft(d, 2), 150);
    EXPECT_EQ(columnLeft(d, 7), 200) << "past the last: the end of them all";
    // A point on a boundary belongs to the column on its left.
    const std::pair<std::int32_t, std::int32_t> at[] = {{-1, -1}, {0, 0},   {100, 0}, {101, 1},
                                                        {150, 1}, {151, 2}, {200, 2}, {201, -1}};
    for (const auto& [x, column] : at) EXPECT_EQ(columnAtX(d, x), column) << "x " << x;
    d.columns = nullptr;
    EXPECT_EQ(columnAtX(d, 10), -1);
}

TEST(Geometry, ValuesCutToTheHostsFields) {
    EXPECT_EQ(clampToInt(std::int64_t{1} << 40), INT32_MAX);
    EXPECT_EQ(clampToInt(-(std::int64_t{1} << 40)), INT32_MIN);
    EXPECT_EQ(clampToInt(-7), -7);
    EXPECT_EQ(clampToShort(40000), INT16_MAX);
    EXPECT_EQ(clampToShort(-40000), INT16_MIN);
    EXPECT_EQ(clampToShort(123), 123);
}

} // namespace
} // namespace vell::tree
