// The window procedure the tree views replace in the window they draw in:
// any number of them share one window, each bar's messages reach the bar's
// own control, everything else reaches the window's own procedure once, in
// the character set it was written for, and closing the tree views in any
// order gives the window back its own procedure and user data.
#include "window_fixture.h"

#if !defined(_WIN32)
#include "vell/switches.h"
#endif

#include <map>

namespace vell::test {
namespace {

// The window's own procedure, as the test puts it in before any tree view:
// it counts what reaches it and goes on to the host's.
WNDPROC hostProc = nullptr;
std::map<UINT, int> reached;
std::vector<LPARAM> scrollsReached; // the lParam of each WM_VSCROLL

LRESULT CALLBACK windowsOwn(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    ++reached[msg];
    if (msg == WM_VSCROLL) scrollsReached.push_back(lp);
    return CallWindowProcA(hostProc, h, msg, wp, lp);
}

// Something else that replaces the procedure after the tree views did.
WNDPROC beforeOther = nullptr;
int otherCalls = 0;

LRESULT CALLBACK other(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    ++otherCalls;
    return CallWindowProcA(beforeOther, h, msg, wp, lp);
}

constexpr LONG kUserData = 0x5EED;

class Subclass : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        reached.clear();
        scrollsReached.clear();
        otherCalls = 0;
    }

    // Two tree views side by side in one window with the test's procedure
    // in it, 20 rows each, painted.
    void openTwo() {
        loadView();
        window = host.newWindow(420, 240);
        hwnd = static_cast<HWND>(host.windowHandle(window));
        hostProc = reinterpret_cast<WNDPROC>(
            SetWindowLongA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG>(windowsOwn)));
        SetWindowLongA(hwnd, GWL_USERDATA, kUserData);
        a = placeView(Rect{10, 10, 180, 148});
        b = placeView(Rect{210, 10, 180, 148});
        for (HostControl c : {a, b}) {
            for (int i = 0; i < 20; ++i) {
                HostObject n = makeNode("r" + std::to_string(i));
                host.call(c, "AppendNode(node as TreeViewNode)", n);
                host.unlock(n);
            }
            host.paintControl(c);
        }
        ASSERT_NE(barOf(a), nullptr);
        ASSERT_NE(barOf(b), nullptr);
    }
    std::int32_t value(HostControl c) { return host.data<TreeViewData>(c)->scrollValue; }
    void lineDown(HWND bar) {
        SendMessageA(GetParent(bar), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
    }
    void expectWindowsOwn() {
        EXPECT_EQ(GetWindowLongA(hwnd, GWL_WNDPROC), reinterpret_cast<LONG>(windowsOwn));
        EXPECT_EQ(GetWindowLongA(hwnd, GWL_USERDATA), kUserData);
        EXPECT_FALSE(IsWindowUnicode(hwnd));
    }

    HWND hwnd = nullptr;
    HostControl a = nullptr, b = nullptr;
};

class SubclassOrder : public Subclass, public ::testing::WithParamInterface<bool> {};

TEST_P(SubclassOrder, EachBarScrollsItsOwnControlAndClosingInAnyOrderRestoresTheWindow) {
    openTwo();
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_USERDATA), kUserData) << "the window's user data is its own";
    pressBar(0); // the fixture's control is the first: a
    EXPECT_EQ(value(a), 1);
    lineDown(barOf(a));
    lineDown(barOf(b));
    lineDown(barOf(b));
    EXPECT_EQ(value(a), 19);
    EXPECT_EQ(value(b), 37);
    EXPECT_TRUE(scrollsReached.empty()) << "the bars' messages stop at their controls";

    SendMessageA(hwnd, WM_USER + 7, 0, 0);
    EXPECT_EQ(reached[WM_USER + 7], 1) << "every other message reaches the window's own once";

    HostControl first = GetParam() ? a : b, second = GetParam() ? b : a;
    host.closeControl(first);
    lineDown(barOf(second) ? barOf(second) : nullptr);
    EXPECT_EQ(value(second), second == a ? 37 : 55) << "the other still scrolls";
    SendMessageA(hwnd, WM_USER + 7, 0, 0);
    EXPECT_EQ(reached[WM_USER + 7], 2);
    host.closeControl(second);
    expectWindowsOwn();
    SendMessageA(hwnd, WM_USER + 7, 0, 0);
    EXPECT_EQ(reached[WM_USER + 7], 3);
}

