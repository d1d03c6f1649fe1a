// The control's properties with setters of their own, and its read-only ones.
#include "checker.h"
#include "tree_fixture.h"

namespace vell::test {
namespace {

// These tests need nothing beyond the open, empty-handed fixture: each sets a property and reads
// it back through the getter or the view's own fields.
class Properties : public OpenTreeTest {};

// The limit is inclusive: 5 leaves the old size standing and 6 is taken.
TEST_F(Properties, TextFontAndTextSizeIgnoreNilAndSizesBelowSix) {
    const std::int32_t size = host.get<std::int32_t>(tree, "TextSize");
    host.set(tree, "TextSize", std::int32_t{5});
    EXPECT_EQ(host.get<std::int32_t>(tree, "TextSize"), size);
    host.set(tree, "TextSize", std::int32_t{6});
    EXPECT_EQ(host.get<std::int32_t>(tree, "TextSize"), 6);

    HostString font = host.newString("Courier");
    host.set(tree, "TextFont", font);
    host.set(tree, "TextFont", font); // the font it holds already
    // The test and the control hold one reference each, even after the second assignment of the
    // same string.
    EXPECT_EQ(host.refCount(font), 2);
    host.set<HostString>(tree, "TextFont", nullptr);
    HostString now = host.get<HostString>(tree, "TextFont");
    EXPECT_EQ(now, font);
    host.unlock(now);
    host.unlock(font);
}

TEST_F(Properties, SelectionColoursTakeEffectAsTheyAreSet) {
    const std::uint32_t system = view().systemSelectionColor;
    host.setControlFocus(tree, true);
    host.set(tree, "SelectionColor", Color{0x112233});
    // A colour is stored at once but used only when its Has flag is on; until then the system
    // colour stays.
    EXPECT_EQ(view().currentSelectionColor, system); // not chosen yet
    host.set(tree, "HasSelectionColor", true);
    EXPECT_EQ(view().currentSelectionColor, 0x112233u);
    host.setControlFocus(tree, false);
    // Without focus the inactive colour applies, 0xEBEBEB until its own flag is set, whatever the
    // active pair says.
    EXPECT_EQ(view().currentSelectionColor, 0xEBEBEBu);
    host.set(tree, "InactiveSelectionColor", Color{0x445566});
    EXPECT_EQ(view().currentSelectionColor, 0xEBEBEBu);
    host.set(tree, "HasInactiveSelectionColor", true);
    EXPECT_EQ(view().currentSelectionColor, 0x445566u);
}

} // namespace
} // namespace vell::test
