// UxTheme: theme data for "TREEVIEW" and "HEADER", drawn in a light visual
// style through the same primitives as the rest of GDI.
#include "paint.h"
#include "vell/switches.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace vellwin32 {

// What an HTHEME refers to in the object table. It holds no drawing data, only the class that
// decides which parts and states drawable() accepts and which routine paints them.
struct ThemeObj : Object {
    static constexpr Kind kKind = Kind::Theme;
    ThemeObj() : Object(kKind) {}
    enum Class { TreeView, Header } cls = TreeView;
};

namespace {

// Packs 0xRRGGBB, the reverse byte order of a COLORREF: rgb(38, 160, 218) is 0x26A0DA. Components
// must lie in 0 to 255, or they spill into their neighbours.
constexpr std::uint32_t rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
}

// "TREEVIEW;HEADER": the first name of the list that we draw.
bool classFromList(LPCWSTR list, ThemeObj::Class& out) {
    std::wstring name;
    for (const WCHAR* c = list;; ++c) {
        // The terminator ends a name just as a semicolon does, so the last name is tested before
        // giving up. "Button;Header" fails on the first name and matches on the second. On failure
        // out is left unset.
        if (*c == L';' || *c == 0) {
            std::wstring upper;
            // Names are compared without regard to case, and with spaces dropped wherever they
            // stand.
            for (WCHAR ch : name)
                if (ch != L' ') upper.push_back(static_cast<WCHAR>(std::towupper(ch)));
            if (upper == L"TREEVIEW") {
                out = ThemeObj::TreeView;
                return true;
            }
            if (upper == L"HEADER") {
                out = ThemeObj::Header;
                return true;
            }
            if (*c == 0) return false;
            name.clear();
        } else {
            name.push_back(*c);
        }
    }
}

void treeItem(Painter& p, const RECT& r, int state) {
    struct Look {
        std::uint32_t border, fill;
    };
    const Look looks[6] = {
        {rgb(127, 157, 185), sysPixel(COLOR_WINDOW)}, // normal
        {rgb(184, 214, 251), rgb(229, 243, 251)},     // hot
        {rgb(38, 160, 218), rgb(204, 232, 255)},      // selected
        {rgb(201, 199, 186), sysPixel(COLOR_3DFACE)}, // disabled
        {rgb(218, 218, 218), rgb(247, 247, 247)},     // selected, not focused
        {rgb(38, 160, 218), rgb(184, 220, 250)},      // hot and selected
    };
    // States count from 1, and a value outside 1 to 6 would read past the table.
    // DrawThemeBackground checks the range before calling.
    const Look& look = looks[state - 1];
    // The fill stays one pixel inside the rectangle, leaving the edge to the frame.
    p.fill(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, look.fill);
    p.frame(r, look.border);
}

// A 9 x 9 box with cut corners, a shaded face and a plus or a minus.
void treeGlyph(Painter& p, const RECT& r, bool opened) {
    // Centres the box: in a rectangle 16 wide starting at 0 it covers 3 to 11. In one smaller than
    // 9 it starts outside, and the caller's restriction to the rectangle cuts it off.
    const int x = r.left + (r.right - r.left - 9) / 2;
    const int y = r.top + (r.bottom - r.top - 9) / 2;
    const std::uint32_t border = rgb(120, 152, 181);
    // Each of the four edges stops a pixel short at both ends, which leaves the corners unpainted.
    p.fill(RECT{x + 1, y, x + 8, y + 1}, border);
    p.fill(RECT{x + 1, y + 8, x + 8, y + 9}, border);
    p.fill(RECT{x, y + 1, x + 1, y + 8}, border);
    p.fill(RECT{x + 8, y + 1, x + 9, y + 8}, border);
    for (int row = 1; row < 8; ++row) {
        // Runs from 0 in the first row to 255 in the seventh, darkening the face downwards and
        // blue the least. Row 1 is white, row 4 has t = 127 and gives (230, 234, 239), and row 7
        // gives (204, 213, 222).
        const int t = (row - 1) * 255 / 6;
        const int shade = 255 - t * 51 / 255, blue = 255 - t * 33 / 255;
        p.fill(RECT{x + 1, y + row, x + 8, y + row + 1},
               rgb(shade, shade + (blue - shade) / 2, blue));
    }
    p.fill(RECT{x + 2, y + 4, x + 7, y + 5}, 0);
    // The horizontal bar is there in both states; crossing it with a vertical one turns the minus
    // of an opened item into the plus of a closed one.
    if (!opened) p.fill(RECT{x + 4, y + 2, x + 5, y + 7}, 0);
}

