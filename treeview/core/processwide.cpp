// The process-wide state and the system functions found at start-up.
#include "treeview/core/processwide.h"

#include "hostbinding/entries.h"

namespace vell::tree {

Process& process() {
    static Process p;
    return p;
}

namespace {

template <class Fn>
Fn lookUp(HMODULE module, const char* name) {
    if (!module) return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

bool visualStylesQualify() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = 148;
    if (!GetVersionExA(&info)) return false;
    if (info.dwPlatformId != 2) return false;
    return info.dwMajorVersion > 5 || (info.dwMajorVersion == 5 && info.dwMinorVersion >= 1);
}

template <class Fn>
void find(Fn& slot, HMODULE module, const char* name) {
    slot = lookUp<Fn>(module, name);
}

void bindClipboard(ClipboardFunctions& f) {
    f = ClipboardFunctions{};
    if (HMODULE user = LoadLibraryA("User32.dll")) {
        find(f.open, user, "OpenClipboard");
        find(f.close, user, "CloseClipboard");
        find(f.empty, user, "EmptyClipboard");
        find(f.setData, user, "SetClipboardData");
        find(f.getData, user, "GetClipboardData");
        find(f.formatAvailable, user, "IsClipboardFormatAvailable");
    }
    if (HMODULE kernel = LoadLibraryA("Kernel32.dll")) {
        find(f.globalAlloc, kernel, "GlobalAlloc");
        find(f.globalLock, kernel, "GlobalLock");
        find(f.globalUnlock, kernel, "GlobalUnlock");
        find(f.globalFree, kernel, "GlobalFree");
        find(f.globalSize, kernel, "GlobalSize");
    }
}

MethodSlot<std::uint32_t()> lightBevel;
MethodSlot<std::uint32_t()> darkBevel;

std::uint32_t bevel(MethodSlot<std::uint32_t()>& slot, const char* declaration) {
    if (!slot.bound()) slot.set(host::REALLoadGlobalMethod("", declaration));
    return slot.call(0);
}

} // namespace

void bindSystemFunctions() {
    Process& p = process();
    // Libraries loaded here stay loaded for the life of the plug-in.
    if (HMODULE user = LoadLibraryA("User32.dll")) {
        p.wideWindowLong = (GetVersion() & 0x80000000u) == 0;
        p.setWindowLong =
            lookUp<SetWindowLongFn>(user, p.wideWindowLong ? "SetWindowLongW" : "SetWindowLongA");
        p.getWindowLong =
            lookUp<GetWindowLongFn>(user, p.wideWindowLong ? "GetWindowLongW" : "GetWindowLongA");
        p.drawFrameControl = lookUp<DrawFrameControlFn>(user, "DrawFrameControl");
    }
    bindClipboard(p.clipboard);
    p.openThemeData = nullptr;
    p.closeThemeData = nullptr;
    p.drawThemeBackground = nullptr;
    p.isThemePartDefined = nullptr;
    if (visualStylesQualify()) {
        HMODULE theme = LoadLibraryA("UxTheme.dll");
        p.openThemeData = lookUp<OpenThemeDataFn>(theme, "OpenThemeData");
        p.closeThemeData = lookUp<CloseThemeDataFn>(theme, "CloseThemeData");
        p.drawThemeBackground = lookUp<DrawThemeBackgroundFn>(theme, "DrawThemeBackground");
        p.isThemePartDefined = lookUp<IsThemePartDefinedFn>(theme, "IsThemePartDefined");
    }
}

std::uint32_t systemRgb(int index) {
    const DWORD bgr = GetSysColor(index);
    return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

std::uint32_t lightBevelColor() {
    return bevel(lightBevel, "LightBevelColor() as Color");
}
std::uint32_t darkBevelColor() {
    return bevel(darkBevel, "DarkBevelColor() as Color");
}

} // namespace vell::tree