INSTANTIATE_TEST_SUITE_P(FirstOpenedClosedFirst, SubclassOrder, ::testing::Values(true, false));

TEST_F(Subclass, AnotherBarsScrollMessagesGoOnToTheWindowsProcedure) {
    openTwo();
    HWND foreign = CreateWindowExA(0, "SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, 395,
                                   10, 18, 148, hwnd, nullptr, nullptr, nullptr);
    ASSERT_NE(foreign, nullptr);
    SetScrollRange(foreign, SB_CTL, 0, 10, TRUE);
    lineDown(foreign);
    EXPECT_EQ(scrollsReached, std::vector<LPARAM>{reinterpret_cast<LPARAM>(foreign)});
    EXPECT_EQ(value(a), 0);
    EXPECT_EQ(value(b), 0);
    SendMessageA(hwnd, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(scrollsReached.size(), 2u) << "a window's own bar (no handle) goes on too";
    DestroyWindow(foreign);
}

TEST_F(Subclass, AProcedureReplacedAfterTheTreeViewsKeepsItsChainWhenTheyClose) {
    openTwo();
    beforeOther =
        reinterpret_cast<WNDPROC>(SetWindowLongA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG>(other)));
    host.closeControl(a);
    host.closeControl(b);
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_WNDPROC), reinterpret_cast<LONG>(other))
        << "not taken out from under the one that came later";
    otherCalls = 0; // closing sent the window messages of its own (on Windows)
    SendMessageA(hwnd, WM_USER + 7, 0, 0);
    EXPECT_EQ(otherCalls, 1);
    EXPECT_EQ(reached[WM_USER + 7], 1);

    // Once it is gone too, the tree views' replacement passes everything on.
    SetWindowLongA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG>(beforeOther));
    SendMessageA(hwnd, WM_USER + 7, 0, 0);
    EXPECT_EQ(reached[WM_USER + 7], 2);
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_USERDATA), kUserData);

    // A tree view opened again in the window joins the replacement there.
    host.openControl(a);
    host.paintControl(a);
    lineDown(barOf(a));
    EXPECT_EQ(value(a), 19);
    host.closeControl(a);
}

TEST_F(Subclass, TextMessagesReachTheWindowsNarrowProcedureUnchanged) {
    openTwo();
    // On systems of the NT family the window-long functions are the wide
    // ones: the window's narrow procedure is reached through CallWindowProcW.
    SetWindowTextA(hwnd, "Caf\xE9 au lait");
    char back[32] = {};
    EXPECT_EQ(GetWindowTextA(hwnd, back, sizeof back), 12);
    EXPECT_STREQ(back, "Caf\xE9 au lait");
    EXPECT_EQ(reached[WM_SETTEXT], 1);
    host.closeControl(a);
    host.closeControl(b);
    expectWindowsOwn();
}

#if !defined(_WIN32)
TEST_F(Subclass, OnTheOlderFamilyTheNarrowFunctionsReplaceAndRestoreTheProcedure) {
    vellwin32::switches().ntFamily = false;
    openTwo();
    EXPECT_FALSE(IsWindowUnicode(hwnd));
    EXPECT_NE(GetWindowLongA(hwnd, GWL_WNDPROC), reinterpret_cast<LONG>(windowsOwn));
    SetWindowTextA(hwnd, "plain");
    char back[16] = {};
    GetWindowTextA(hwnd, back, sizeof back);
    EXPECT_STREQ(back, "plain");
    lineDown(barOf(b));
    EXPECT_EQ(value(b), 19);
    host.closeControl(b);
    host.closeControl(a);
    expectWindowsOwn();
}
#endif

} // namespace
} // namespace vell::test
