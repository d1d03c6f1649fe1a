// The fixture of the tree view's window tests: a shown TreeView painted as
// the host paints it, its pixels read back in control coordinates, its
// scroll bar window found and clicked through messages as Windows delivers
// them, and whole-control images compared with the ones kept with the tests.
#pragma once

#include "treeview/tree_fixture.h"

#include <windows.h>
// After windows.h, which they need.
#include <uxtheme.h>
#include <vssym32.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vell::test {

using hostrt::Image;

class WindowTest : public TreeTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the plug-ins and opens a tree view; visual styles as the system
    // has them (on our layer: off, unless `themes`).
    HostControl openView(Rect bounds = Rect{10, 10, 200, 150}, bool themes = false);
    // Loads the plug-ins alone, and places and opens one more tree view in
    // the window (made of the given size when there is none yet).
    void loadView(bool themes = false);
    HostControl placeView(Rect bounds, std::int32_t windowWidth = 420,
                          std::int32_t windowHeight = 240);
    // Whether the tree view draws a part with visual styles: the theme class
    // opens and defines the part in every state the part is drawn in.
    bool themedPart(const wchar_t* cls, int part, std::initializer_list<int> states);
    bool themedFrame() { return themedPart(L"TREEVIEW", TVP_TREEITEM, {TREIS_NORMAL}); }
    bool themedGlyph() { return themedPart(L"TREEVIEW", TVP_GLYPH, {GLPS_CLOSED, GLPS_OPENED}); }
    bool themedHeader() {
        return themedPart(L"HEADER", HP_HEADERITEM, {HIS_NORMAL, HIS_HOT, HIS_PRESSED});
    }
    // Check boxes: drawn with visual styles when the tree view's theme opens
    // and the "BUTTON" class defines the check box in its twelve states.
    bool themedCheckBox();
    // The width of a text in the rows' font, as the control measures it.
    std::int32_t textWidth(const std::string& text);
    // n top-level nodes "n0", "n1", ...
    void addRows(int n);
    // Rows 0 and 1: "closed" and "open", each with a child, the second
    // expanded (its child in row 2).
    void addClosedAndOpen();
    // A picture of one colour, or with `frame` > 0 a frame of that colour
    // and that width around white; the test holds its reference.
    HostObject picture(std::int32_t w, std::int32_t h, std::uint32_t rgb, std::int32_t frame = 0);

    // The host's paint, and on Windows the scroll bar's own painting too.
    void paint();
    // The control's pixels, from its top-left. Row r of a control without a
    // header, unscrolled, lies from x = kLeft and y = top(r) in them.
    Image snap();
    static constexpr std::int32_t kLeft = 2;
    static std::int32_t top(int r) { return 2 + 18 * r; }
    std::uint32_t px(std::int32_t x, std::int32_t y);

    // The control's scroll bar window, or null.
    HWND bar();
    HWND barOf(HostControl c);
    // A child window's place in its parent's client area.
    static RECT clientRectOf(HWND child);
    bool barVisible();
    bool barEnabled();
    RECT barRect(); // in the window's client coordinates
    // A press at y in the bar and its release (moves in between for a drag).
    void pressBar(int y, const std::vector<int>& moves = {});
    // The rows area's parts as the control keeps them.
    std::int32_t scrollValue() { return view().scrollValue; }

    std::int32_t get(const char* property) { return host.get<std::int32_t>(tree, property); }
    void set(const char* property, std::int32_t v) { host.set(tree, property, v); }
    void setBool(const char* property, bool v) { host.set(tree, property, v); }
    void setColor(const char* property, std::uint32_t rgb) { host.set(tree, property, Color{rgb}); }

    // A system colour as 0x00RRGGBB.
    static std::uint32_t sysRgb(int index);

    // Compares the control's pixels with the image kept under this name;
    // with VELL_UPDATE_IMAGES set, keeps them instead. Images are kept for
    // each suite, the text being drawn by each system's own fonts.
    void expectImage(const std::string& name);
};

} // namespace vell::test
