// Kernel32: the clock, the version, the last error, and the modules of our
// layer, found by name as LoadLibraryA and GetProcAddress find system DLLs.
#include "exports.h"
#include "state.h"
#include "vell/switches.h"

#include <cctype>
#include <cstring>

namespace vellwin32 {
namespace {

// The clock, the version and the set of modules that seem to exist are all answered from the
// switches and one fixed module table. Lookups by name and by handle both hide a module listed as
// missing, so a handle obtained earlier stops working once its module is listed. GetProcAddress
// goes from handle to module, then past the list of missing functions, and only then to
// findExport. Failures are left in lastError, a single plain variable that successful calls do not
// reset.
DWORD lastError = 0;

struct Module {
    const char* name;
    std::uintptr_t handle;
    int loads;
};

// The process's own module first, then the system modules.
Module modules[] = {{"", 0x00400000, 1},
                    {"Kernel32.dll", 0x7C800000, 1},
                    {"User32.dll", 0x7E410000, 1},
                    {"Gdi32.dll", 0x77F10000, 1},
                    {"UxTheme.dll", 0x5AD70000, 1}};

// "C:\\WINDOWS\\system32\\user32" -> "user32.dll".
std::string baseName(const char* path) {
    std::string s(path);
    std::size_t slash = s.find_last_of("\\/");
    if (slash != std::string::npos) s.erase(0, slash + 1);
    if (s.find('.') == std::string::npos) s += ".dll";
    return s;
}

bool missing(const Module& m) {
    for (const std::string& name : switches().missingModules)
        if (sameName(baseName(name.c_str()), m.name)) return true;
    return false;
}

Module* moduleByName(const char* path) {
    std::string base = baseName(path);
    // The entry with the empty name is the process itself; it is reached by a null name in
    // GetModuleHandleA, not by this search.
    for (Module& m : modules)
        if (m.name[0] && sameName(base, m.name)) return missing(m) ? nullptr : &m;
    return nullptr;
}

Module* moduleByHandle(HMODULE h) {
    for (Module& m : modules)
        if (m.handle == reinterpret_cast<std::uintptr_t>(h)) return missing(m) ? nullptr : &m;
    return nullptr;
}

// Entries have the form module!function, and those without a '!' are skipped. "user32!drawedge"
// hides DrawEdge, since both halves are compared without regard to case, although findExport
// compares names exactly.
bool functionMissing(const Module& m, const char* name) {
    for (const std::string& entry : switches().missingFunctions) {
        std::size_t bang = entry.find('!');
        if (bang == std::string::npos) continue;
        if (sameName(baseName(entry.substr(0, bang).c_str()), m.name) &&
            sameName(entry.substr(bang + 1), name))
            return true;
    }
    return false;
}

} // namespace

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for negative values, which a plain char above 0x7F
    // may have.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace vellwin32

using namespace vellwin32;

DWORD WINAPI GetTickCount(void) {
    return switches().tickCount;
}

DWORD WINAPI GetVersion(void) {
    const Switches& s = switches();
    // The major version is the low byte and the minor the next. Version 5.1 build 2600 gives
    // 0x0A280105; outside the NT family the top bit is set and the build number is left out.
    DWORD v = (s.majorVersion & 0xFF) | ((s.minorVersion & 0xFF) << 8);
    if (s.ntFamily) return v | ((s.buildNumber & 0x7FFF) << 16);
    return v | 0x80000000u;
}

BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA info) {
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD size = info->dwOSVersionInfoSize;
    // The caller must fill in the size first. It is the only sign of which structure was passed,
    // and the extended fields are written only when it says they exist.
    if (size != sizeof(OSVERSIONINFOA) && size != sizeof(OSVERSIONINFOEXA)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    const Switches& s = switches();
    info->dwMajorVersion = s.majorVersion;
    info->dwMinorVersion = s.minorVersion;
    info->dwBuildNumber = s.ntFamily ? s.buildNumber : (s.buildNumber & 0xFFFF);
    info->dwPlatformId = s.platformId;
    std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
    if (size == sizeof(OSVERSIONINFOEXA)) {
        auto* ex = reinterpret_cast<LPOSVERSIONINFOEXA>(info);
        ex->wServicePackMajor = 0;
        ex->wServicePackMinor = 0;
        ex->wSuiteMask = 0;
        ex->wProductType = VER_NT_WORKSTATION;
        ex->wReserved = 0;
    }
    return TRUE;
}

HMODULE WINAPI LoadLibraryA(LPCSTR name) {
    Module* m = name ? moduleByName(name) : nullptr;
    if (!m) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    ++m->loads;
    return reinterpret_cast<HMODULE>(m->handle);
}

HMODULE WINAPI GetModuleHandleA(LPCSTR name) {
    // A null name means the process's own module. Unlike LoadLibraryA, this call leaves the load
    // count alone.
    if (!name) return reinterpret_cast<HMODULE>(modules[0].handle);
    Module* m = moduleByName(name);
    if (!m) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(m->handle);
}

BOOL WINAPI FreeLibrary(HMODULE module) {
    Module* m = moduleByHandle(module);
    if (!m || m->loads == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // System modules stay mapped; only the count of loads goes down.
    if (m->loads > 1) --m->loads;
    return TRUE;
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name) {
    Module* m = moduleByHandle(module);
    if (!m) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // Names only: a pointer value below 0x10000 is an ordinal.
    if (reinterpret_cast<std::uintptr_t>(name) < 0x10000 || functionMissing(*m, name)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    FARPROC f = findExport(m->name, name);
    if (!f) SetLastError(ERROR_PROC_NOT_FOUND);
    return f;
}

DWORD WINAPI GetLastError(void) {
    return lastError;
}
void WINAPI SetLastError(DWORD code) {
    lastError = code;
}

int WINAPI MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    // The product of two 32-bit values always fits in 64 bits. For -7 * 1 / 2 the signs are taken
    // off, (7 + 1) / 2 gives 4, and the sign comes back to make -4.
    long long p = static_cast<long long>(number) * numerator;
    long long d = denominator;
    const bool negative = (p < 0) != (d < 0);
    if (p < 0) p = -p;
    if (d < 0) d = -d;
    // Rounded half away from zero, as Win32 rounds.
    long long q = (p + d / 2) / d;
    if (negative) q = -q;
    // A quotient that does not fit an int gives -1, as a zero denominator does, so callers cannot
    // tell either from a true result of -1.
    if (q > 0x7FFFFFFF || q < -0x7FFFFFFFLL - 1) return -1;
    return static_cast<int>(q);
}
