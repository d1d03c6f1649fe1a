// The clipboard and the global memory it passes, as Windows keeps them (the
// same test on our layer and on Windows under Wine): moveable blocks reached
// through counted locks; the clipboard open by one window at a time, its
// blocks its own once set, freed when replaced or emptied, and rendered by
// the owner when set without data.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vell::test {
namespace {

// Passes text blocks through the clipboard between two windows, a and b, and checks who owns each
// block at every step. The helpers build a block from text, read one back and prove that a handle
// is dead. The window procedure plays the owner that renders late: it logs the formats asked for
// and answers from a shared text, and the fixture resets both before each test. The global memory
// tests come first, since the clipboard tests rely on those rules for locking, sizes and refused
// handles.
HGLOBAL textBlock(const char* text) {
    // The terminator counts: "hello" takes 6 bytes.
    const SIZE_T size = std::strlen(text) + 1;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!h) return nullptr;
    std::memcpy(GlobalLock(h), text, size);
    GlobalUnlock(h);
    return h;
}

// Reads at most GlobalSize bytes, so a block without a terminator is not overrun, and undoes its
// own lock. The marker text tells a block that cannot be locked from one holding an empty string.
std::string textOf(HANDLE h) {
    const char* p = static_cast<const char*>(GlobalLock(h));
    if (!p) return "<no bytes>";
    std::string text(p, strnlen(p, GlobalSize(h)));
    GlobalUnlock(h);
    return text;
}

// The handle is no longer a block: each function refuses it.
void expectGone(HGLOBAL h, const char* what) {
    // Cleared first so that the error read below comes from GlobalSize. A size of 0 alone proves
    // nothing, as a discarded block has it too.
    SetLastError(0);
    EXPECT_EQ(GlobalSize(h), 0u) << what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE)) << what;
    EXPECT_EQ(GlobalLock(h), nullptr) << what;
}

TEST(GlobalMemory, MoveableBlocksCountTheirLocks) {
    HGLOBAL h = GlobalAlloc(GHND, 10);
    ASSERT_NE(h, nullptr);
    EXPECT_GE(GlobalSize(h), 10u);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(p[i], 0) << "GMEM_ZEROINIT, byte " << i;
    // A second lock gives the same address and raises the count to 2, so the first unlock below
    // leaves 1 and answers TRUE.
    EXPECT_EQ(GlobalLock(h), p);
    EXPECT_TRUE(GlobalUnlock(h)) << "still locked once";
    // A value no call here would leave, which shows that the last unlock really writes NO_ERROR.
    // FALSE means either "now unlocked" or "failed", and only the error tells which.
    SetLastError(1234);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR)) << "unlocked now";
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    // A locked block is freed all the same.
    ASSERT_NE(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalFree(h), nullptr);
    expectGone(h, "freed");
    SetLastError(0);
    EXPECT_EQ(GlobalFree(h), h) << "a second free is refused";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(GlobalMemory, AMoveableBlockOfNoBytesIsDiscarded) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(h, nullptr);
    SetLastError(0);
    // The handle is valid but has no memory behind it, so locking fails with an error of its own,
    // and the handle must still be freed.
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISCARDED));
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, AFixedBlocksHandleIsItsAddress) {
    HGLOBAL h = GlobalAlloc(GMEM_FIXED, 8);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalLock(h), static_cast<void*>(h));
    EXPECT_TRUE(GlobalUnlock(h));
    EXPECT_TRUE(GlobalUnlock(h)) << "a fixed block keeps no count";
    EXPECT_GE(GlobalSize(h), 8u);
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, WhatCannotBeHadOrIsNoBlockIsRefused) {
    SetLastError(0);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0x7FFFFFFF), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    // The largest size there is: adding anything to it, for a header or for rounding, would wrap
    // round to a small one.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(-1)), nullptr);
    // Null is also the answer for success, so freeing nothing does not count as a failure.
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
    const HGLOBAL never = reinterpret_cast<HGLOBAL>(0x4444);
    expectGone(never, "never a block");
    SetLastError(0);
    EXPECT_FALSE(GlobalUnlock(never));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalFree(never), never);
}

