// Window procedures of the two character sets, as Windows keeps them (the
// same test on our layer and on Windows under Wine): a narrow window's
// procedure read with the wide functions is a handle only CallWindowProcW
// takes, setting a wide procedure makes the window wide and turns text
// messages wide on their way, and setting the handle back gives the window
// its narrow procedure again.
#include <windows.h>

#include <gtest/gtest.h>

#include "testclass.h"

#include <cstdint>
#include <string>

namespace vell::test {
namespace {

std::string narrowText; // the last WM_SETTEXT the narrow procedure saw
int narrowCalls = 0;

LRESULT CALLBACK narrowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    ++narrowCalls;
    if (msg == WM_SETTEXT && lp) narrowText = reinterpret_cast<const char*>(lp);
    if (msg == WM_USER) return 100 + static_cast<LRESULT>(wp);
    return DefWindowProcA(h, msg, wp, lp);
}

WNDPROC previousWide = nullptr;
std::wstring wideText; // the last WM_SETTEXT the wide replacement saw

LRESULT CALLBACK wideReplacement(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_SETTEXT && lp) wideText = reinterpret_cast<const WCHAR*>(lp);
    if (msg == WM_USER + 1) return 55;
    return CallWindowProcW(previousWide, h, msg, wp, lp);
}

class ProcedureSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static const ATOM atom = registerTestClass("VellNarrowWindow", narrowProc);
        ASSERT_NE(atom, 0);
        window = CreateWindowExA(0, "VellNarrowWindow", "", WS_POPUP, 0, 0, 50, 50, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        narrowCalls = 0;
    }
    void TearDown() override { DestroyWindow(window); }

    HWND window = nullptr;
};

TEST_F(ProcedureSetTest, ANarrowProcedureReadWideIsAHandleThatOnlyCallWindowProcTakes) {
    EXPECT_FALSE(IsWindowUnicode(window));
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), reinterpret_cast<LONG>(narrowProc));
    const LONG handle = GetWindowLongW(window, GWL_WNDPROC);
    EXPECT_NE(handle, reinterpret_cast<LONG>(narrowProc));
    EXPECT_EQ(static_cast<std::uint32_t>(handle) >> 16, 0xFFFFu) << "not an address to call";
    EXPECT_EQ(CallWindowProcW(reinterpret_cast<WNDPROC>(handle), window, WM_USER, 2, 0), 102);
    EXPECT_EQ(narrowCalls, 1);
}

TEST_F(ProcedureSetTest, AWideReplacementMakesTheWindowWideUntilTheHandleIsSetBack) {
    previousWide = reinterpret_cast<WNDPROC>(
        SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG>(wideReplacement)));
    EXPECT_EQ(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(previousWide)) >> 16,
              0xFFFFu)
        << "the narrow procedure, answered to the wide form";
    EXPECT_TRUE(IsWindowUnicode(window));
    EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC), reinterpret_cast<LONG>(wideReplacement));

    // A narrow text reaches the wide replacement wide and the narrow
    // procedure behind it narrow again.
    SetWindowTextA(window, "Caf\xE9");
    EXPECT_EQ(wideText, std::wstring(L"Caf\u00E9"));
    EXPECT_EQ(narrowText, "Caf\xE9");
    char back[16] = {};
    EXPECT_EQ(GetWindowTextA(window, back, sizeof back), 4);
    EXPECT_STREQ(back, "Caf\xE9");
    EXPECT_EQ(SendMessageA(window, WM_USER, 3, 0), 103) << "passed on";
    EXPECT_EQ(SendMessageA(window, WM_USER + 1, 0, 0), 55);

    SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG>(previousWide));
    EXPECT_FALSE(IsWindowUnicode(window)) << "the narrow procedure is back";
    EXPECT_EQ(GetWindowLongA(window, GWL_WNDPROC), reinterpret_cast<LONG>(narrowProc));
    EXPECT_EQ(SendMessageA(window, WM_USER + 1, 0, 0), 0) << "no replacement in the way";
}

} // namespace
} // namespace vell::test
