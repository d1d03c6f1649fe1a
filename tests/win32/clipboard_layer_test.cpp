// What our layer's clipboard adds to Windows' rules, and the switches a test
// varies: another program holding the clipboard, no global memory to be
// had, the blocks counted, and a block the clipboard holds kept from a free.
#include "canvas.h"

#include <cstring>

namespace vell::test {
namespace {

// Checks the layer's clipboard and global memory by flipping a switch or handing over blocks, then
// reading the result, the last error and the live block count. Each test starts with the clipboard
// empty and closed, and the count taken at that point is the baseline later counts are compared
// with.
class ClipboardLayer : public Win32Test {
  protected:
    void SetUp() override {
        Win32Test::SetUp();
        ASSERT_TRUE(OpenClipboard(nullptr));
        ASSERT_TRUE(EmptyClipboard());
        ASSERT_TRUE(CloseClipboard());
        blocksAtStart = vellwin32::liveGlobalBlocks();
    }
    void TearDown() override {
        // The result is ignored: a test may end with the clipboard still open, as the busy one
        // does, or have closed it already.
        CloseClipboard();
        Win32Test::TearDown();
    }
    int blocksAtStart = 0;
};

TEST_F(ClipboardLayer, AnotherProgramHoldingItRefusesTheOpen) {
    vellwin32::switches().clipboardBusy = true;
    SetLastError(0);
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // With the switch back, the same call succeeds, so the refusal above came from the switch
    // alone.
    vellwin32::reset();
    EXPECT_TRUE(OpenClipboard(nullptr));
}

TEST_F(ClipboardLayer, NoMemoryToBeHad) {
    vellwin32::switches().globalMemoryFull = true;
    SetLastError(0);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 4), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 4), nullptr);
    // A failed allocation must not be counted, or later leak checks would be off.
    EXPECT_EQ(vellwin32::liveGlobalBlocks(), blocksAtStart);
}

TEST_F(ClipboardLayer, BlocksAreCountedUntilFreedOrTheClipboardTakesThem) {
    HGLOBAL kept = GlobalAlloc(GMEM_MOVEABLE, 4);
    HGLOBAL freed = GlobalAlloc(GMEM_FIXED, 4);
    EXPECT_EQ(vellwin32::liveGlobalBlocks(), blocksAtStart + 2);
    // The count goes from two above the start to one here, then to none once the clipboard takes
    // the other block.
    GlobalFree(freed);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_EQ(SetClipboardData(CF_TEXT, kept), kept);
    EXPECT_EQ(vellwin32::liveGlobalBlocks(), blocksAtStart) << "the clipboard's now";
    // Not the caller's to free any more: the clipboard keeps it.
    SetLastError(0);
    // GlobalFree answers null when it frees and the handle itself when it refuses.
    EXPECT_EQ(GlobalFree(kept), kept);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetClipboardData(CF_TEXT), kept);
    // The layer reports the exact size asked for; Windows may round it up.
    EXPECT_EQ(GlobalSize(kept), 4u);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GlobalSize(kept), 0u);
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardLayer, OnlyFormatsOfBlocksItFreesItselfAreTaken) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Zero is no format, and the others stand for GDI objects, private handles or owner drawing,
    // which GlobalFree is not the way to release.
    for (UINT format : {0u, static_cast<UINT>(CF_BITMAP), static_cast<UINT>(CF_PALETTE),
                        static_cast<UINT>(CF_ENHMETAFILE), static_cast<UINT>(CF_OWNERDISPLAY),
                        static_cast<UINT>(CF_DSPBITMAP), static_cast<UINT>(CF_PRIVATEFIRST),
                        static_cast<UINT>(CF_PRIVATELAST), static_cast<UINT>(CF_GDIOBJFIRST)}) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
        SetLastError(0);
        EXPECT_EQ(SetClipboardData(format, h), nullptr) << format;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << format;
        EXPECT_FALSE(IsClipboardFormatAvailable(format)) << format;
        // A refused block still belongs to the caller, who must free it.
        EXPECT_EQ(GlobalFree(h), nullptr) << format;
    }
    // One block under two formats would be freed twice.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
    // Setting the same block again must not free it as the one being replaced.
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), h) << "set again under its own format";
    EXPECT_EQ(SetClipboardData(CF_RIFF, h), nullptr);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_RIFF));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(CloseClipboard());
}

// Brings functions of different signatures to one pointer type so that their addresses compare;
// the result is never called.
template <class F>
void (*plain(F* f))() {
    return reinterpret_cast<void (*)()>(f);
}

TEST_F(ClipboardLayer, TheFunctionsAreFoundInTheirModules) {
    HMODULE user = LoadLibraryA("User32.dll");
    HMODULE kernel = LoadLibraryA("Kernel32.dll");
    EXPECT_EQ(plain(GetProcAddress(user, "OpenClipboard")), plain(&OpenClipboard));
    EXPECT_EQ(plain(GetProcAddress(user, "IsClipboardFormatAvailable")),
              plain(&IsClipboardFormatAvailable));
    EXPECT_EQ(plain(GetProcAddress(kernel, "GlobalAlloc")), plain(&GlobalAlloc));
    EXPECT_EQ(plain(GetProcAddress(kernel, "GlobalSize")), plain(&GlobalSize));
    EXPECT_EQ(GetProcAddress(kernel, "OpenClipboard"), nullptr);
    FreeLibrary(user);
    FreeLibrary(kernel);
}

} // namespace
} // namespace vell::test