std::vector<UINT> rendered; // the formats WM_RENDERFORMAT asked for
// While this is null, the owner logs the request but sets no data.
const char* renderText = nullptr;

LRESULT CALLBACK ownerProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_RENDERFORMAT) {
        rendered.push_back(static_cast<UINT>(wp));
        // The owner sets the data without opening the clipboard, because the window asking for it
        // has it open at that moment.
        if (renderText) SetClipboardData(static_cast<UINT>(wp), textBlock(renderText));
        return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

class Clipboard : public ::testing::Test {
  protected:
    void SetUp() override {
        // Static, so the class is registered once for all tests; registering the same name again
        // would fail.
        static const ATOM atom = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = ownerProc;
            wc.lpszClassName = "VellClipboardOwner";
            return RegisterClassA(&wc);
        }();
        ASSERT_NE(atom, 0);
        a = make();
        b = make();
        ASSERT_NE(b, nullptr);
        rendered.clear();
        renderText = nullptr;
        // Every test starts from an empty clipboard that nobody has open.
        ASSERT_TRUE(OpenClipboard(a));
        ASSERT_TRUE(EmptyClipboard());
        ASSERT_TRUE(CloseClipboard());
    }
    void TearDown() override {
        // Closes what a test left open before its windows go; after a test that closed it, this
        // merely fails.
        CloseClipboard();
        DestroyWindow(a);
        DestroyWindow(b);
    }
    static HWND make() {
        return CreateWindowExA(0, "VellClipboardOwner", "", WS_POPUP, 0, 0, 20, 20, nullptr,
                               nullptr, nullptr, nullptr);
    }
    // Opens with `by`, empties, sets the text as CF_TEXT and closes.
    static HANDLE put(HWND by, const char* text) {
        // Emptying after opening makes `by` the owner, and frees what the clipboard held before.
        if (!OpenClipboard(by) || !EmptyClipboard()) return nullptr;
        HANDLE h = SetClipboardData(CF_TEXT, textBlock(text));
        CloseClipboard();
        return h;
    }

    HWND a = nullptr;
    HWND b = nullptr;
};

TEST_F(Clipboard, EverythingButOpeningItNeedsItOpen) {
    struct Case {
        const char* what;
        // All four calls share this signature so that one loop can run them; only SetClipboardData
        // uses the block.
        bool (*call)(HGLOBAL block);
    };
    const Case cases[] = {
        {"CloseClipboard", [](HGLOBAL) { return CloseClipboard() != FALSE; }},
        {"EmptyClipboard", [](HGLOBAL) { return EmptyClipboard() != FALSE; }},
        {"SetClipboardData", [](HGLOBAL h) { return SetClipboardData(CF_TEXT, h) != nullptr; }},
        {"GetClipboardData", [](HGLOBAL) { return GetClipboardData(CF_TEXT) != nullptr; }},
    };
    for (const Case& c : cases) {
        // A fresh block each time, since the check at the end of the loop frees it.
        HGLOBAL h = textBlock("mine");
        SetLastError(0);
        EXPECT_FALSE(c.call(h)) << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN)) << c.what;
        EXPECT_EQ(GlobalFree(h), nullptr) << c.what << ": the block stays the caller's";
    }
}

