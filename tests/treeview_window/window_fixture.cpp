/*
 * Puts tree views into a host window and checks what they draw. A test opens its view with
 * openView, or with loadView followed by placeView, which loads nothing itself. The painting,
 * pixel, scroll bar and image helpers then act on `tree`, so it must be set before they are
 * called. The scroll bar window is searched for anew on each call rather than remembered, so it
 * may come and go during a test.
 */
#include "window_fixture.h"

#include "support/scroll_bar_press.h"

#include <uxtheme.h>

#if !defined(_WIN32)
#include "vell/switches.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace vell::test {
namespace {

// Binary mode keeps Windows from altering line ends. A file that cannot be opened gives an empty
// string, which expectImage takes as a missing image.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

void WindowTest::SetUp() {
    TreeTest::SetUp();
#if !defined(_WIN32)
    vellwin32::reset();
#endif
}

void WindowTest::TearDown() {
    TreeTest::TearDown();
#if !defined(_WIN32)
    // The base tears down under the switches the test ran with; resetting afterwards keeps its
    // theme choice from reaching the next test.
    vellwin32::reset();
#endif
}

void WindowTest::loadView(bool themes) {
#if !defined(_WIN32)
    vellwin32::switches().themesOpen = themes;
#else
    (void)themes;
#endif
    load("VellInterfaces");
    load("VellObjectArray");
    load("VellObjectCollection");
    load("VellTreeView");
}

HostControl WindowTest::openView(Rect bounds, bool themes) {
    loadView(themes);
    return openTree(bounds);
}

HostControl WindowTest::placeView(Rect bounds, std::int32_t windowWidth,
                                  std::int32_t windowHeight) {
    // Only the first call makes the window; later calls share it and ignore the sizes.
    if (!window) window = host.newWindow(windowWidth, windowHeight);
    HostControl c = host.placeControl(window, "TreeView", bounds);
    if (!c) return nullptr;
    handleEvents(c);
    host.openControl(c);
    // The first control stays `tree`; later ones are reached through the returned handle, as with
    // barOf.
    if (!tree) tree = c;
    return c;
}

bool WindowTest::themedPart(const wchar_t* cls, int part, std::initializer_list<int> states) {
    HTHEME t = OpenThemeData(nullptr, cls);
    if (!t) return false;
    bool defined = true;
    // Once one state fails, the && skips the remaining queries, yet the handle is still closed
    // below.
    for (int state : states) defined = defined && IsThemePartDefined(t, part, state);
    CloseThemeData(t);
    return defined;
}

bool WindowTest::themedCheckBox() {
    HTHEME t = OpenThemeData(nullptr, L"TREEVIEW");
    if (!t) return false;
    CloseThemeData(t);
    return themedPart(L"BUTTON", 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
}

std::int32_t WindowTest::textWidth(const std::string& text) {
    using Width = std::int32_t (*)(HostObject, HostString);
    auto width = reinterpret_cast<Width>(host.resolve("RuntimeGraphicsStringWidth"));
    HostString s = host.newString(text);
    const std::int32_t w = width(view().rowGraphics, s);
    host.unlock(s);
    return w;
}

void WindowTest::addRows(int n) {
    for (int i = 0; i < n; ++i) addTop("n" + std::to_string(i));
}

void WindowTest::addClosedAndOpen() {
    addChild(addTop("closed"), "c");
    HostObject open = addTop("open");
    addChild(open, "o");
    expand(open);
}

HostObject WindowTest::picture(std::int32_t w, std::int32_t h, std::uint32_t rgb,
                               std::int32_t frame) {
    HostObject p = host.newPicture(w, h);
    HostObject g = host.pictureGraphics(p);
    using Colour = void (*)(HostObject, std::int32_t, std::uint32_t);
    using Fill = void (*)(HostObject, std::int32_t, std::int32_t, std::int32_t, std::int32_t);
    auto colour = reinterpret_cast<Colour>(host.resolve("graphicsForeColorSetter"));
    auto fill = reinterpret_cast<Fill>(host.resolve("RuntimeGraphicsFillRect"));
    colour(g, 0, rgb);
    fill(g, 0, 0, w, h);
    if (frame > 0) {
        colour(g, 0, 0xFFFFFF);
        // With w = h = 16 and frame = 2, white covers 12 x 12 pixels from (2, 2).
        fill(g, frame, frame, w - 2 * frame, h - 2 * frame);
    }
    host.unlock(g);
    return p;
}

void WindowTest::paint() {
    host.paintControl(tree);
    if (HWND b = bar()) UpdateWindow(b);
}

Image WindowTest::snap() {
    return host.snapshot(tree);
}

std::uint32_t WindowTest::px(std::int32_t x, std::int32_t y) {
    return host.pixel(tree, x, y);
}

HWND WindowTest::barOf(HostControl c) {
    if (!host.data<TreeViewData>(c)->scrollBar) return nullptr;
    auto parent = static_cast<HWND>(host.windowHandle(host.controlWindow(c)));
    const Rect b = host.controlBounds(c);
    // The bar lies inside its control.
    for (HWND h = FindWindowExA(parent, nullptr, "SCROLLBAR", nullptr); h;
         h = FindWindowExA(parent, h, "SCROLLBAR", nullptr)) {
        // Both rectangles are in the window's client coordinates, so among several views only this
        // one's bar matches: bounds {10, 10, 200, 150} accept a bar at x 192 to 210, but not one
        // at 402 to 420.
        const RECT r = clientRectOf(h);
        if (r.left >= b.left && r.top >= b.top && r.right <= b.left + b.width &&
            r.bottom <= b.top + b.height)
            return h;
    }
    return nullptr;
}

HWND WindowTest::bar() {
    return barOf(tree);
}

bool WindowTest::barVisible() {
    return bar() && IsWindowVisible(bar());
}

bool WindowTest::barEnabled() {
    return bar() && IsWindowEnabled(bar());
}

RECT WindowTest::clientRectOf(HWND child) {
    // Without a child the rectangle stays all zeros, which is what barRect gives when there is no
    // bar.
    RECT r{0, 0, 0, 0};
    if (!child) return r;
    GetWindowRect(child, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    HWND parent = GetParent(child);
    ScreenToClient(parent, &a);
    ScreenToClient(parent, &b);
    return RECT{a.x, a.y, b.x, b.y};
}

RECT WindowTest::barRect() {
    return clientRectOf(bar());
}

void WindowTest::pressBar(int y, const std::vector<int>& moves) {
    HWND b = bar();
    ASSERT_NE(b, nullptr);
    pressScrollBar(b, y, moves);
}

std::uint32_t WindowTest::sysRgb(int index) {
    const DWORD c = GetSysColor(index);
    // GetSysColor has red in the low byte, so red and blue trade places: 0x00C08040 becomes
    // 0x4080C0.
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

void WindowTest::expectImage(const std::string& name) {
#if defined(_WIN32)
    const char* suite = "windows";
#else
    const char* suite = "linux";
#endif
    const std::string kept =
        std::string(VELL_WINDOW_TEST_IMAGES) + "/" + name + "." + suite + ".png";
    // Any value counts, even "0"; the kept image is overwritten and nothing is compared.
    if (std::getenv("VELL_UPDATE_IMAGES")) {
        EXPECT_TRUE(host.savePng(tree, kept)) << kept;
        return;
    }
    const std::string actual = name + "." + suite + ".actual.png";
    ASSERT_TRUE(host.savePng(tree, actual));
    const std::string want = fileBytes(kept);
    ASSERT_FALSE(want.empty()) << "no image kept at " << kept
                               << " (set VELL_UPDATE_IMAGES to keep one)";
    // The PNG files are compared byte for byte. Only a match deletes the new image, so a mismatch
    // leaves it to look at.
    if (fileBytes(actual) == want)
        std::remove(actual.c_str());
    else
        ADD_FAILURE() << "the control differs from " << kept << "; it is drawn in " << actual;
}

} // namespace vell::test
