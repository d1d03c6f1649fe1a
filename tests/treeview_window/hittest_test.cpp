// Where a click lands: NodeFromPoint answers a node's part 2 on every pixel
// where the paint drew that node's text or its selection, and exactly on its
// row from where its picture or text is drawn rightwards (the whole row with
// full-row highlight), read off the control's own pixels for every row of a
// tree with a leaf at each level, with and without pictures and full-row
// highlight, on a list scrolled by part of a row; with check boxes, part 3
// exactly on each node's box and the rest 16 pixels further right.
#include "window_fixture.h"

namespace vell::test {
namespace {

constexpr std::uint32_t kSelection = 0x00C000; // the selection while not focused
constexpr std::uint32_t kPicture = 0xFF0000;
constexpr std::int32_t kScroll = 9;

struct Case {
    bool pictures;
    bool fullRow;
    bool boxes = false;
};

class HitParts : public WindowTest, public ::testing::WithParamInterface<Case> {
  protected:
    struct Answer {
        std::int32_t index, part;
    };
    // The answer at every pixel of the control.
    std::vector<Answer> answers(const Rect& b) {
        const char* decl = "NodeFromPoint(x as Integer,y as Integer,ByRef nodeIndex as "
                           "Integer,ByRef part as Integer) as TreeViewNode";
        std::vector<Answer> out;
        for (std::int32_t y = 0; y < b.height; ++y)
            for (std::int32_t x = 0; x < b.width; ++x) {
                Answer a{-1, -1};
                HostObject n = host.call<HostObject>(tree, decl, x, y, &a.index, &a.part);
                if (n) host.unlock(n);
                out.push_back(a);
            }
        return out;
    }
    Image painted() {
        paint();
        return snap();
    }
};

TEST_P(HitParts, TheNodePartIsWhereTheNodeIsDrawn) {
    const Case c = GetParam();
    ASSERT_NE(openView(Rect{10, 10, 140, 160}), nullptr); // rows area 156 high
    setBool("WinDrawTreeLines", false);
    setBool("WinHighlightFullRow", c.fullRow);
    setBool("HasCheckBoxes", c.boxes);
    setBool("HasInactiveSelectionColor", true);
    setColor("InactiveSelectionColor", kSelection);
    // Rows: a(2) b(3) c(4) d(5) | c2(4) b2(3) a2(2), then fillers: a leaf at
    // every level, and rows with expanders above them.
    HostObject a = addTop("Node");
    HostObject b = addChild(a, "Node");
    HostObject cc = addChild(b, "Node");
    addChild(cc, "Node");
    addChild(b, "Node");
    addChild(a, "Node");
    for (HostObject n : {a, b, cc}) expand(n);
    for (int i = 0; i < 5; ++i) addTop("Node");
    // Wider than high: what follows the picture follows its width.
    HostObject red = picture(24, 16, kPicture);
    if (c.pictures)
        for (std::int32_t r = 0; r < rowCount(); ++r) host.set(row(r), "Image", red);
    host.unlock(red);
    paint();
    set("VerticalScrollbarValue", kScroll); // row 0 cut at the top, row 9 at the bottom
    ASSERT_EQ(scrollValue(), kScroll);
    const Rect bounds = host.controlBounds(tree);
    const std::vector<Answer> hits = answers(bounds);
    const Image plain = painted();
    const std::int32_t areaTop = view().rowsTop, areaBottom = areaTop + view().rowsHeight;
    const std::int32_t barFrom = bounds.width - view().scrollBarWidth;
    int checked = 0;
    for (std::int32_t r = 0; r < rowCount(); ++r) {
        const std::int32_t top = areaTop + r * 18 - kScroll;
        if (top >= areaBottom) break;
        HostObject n = row(r);
        host.call(tree, "AddToSelection(index as Integer)", r);
        const Image selected = painted();
        host.call(tree, "RemoveFromSelection(index as Integer)", r);
        HostString text = host.get<HostString>(n, "Text");
        HostString none = host.newString("");
        host.set(n, "Text", none);
        const Image textless = painted();
        host.set(n, "Text", text);
        host.unlock(none);
        host.unlock(text);
        // Where the node begins, as drawn: its picture, else its selection.
        std::int32_t from = bounds.width;
        for (std::int32_t y = std::max(top, areaTop); y < std::min(top + 18, areaBottom); ++y)
            for (std::int32_t x = 0; x < bounds.width; ++x)
                if (c.pictures ? plain.at(x, y) == kPicture : selected.at(x, y) == kSelection) {
                    from = std::min(from, c.pictures ? x + 2 : x);
                    break;
                }
        ASSERT_LT(from, bounds.width) << "row " << r;
        // The box: 13 x 13 from 20 pixels into the node's indent, lines 3 to 15.
        const std::int32_t e = (host.call<std::int32_t>(n, "Depth() as Integer") - 1) * 18 + 3;
        auto onBox = [&](std::int32_t x, std::int32_t y) {
            return c.boxes && x >= 2 + e + 20 && x <= 2 + e + 32 && y >= top + 3 && y <= top + 15;
        };
        int wrong = 0;
        std::string first;
        for (std::int32_t y = 0; y < bounds.height; ++y)
            for (std::int32_t x = 0; x < bounds.width; ++x) {
                const Answer& at = hits[y * bounds.width + x];
                // The expander and the box are parts of their own, drawn over a
                // full-row highlight.
                const bool inArea = y >= areaTop && y < areaBottom;
                if (inArea && x < barFrom && (at.index == r && at.part == 3) != onBox(x, y) &&
                    wrong++ == 0)
                    first = std::to_string(x) + ", " + std::to_string(y) + " box";
                if (at.index == r && (at.part == 1 || at.part == 3)) continue;
                const bool onRow = y >= top && y < top + 18 && x < barFrom;
                const bool onNode =
                    onRow && !onBox(x, y) && (c.fullRow || (y >= top + 2 && x >= from));
                const std::uint32_t p = selected.at(x, y);
                const bool drawn =
                    inArea && onRow &&
                    (p == kSelection || p != plain.at(x, y) || plain.at(x, y) != textless.at(x, y));
                const bool answered = at.index == r && at.part == 2;
                if ((answered != onNode || (drawn && !answered)) && wrong++ == 0)
                    first = std::to_string(x) + ", " + std::to_string(y) +
                            (answered ? " is answered"
                             : drawn  ? " is drawn"
                                      : " is on the node");
            }
        EXPECT_EQ(wrong, 0) << "row " << r << ": first at " << first;
        ++checked;
    }
    EXPECT_EQ(checked, 10);
}

INSTANTIATE_TEST_SUITE_P(Rows, HitParts,
                         ::testing::Values(Case{false, false}, Case{true, false}, Case{false, true},
                                           Case{true, true}, Case{false, false, true},
                                           Case{true, true, true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.pictures ? "Pictures" : "NoPictures") +
                                    (info.param.fullRow ? "FullRow" : "TextOnly") +
                                    (info.param.boxes ? "CheckBoxes" : "");
                         });

} // namespace
} // namespace vell::test
