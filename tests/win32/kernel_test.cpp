// Kernel32 of our layer: the version as the switches report it, the clock,
// and modules and functions found by name, with some of them missing.
#include "canvas.h"

#include <cstring>

namespace vell::test {
namespace {

using KernelTest = Win32Test;

// Sets the layer's switches, then checks that the Kernel32 calls, and the User32 calls for colours
// and double-click time, answer accordingly. Version cases run as a table through two calls that
// must agree. The module tests load by name, look functions up and compare addresses with the
// layer's own, then hide some by switch and bring them back with a reset.
struct VersionCase {
    bool nt;
    DWORD platform, major, minor, build;
    DWORD expected; // GetVersion's answer
};

class VersionTest : public Win32Test, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTest, GetVersionAndGetVersionExAgree) {
    const VersionCase& c = GetParam();
    vellwin32::Switches& s = vellwin32::switches();
    s.ntFamily = c.nt;
    s.platformId = c.platform;
    s.majorVersion = c.major;
    s.minorVersion = c.minor;
    s.buildNumber = c.build;

    const DWORD v = GetVersion();
    EXPECT_EQ(v, c.expected);
    // The top bit is clear on the NT family and set on the others.
    EXPECT_EQ((v & 0x80000000u) == 0, c.nt);
    EXPECT_EQ(LOBYTE(LOWORD(v)), c.major);
    EXPECT_EQ(HIBYTE(LOWORD(v)), c.minor);

    OSVERSIONINFOA info;
    // Filled with junk so that a field the call fails to write cannot pass for a correct one.
    std::memset(&info, 0xCC, sizeof info);
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwPlatformId, c.platform);
    EXPECT_EQ(info.dwMajorVersion, c.major);
    EXPECT_EQ(info.dwMinorVersion, c.minor);
    EXPECT_EQ(info.dwBuildNumber, c.build);
    EXPECT_EQ(info.szCSDVersion[0], 0);
}

// The low byte is the major version, the next the minor, and the high word the build: 5.1 build
// 2600 gives 0x0A28, 01, 05. Outside NT the high word is just the top bit, so 4.10 gives
// 0x80000A04 and build 1998 shows only in GetVersionExA.
INSTANTIATE_TEST_SUITE_P(
    Systems, VersionTest,
    ::testing::Values(VersionCase{true, VER_PLATFORM_WIN32_NT, 5, 1, 2600, 0x0A280105u},
                      VersionCase{true, VER_PLATFORM_WIN32_NT, 5, 0, 2195, 0x08930005u},
                      VersionCase{true, VER_PLATFORM_WIN32_NT, 6, 1, 7601, 0x1DB10106u},
                      VersionCase{false, VER_PLATFORM_WIN32_WINDOWS, 4, 10, 1998, 0x80000A04u}));

TEST_F(KernelTest, GetVersionExATakesOnlyTheDocumentedSizes) {
    // The accepted sizes are 148 for the plain structure and 156 for the extended one; 147 and 149
    // sit either side of the first, and 152 lies between the two.
    for (DWORD size : {0u, 20u, 147u, 149u, 152u, 200u}) {
        OSVERSIONINFOA info{};
        info.dwOSVersionInfoSize = size;
        EXPECT_FALSE(GetVersionExA(&info)) << size;
        EXPECT_EQ(info.dwMajorVersion, 0u) << "untouched for size " << size;
    }
    EXPECT_FALSE(GetVersionExA(nullptr));

    OSVERSIONINFOEXA ex{};
    ex.dwOSVersionInfoSize = sizeof ex;
    // The extended structure begins with the same fields, so the cast holds, and the size set
    // above tells the call that there is room for the rest.
    ASSERT_TRUE(GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&ex)));
    EXPECT_EQ(ex.dwMajorVersion, 5u);
    EXPECT_EQ(ex.wProductType, VER_NT_WORKSTATION);
}

TEST_F(KernelTest, ClockAndDoubleClickTimeFollowTheSwitches) {
    vellwin32::switches().tickCount = 123456;
    vellwin32::switches().doubleClickTime = 250;
    EXPECT_EQ(GetTickCount(), 123456u);
    EXPECT_EQ(GetDoubleClickTime(), 250u);
    // The clock stands still until a test moves it, so the new reading is exactly 10 more.
    vellwin32::switches().tickCount += 10;
    EXPECT_EQ(GetTickCount(), 123466u);
}

TEST_F(KernelTest, SystemColoursDefaultToTheClassicLookAndFollowTheSwitches) {
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), RGB(212, 208, 200));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(10, 36, 106));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), RGB(64, 64, 64));
    // Indexes outside the table, whose last entry is 30, answer 0, which is also the value of
    // black.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(31), 0u);
    vellwin32::switches().sysColors[COLOR_HIGHLIGHT] = RGB(1, 2, 3);
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(1, 2, 3));
    vellwin32::reset();
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(10, 36, 106));
}

template <class F>
void (*plain(F* f))() {
    return reinterpret_cast<void (*)()>(f);
}

// Chosen over the template for what GetProcAddress returns, so both sides of a comparison end up
// as the same type.
void (*plain(FARPROC f))() {
    return reinterpret_cast<void (*)()>(f);
}