void headerItem(Painter& p, const RECT& r, int state) {
    const std::uint32_t faces[3] = {rgb(235, 234, 219), rgb(250, 248, 243), rgb(222, 223, 216)};
    // As in treeItem the state counts from 1, here up to 3, and the caller has checked it.
    p.fill(r, faces[state - 1]);
    if (state == 1 || state == 2) {
        const std::uint32_t normal[3] = {rgb(226, 222, 205), rgb(214, 210, 194),
                                         rgb(203, 199, 184)};
        const std::uint32_t hot[3] = {rgb(248, 179, 48), rgb(248, 169, 0), rgb(227, 145, 79)};
        const std::uint32_t* lines = state == 1 ? normal : hot;
        // Fills the bottom three rows one by one, i = 0 being the uppermost at bottom - 3. The
        // divider below ends at bottom - 4 and so stays clear of them.
        for (int i = 0; i < 3; ++i)
            p.fill(RECT{r.left, r.bottom - 3 + i, r.right, r.bottom - 2 + i}, lines[i]);
    } else {
        const std::uint32_t edge = rgb(165, 165, 151);
        p.fill(RECT{r.left, r.top, r.right, r.top + 1}, edge);
        p.fill(RECT{r.left, r.top, r.left + 1, r.bottom}, edge);
    }
    // The divider on the right.
    p.fill(RECT{r.right - 2, r.top + 3, r.right - 1, r.bottom - 4}, rgb(199, 197, 178));
    p.fill(RECT{r.right - 1, r.top + 3, r.right, r.bottom - 4}, rgb(255, 255, 255));
}

// The parts and states we draw; state 0 stands for the part as a whole.
bool drawable(const ThemeObj& t, int part, int state) {
    // IsThemePartDefined may ask with state 0, while DrawThemeBackground rejects it separately.
    if (t.cls == ThemeObj::TreeView)
        return (part == 1 && state >= 0 && state <= 6) || (part == 2 && state >= 0 && state <= 2);
    return part == 1 && state >= 0 && state <= 3;
}

bool isTheme(const Object& o) {
    return o.kind == Kind::Theme;
}

} // namespace

// Counts the handles that OpenThemeData gave out and CloseThemeData has not yet removed.
int openThemes() {
    return countObjects(isTheme);
}

} // namespace vellwin32

using namespace vellwin32;

HTHEME WINAPI OpenThemeData(HWND, LPCWSTR classList) {
    ThemeObj::Class cls;
    // cls has no value until classFromList succeeds, so it must not be read before this test has
    // passed.
    if (!classList || !switches().themesOpen || !classFromList(classList, cls)) return nullptr;
    auto t = std::make_shared<ThemeObj>();
    t->cls = cls;
    return reinterpret_cast<HTHEME>(addObject(t));
}

HRESULT WINAPI CloseThemeData(HTHEME theme) {
    if (!find<ThemeObj>(theme)) return E_HANDLE;
    removeObject(theme);
    return S_OK;
}

HRESULT WINAPI DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                   const RECT* clip) {
    std::shared_ptr<ThemeObj> t = find<ThemeObj>(theme);
    if (!t) return E_HANDLE;
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d) return E_HANDLE;
    if (!rect) return E_POINTER;
    const bool tree = t->cls == ThemeObj::TreeView;
    // drawable() accepts state 0, which would make the painters index their tables at -1, so it is
    // refused here first.
    if (state < 1 || !drawable(*t, part, state)) return E_INVALIDARG;
    const RECT r = coordRect(*rect);
    Painter p(*d);
    // Keeps the drawing inside the rectangle, which matters for the fixed-size tree glyph. The
    // caller's clip can only narrow it further.
    p.restrict(r);
    if (clip) p.restrict(coordRect(*clip));
    if (!p.ok() || emptyRect(r)) return S_OK;
    if (!tree)
        headerItem(p, r, state);
    else if (part == 1)
        treeItem(p, r, state);
    else
        treeGlyph(p, r, state == 2);
    return S_OK;
}

BOOL WINAPI IsThemePartDefined(HTHEME theme, int part, int state) {
    std::shared_ptr<ThemeObj> t = find<ThemeObj>(theme);
    if (!t || !drawable(*t, part, state)) return FALSE;
    // The switch names a class and a part number, such as "TREEVIEW 2". The state plays no role,
    // so a listed part is reported undefined in all its states.
    const std::string name =
        (t->cls == ThemeObj::TreeView ? "TREEVIEW " : "HEADER ") + std::to_string(part);
    return switches().undefinedThemeParts.count(name) ? FALSE : TRUE;
}

BOOL WINAPI IsThemeActive(void) {
    return switches().themesOpen ? TRUE : FALSE;
}
BOOL WINAPI IsAppThemed(void) {
    return switches().themesOpen ? TRUE : FALSE;
}