TEST_F(Clipboard, OneWindowHasItOpenAtATime) {
    SetLastError(0);
    EXPECT_FALSE(OpenClipboard(reinterpret_cast<HWND>(0x1234)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    ASSERT_TRUE(OpenClipboard(a));
    // Opening again does not nest: after two opens, the single close below is enough and a second
    // one fails.
    EXPECT_TRUE(OpenClipboard(a)) << "its opener may open it again";
    // The task, given as null, counts as another opener and is refused just as b is.
    for (HWND other : {b, static_cast<HWND>(nullptr)}) {
        SetLastError(0);
        EXPECT_FALSE(OpenClipboard(other));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard()) << "one close ends it";
    EXPECT_TRUE(OpenClipboard(b));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(nullptr)) << "the task may open it";
    // Opened for the task, the clipboard is closed even to a window of the same thread.
    EXPECT_FALSE(OpenClipboard(b));
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(Clipboard, TextSetByOneWindowIsReadByAnother) {
    HANDLE set = put(a, "hello");
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT)) << "asked while nobody has it open";
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_RIFF));
    ASSERT_TRUE(OpenClipboard(b));
    HANDLE got = GetClipboardData(CF_TEXT);
    EXPECT_EQ(got, set);
    EXPECT_EQ(textOf(got), "hello");
    // Five letters and the terminator; Windows may round the size up.
    EXPECT_GE(GlobalSize(got), 6u);
    EXPECT_EQ(GetClipboardData(CF_RIFF), nullptr);
    EXPECT_EQ(GetClipboardData(CF_TEXT), set) << "reading leaves it there";
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(Clipboard, ABlockIsFreedWhenReplacedOrEmptied) {
    ASSERT_TRUE(OpenClipboard(a));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL first = textBlock("first");
    HGLOBAL second = textBlock("second");
    HGLOBAL other = textBlock("other");
    EXPECT_EQ(SetClipboardData(CF_TEXT, first), first);
    EXPECT_EQ(SetClipboardData(CF_RIFF, other), other);
    // Only the block under the same format is replaced: `first` dies here, while `other` lives
    // until the clipboard is emptied.
    EXPECT_EQ(SetClipboardData(CF_TEXT, second), second);
    expectGone(first, "replaced");
    EXPECT_EQ(textOf(GetClipboardData(CF_TEXT)), "second");
    EXPECT_EQ(textOf(GetClipboardData(CF_RIFF)), "other") << "formats are apart";
    EXPECT_TRUE(EmptyClipboard());
    expectGone(second, "emptied");
    expectGone(other, "emptied");
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(Clipboard, WhatIsNoBlockIsRefused) {
    ASSERT_TRUE(OpenClipboard(a));
    ASSERT_TRUE(EmptyClipboard());
    SetLastError(0);
    EXPECT_EQ(SetClipboardData(CF_TEXT, reinterpret_cast<HANDLE>(0x4444)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // The refused call must not leave the format listed without data.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(Clipboard, TheDataOutlivesItsOwnerAndAGoneOpenerHasItOpenNoLonger) {
    ASSERT_NE(put(a, "kept"), nullptr);
    ASSERT_TRUE(OpenClipboard(a));
    // Destroying the window that has the clipboard open also closes it, so the close below finds
    // nothing open. The text stays, as it belongs to the clipboard and not to the window.
    DestroyWindow(a);
    // Keeps TearDown from destroying a handle that is no longer this test's window.
    a = nullptr;
    SetLastError(0);
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
    ASSERT_TRUE(OpenClipboard(b));
    EXPECT_EQ(textOf(GetClipboardData(CF_TEXT)), "kept");
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(Clipboard, DataSetWithoutABlockIsRenderedByTheOwnerWhenAskedFor) {
    ASSERT_TRUE(OpenClipboard(a));
    ASSERT_TRUE(EmptyClipboard());
    // Null promises the data for later. The call answers null even when it works, so the result is
    // not checked; the format being available is the proof.
    SetClipboardData(CF_TEXT, nullptr);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(rendered.empty());
    renderText = "late";
    ASSERT_TRUE(OpenClipboard(b));
    // This sends WM_RENDERFORMAT to a, the owner since it emptied the clipboard, and ownerProc
    // sets the "late" block before the call returns.
    HANDLE got = GetClipboardData(CF_TEXT);
    EXPECT_EQ(rendered, std::vector<UINT>{CF_TEXT});
    EXPECT_EQ(textOf(got), "late");
    // The rendered block has taken the place of the promise, so a second read finds it and the
    // owner is not asked again.
    EXPECT_EQ(GetClipboardData(CF_TEXT), got) << "rendered once";
    EXPECT_EQ(rendered.size(), 1u);
    EXPECT_TRUE(CloseClipboard());
}

} // namespace
} // namespace vell::test
