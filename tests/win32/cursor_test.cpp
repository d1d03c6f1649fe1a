// The mouse pointer as Windows keeps it (the same test on our layer and on
// Windows under Wine): the system's cursors are one handle each, SetCursor
// answers the cursor it replaced, and the default procedure answers
// WM_SETCURSOR over a client area with the cursor of the class of the
// window the pointer is in, a child's parent choosing first.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace vell::test {
namespace {

std::vector<HWND> asked;  // the windows WM_SETCURSOR reached, in order
bool parentTakes = false; // the parent's procedure answers TRUE itself
HCURSOR parentCursor = nullptr;

LRESULT CALLBACK parentProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_SETCURSOR) {
        asked.push_back(h);
        if (parentTakes) {
            SetCursor(parentCursor);
            return TRUE;
        }
    }
    return DefWindowProcA(h, msg, wp, lp);
}

LRESULT CALLBACK childProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_SETCURSOR) asked.push_back(h);
    return DefWindowProcA(h, msg, wp, lp);
}

ATOM registerClass(const char* name, WNDPROC proc, HCURSOR cursor) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hCursor = cursor;
    wc.lpszClassName = name;
    return RegisterClassA(&wc);
}

class Cursor : public ::testing::Test {
  protected:
    void SetUp() override {
        static const ATOM parentAtom =
            registerClass("VellCursorParent", parentProc, LoadCursorA(nullptr, IDC_ARROW));
        static const ATOM childAtom = registerClass("VellCursorChild", childProc, nullptr);
        ASSERT_NE(parentAtom, 0);
        ASSERT_NE(childAtom, 0);
        parent = CreateWindowExA(0, "VellCursorParent", "", WS_POPUP, 0, 0, 80, 60, nullptr,
                                 nullptr, nullptr, nullptr);
        child = CreateWindowExA(0, "VellCursorChild", "", WS_CHILD, 10, 10, 20, 20, parent, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(child, nullptr);
        asked.clear();
        parentTakes = false;
        parentCursor = LoadCursorA(nullptr, IDC_SIZEWE);
    }
    void TearDown() override {
        DestroyWindow(parent);
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    }
    static LRESULT setCursorOn(HWND over, HWND to) {
        return SendMessageA(to, WM_SETCURSOR, reinterpret_cast<WPARAM>(over),
                            MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }

    HWND parent = nullptr;
    HWND child = nullptr;
};

TEST_F(Cursor, TheSystemsCursorsAreOneHandleEach) {
    const HCURSOR sizing = LoadCursorA(nullptr, IDC_SIZEWE);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    ASSERT_NE(sizing, nullptr);
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(sizing, arrow);
    EXPECT_EQ(LoadCursorA(nullptr, IDC_SIZEWE), sizing);
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(sizing), arrow) << "the cursor it replaced";
    EXPECT_EQ(GetCursor(), sizing);
}

TEST_F(Cursor, OverTheClientAreaTheClassCursorIsPutUp) {
    SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
    setCursorOn(parent, parent);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
}

TEST_F(Cursor, AChildsParentChoosesFirst) {
    // A child of a class without a cursor: the parent's procedure is asked
    // with the child's handle, and what it puts up stays.
    parentTakes = true;
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_TRUE(setCursorOn(child, child));
    EXPECT_EQ(asked, (std::vector<HWND>{child, parent}));
    EXPECT_EQ(GetCursor(), parentCursor);
    // The parent leaves it: the pointer is in the child, whose class has no
    // cursor, so the cursor stays as it is.
    parentTakes = false;
    asked.clear();
    SetCursor(parentCursor);
    setCursorOn(child, child);
    EXPECT_EQ(asked, (std::vector<HWND>{child, parent}));
    EXPECT_EQ(GetCursor(), parentCursor);
}

} // namespace
} // namespace vell::test