TEST_F(KernelTest, ModulesLoadByNameWhateverTheCase) {
    for (const char* name : {"User32.dll", "USER32.DLL", "user32", "UxTheme.dll", "uxtheme.DLL",
                             "Gdi32.dll", "Kernel32.dll", "C:\\WINDOWS\\system32\\user32.dll"}) {
        HMODULE m = LoadLibraryA(name);
        EXPECT_NE(m, nullptr) << name;
        // Asking for the handle finds the loaded module under the same spelling, be it without
        // extension, in another case or with a full path.
        EXPECT_EQ(GetModuleHandleA(name), m) << name;
        EXPECT_TRUE(FreeLibrary(m)) << name;
    }
    EXPECT_EQ(LoadLibraryA("NoSuch.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    // Null means the running program here, whereas LoadLibraryA has nothing to load for it.
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(0x1234)));
}

TEST_F(KernelTest, GetProcAddressFindsTheLayersOwnFunctionsInTheirModules) {
    HMODULE user = LoadLibraryA("User32.dll");
    HMODULE theme = LoadLibraryA("UxTheme.dll");
    HMODULE gdi = LoadLibraryA("Gdi32.dll");
    HMODULE kernel = LoadLibraryA("Kernel32.dll");
    EXPECT_EQ(plain(GetProcAddress(user, "SetWindowLongW")), plain(&SetWindowLongW));
    EXPECT_EQ(plain(GetProcAddress(user, "GetWindowLongA")), plain(&GetWindowLongA));
    EXPECT_EQ(plain(GetProcAddress(user, "DrawEdge")), plain(&DrawEdge));
    EXPECT_EQ(plain(GetProcAddress(user, "DrawFrameControl")), plain(&DrawFrameControl));
    EXPECT_EQ(plain(GetProcAddress(theme, "OpenThemeData")), plain(&OpenThemeData));
    EXPECT_EQ(plain(GetProcAddress(theme, "DrawThemeBackground")), plain(&DrawThemeBackground));
    EXPECT_EQ(plain(GetProcAddress(theme, "GetThemePartSize")), plain(&GetThemePartSize));
    EXPECT_EQ(plain(GetProcAddress(gdi, "SetDeviceGammaRamp")), plain(&SetDeviceGammaRamp));
    EXPECT_EQ(plain(GetProcAddress(kernel, "GetVersionExA")), plain(&GetVersionExA));

    // Each function lives in its own module only, and names compare exactly.
    EXPECT_EQ(GetProcAddress(user, "OpenThemeData"), nullptr);
    EXPECT_EQ(GetProcAddress(theme, "SetWindowLongW"), nullptr);
    // Module names ignore case, function names do not.
    EXPECT_EQ(GetProcAddress(user, "setwindowlongw"), nullptr);
    EXPECT_EQ(GetProcAddress(user, "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    // An ordinal is a small number in place of the name pointer, so it must be recognised before
    // anything reads it as a string.
    EXPECT_EQ(GetProcAddress(user, MAKEINTRESOURCEA(1)), nullptr);
    EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(0x1234), "DrawEdge"), nullptr);
    for (HMODULE m : {user, theme, gdi, kernel}) FreeLibrary(m);
}

TEST_F(KernelTest, MissingModulesAndFunctionsAreRefused) {
    HMODULE user = LoadLibraryA("User32.dll");
    vellwin32::switches().missingModules = {"uxtheme.dll"};
    // Entries are written module!function, with or without the extension and in any case, although
    // the lookup itself is exact.
    vellwin32::switches().missingFunctions = {"USER32.DLL!SetWindowLongW", "user32!getwindowlongw"};

    EXPECT_EQ(LoadLibraryA("UxTheme.dll"), nullptr);
    EXPECT_EQ(GetModuleHandleA("UxTheme.dll"), nullptr);
    EXPECT_EQ(GetProcAddress(user, "SetWindowLongW"), nullptr);
    EXPECT_EQ(GetProcAddress(user, "GetWindowLongW"), nullptr);
    EXPECT_EQ(plain(GetProcAddress(user, "SetWindowLongA")), plain(&SetWindowLongA));
    // Hiding functions leaves their module loadable. This second load is matched by the free
    // below, so `user` is still held for the lookup after the reset.
    EXPECT_NE(LoadLibraryA("User32.dll"), nullptr);
    FreeLibrary(user);

    vellwin32::reset();
    HMODULE theme = LoadLibraryA("UxTheme.dll");
    EXPECT_NE(theme, nullptr);
    EXPECT_NE(GetProcAddress(user, "SetWindowLongW"), nullptr);
    FreeLibrary(theme);
    FreeLibrary(user);
}

TEST_F(KernelTest, MulDivRoundsAndRefusesZero) {
    // 960 / 72 is 13.33, which rounds to 13; halves go away from zero, so 1.5 gives 2 and -1.5
    // gives -2.
    EXPECT_EQ(MulDiv(10, 96, 72), 13);
    EXPECT_EQ(MulDiv(-10, 96, 72), -13);
    EXPECT_EQ(MulDiv(3, 1, 2), 2);
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    // The product is 2^32, too large for an int, and -1 reports it just as it does a zero divisor.
    EXPECT_EQ(MulDiv(0x40000000, 4, 1), -1);
}

} // namespace
} // namespace vell::test
