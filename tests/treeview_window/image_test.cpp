// Whole controls compared with the images kept with the tests (images/), one
// set for each suite since each system draws its own fonts and styles. Set
// VELL_UPDATE_IMAGES to keep new ones, and look at them before committing.
#include "window_fixture.h"

namespace vell::test {
namespace {

class Images : public WindowTest {
  protected:
    void title(int column, const char* text) {
        HostString s = host.newString(text);
        host.assign(tree, "ColumnHeaderText(index as Integer) as String", s, column);
        host.unlock(s);
    }
    void sub(HostObject n, const char* text) {
        HostString s = host.newString(text);
        host.call(n, "AddSubItem(text as String)", s);
        host.unlock(s);
    }
    // A small tree with every part of a row: header, lines, expanders open
    // and closed, pictures, styles, colours, further columns, a selection.
    void fill() {
        setBool("HasHeader", true);
        set("ColumnCount", 3);
        title(0, "Name");
        title(1, "Size");
        title(2, "Kind");
        setColor("NodeEvenColor", 0xF2F6FC);
        HostObject docs = addTop("Documents");
        sub(docs, "3");
        sub(docs, "folder");
        HostObject icon = picture(16, 16, 0x3A7BD5, 3);
        HostObject letter = addChild(docs, "Letter.txt");
        host.set(letter, "Image", icon);
        sub(letter, "2 KB");
        sub(letter, "text");
        HostObject drafts = addChild(docs, "Drafts");
        addChild(drafts, "Old draft");
        HostObject report = addChild(docs, "Report");
        host.set(report, "FontBold", true);
        host.set(report, "TextColor", Color{0xB00020});
        sub(report, "40 KB");
        expand(docs);
        HostObject music = addTop("Music");
        host.set(music, "FontItalic", true);
        addChild(music, "Song");
        for (int i = 0; i < 8; ++i) {
            HostObject n = addTop("Item " + std::to_string(i));
            sub(n, std::to_string(i * 7).c_str());
            if (i == 2) host.set(n, "FontUnderline", true);
        }
        host.unlock(icon);
        set("SelectedIndex", 2);
    }
};

TEST_F(Images, ATreeWithAHeaderScrolledSoThatItsTopRowIsCut) {
    ASSERT_NE(openView(Rect{10, 10, 260, 180}), nullptr);
    fill();
    paint();
    set("VerticalScrollbarValue", 8);
    paint();
    expectImage("tree");
}

#if !defined(_WIN32)
TEST_F(Images, TheSameTreeInTheVisualStyle) {
    ASSERT_NE(openView(Rect{10, 10, 260, 180}, true), nullptr);
    fill();
    paint();
    expectImage("tree-styled");
}
#endif

TEST_F(Images, AFocusedFullRowSelectionWithAHeaderItemPressed) {
    ASSERT_NE(openView(Rect{10, 10, 260, 140}), nullptr);
    setBool("WinHighlightFullRow", true);
    setBool("WinDrawTreeLines", false);
    fill();
    paint();
    host.setControlFocus(tree, true);
    host.mouseDown(tree, 10 + 2 + 160, 10 + 8); // the "Size" item
    expectImage("focused");
    host.mouseUp(tree, 10 + 2 + 160, 10 + 8);
}

} // namespace
} // namespace vell::test
