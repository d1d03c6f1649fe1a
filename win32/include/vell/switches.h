// Our Win32 layer's switches: everything a test or tool may vary about the
// simulated system, in one place. Linux builds only; on Windows the real
// system answers.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#pragma GCC visibility push(default)

namespace vellwin32 {

struct Switches {
    // What GetVersion and GetVersionExA report.
    bool ntFamily = true;           // false: the older family (top bit of GetVersion set)
    std::uint32_t platformId = 2;   // GetVersionExA's dwPlatformId (2 = NT)
    std::uint32_t majorVersion = 5; // 5.1 unless a test says otherwise
    std::uint32_t minorVersion = 1;
    std::uint32_t buildNumber = 2600;

    // Modules LoadLibraryA refuses, and functions GetProcAddress does not find
    // ("UxTheme.dll", "User32.dll!SetWindowLongW"). Names compare case-blind.
    std::set<std::string> missingModules;
    std::set<std::string> missingFunctions;

    // GetTickCount: a clock the test sets and advances.
    std::uint32_t tickCount = 1000;
    std::uint32_t doubleClickTime = 500;

    // Where the mouse pointer is on the screen: GetCursorPos answers it and
    // SetCursorPos moves it (nothing else does; there is no mouse).
    int cursorX = 0;
    int cursorY = 0;

    // GetSysColor answers, 0x00BBGGRR, by index 0 to 30: the classic Windows
    // look (button face 212, 208, 200; highlight 10, 36, 106); index 25 has none.
    std::uint32_t sysColors[31] = {
        0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
        0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
        0xE1FFFF, 0x000000, 0x800000, 0xF0CAA6, 0xC0C0C0, 0x6A240A, 0xC8D0D4};

    // The simulated screen's gamma ramp: can it be read, can it be written.
    bool gammaReadable = true;
    bool gammaWritable = true;

    // GetSystemMetrics' scroll bar size: the width of a vertical bar, the
    // height of a horizontal one, their arrow boxes and their thumbs.
    int scrollBarSize = 16;
    // GetSystemMetrics' drag rectangle: how far the mouse goes from a press,
    // across and down, before a drag begins.
    int dragWidth = 4;
    int dragHeight = 4;

    // Whether OpenThemeData opens "TREEVIEW", "HEADER" and "BUTTON", and the
    // parts the theme leaves undefined for IsThemePartDefined ("HEADER 1",
    // "TREEVIEW 2", "BUTTON 3").
    bool themesOpen = true;
    std::set<std::string> undefinedThemeParts;

    // The simulated screen that GetDC(NULL) draws on, 32 bits a pixel. GetDC
    // takes the size in force when it is called.
    int screenWidth = 1024;
    int screenHeight = 768;

    // Another program has the clipboard open: OpenClipboard is refused.
    bool clipboardBusy = false;
    // GlobalAlloc finds no memory.
    bool globalMemoryFull = false;
};

// The switches in force. reset() puts every switch back to its default, the
// screen's gamma ramp back to the identity, the write count to 0 and the
// arrow up as the cursor. Windows, classes and GDI objects that still exist
// are left alone.
Switches& switches();
void reset();

// The simulated screen's current gamma ramp: 3 x 256 entries, red, green, blue.
const std::uint16_t* screenGammaRamp();
// How often the ramp was written since the last reset().
int gammaWrites();

// Device contexts taken with GetDC(NULL) and not yet given back with ReleaseDC.
int outstandingDCs();
// Device contexts taken with GetDC(window) and not yet given back.
int outstandingWindowDCs();
// Pens, brushes, fonts, bitmaps, regions and memory device contexts made and
// not yet deleted (stock objects are not counted), and windows not destroyed.
int liveGdiObjects();
int liveWindows();
// Theme handles opened with OpenThemeData and not yet closed.
int openThemes();
// Global memory blocks allocated and not yet freed, leaving out those the
// clipboard holds. The clipboard keeps what it holds across reset().
int liveGlobalBlocks();

// The system cursor SetCursor put up last, by its IDC_ number (32512 the
// arrow, 32644 the west-east sizing cursor), 0 for none.
int cursorShape();

} // namespace vellwin32

#pragma GCC visibility pop
