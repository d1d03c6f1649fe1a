// What the tree view keeps for the whole process: written only on the host's
// thread, set up by the start-up routine.
#pragma once

#include "hostbinding/methodslot.h"
#include "hostbinding/records.h"

#include <windows.h>
// After windows.h, which they need.
#include <uxtheme.h>
#include <vssym32.h>

#include <cstdint>

namespace vell::tree {

using SetWindowLongFn = LONG(WINAPI*)(HWND, int, LONG);
using GetWindowLongFn = LONG(WINAPI*)(HWND, int);
using OpenThemeDataFn = HTHEME(WINAPI*)(HWND, LPCWSTR);
using CloseThemeDataFn = HRESULT(WINAPI*)(HTHEME);
using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
using IsThemePartDefinedFn = BOOL(WINAPI*)(HTHEME, int, int);

struct Process {
    std::uint32_t doubleClickTime = 0;
    std::int32_t openTreeViews = 0;
    HTHEME treeTheme = nullptr;
    HTHEME headerTheme = nullptr;
    // The parts the open theme data defines in the states they are drawn in;
    // a part it leaves undefined is drawn the classic way.
    bool themedFrame = false;       // "TREEVIEW" TVP_TREEITEM, TREIS_NORMAL
    bool themedGlyph = false;       // "TREEVIEW" TVP_GLYPH, GLPS_CLOSED and GLPS_OPENED
    bool themedHeaderItems = false; // "HEADER" HP_HEADERITEM, HIS_NORMAL to HIS_PRESSED

    SetWindowLongFn setWindowLong = nullptr;
    GetWindowLongFn getWindowLong = nullptr;
    bool wideWindowLong = false; // the W forms were bound

    OpenThemeDataFn openThemeData = nullptr; // bound: visual styles are in use
    CloseThemeDataFn closeThemeData = nullptr;
    DrawThemeBackgroundFn drawThemeBackground = nullptr;
    IsThemePartDefinedFn isThemePartDefined = nullptr; // missing: every part counts as defined

    // What the one mouse and the one keyboard did, counted over every tree
    // view of the process: a press in any of them ends what an earlier press
    // left going, and a key typed into one starts a new prefix in the next.
    std::uint32_t presses = 0;
    std::uint32_t keysTyped = 0;
};

Process& process();

// Binds the Win32 functions the control needs: the window-long functions in
// the form the running system wants, and the visual-style functions on
// systems that have them.
void bindSystemFunctions();

// A system colour (GetSysColor, 0x00BBGGRR) as the host's 0x00RRGGBB.
std::uint32_t systemRgb(int index);

// The host's bevel colours (0x00RRGGBB), looked up on each call until found;
// black while the host has none.
std::uint32_t lightBevelColor();
std::uint32_t darkBevelColor();

} // namespace vell::tree
