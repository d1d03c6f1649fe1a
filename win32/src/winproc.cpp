// Procedure handles and the translation of text messages between the narrow
// and the wide set (Latin-1 both ways, '?' for what has no narrow form).
#include "winproc.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vellwin32 {
namespace {

// Handles lie in the top page of the address space, where nothing can be
// called: a caller that calls one instead of passing it to CallWindowProc
// faults, as on Windows.
constexpr std::uintptr_t kHandleBase = 0xFFFF0000u;
constexpr std::size_t kMostHandles = 0xFFFF;

std::vector<std::pair<WNDPROC, bool>>& handles() {
    // Lives until the process ends, past static destructors: a window
    // destroyed by one of them still resolves its procedure.
    static auto* table = new std::vector<std::pair<WNDPROC, bool>>;
    return *table;
}

std::wstring widened(const char* s) {
    std::wstring out;
    for (; s && *s; ++s) out.push_back(static_cast<WCHAR>(static_cast<unsigned char>(*s)));
    return out;
}

std::string narrowed(const WCHAR* s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; s && i < n && s[i]; ++i)
        out.push_back(s[i] < 0x100 ? static_cast<char>(s[i]) : '?');
    return out;
}

LRESULT call(WNDPROC proc, bool unicode, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (proc) return proc(hwnd, msg, wp, lp);
    return unicode ? DefWindowProcW(hwnd, msg, wp, lp) : DefWindowProcA(hwnd, msg, wp, lp);
}

// WM_GETTEXT in the procedure's set, copied into the caller's buffer of
// `size` characters in the other set.
LRESULT getText(WNDPROC proc, bool procUnicode, HWND hwnd, WPARAM size, LPARAM buffer) {
    if (!buffer || size == 0) return 0;
    std::string text;
    if (procUnicode) {
        std::vector<WCHAR> tmp(size + 1, 0);
        LRESULT n = call(proc, true, hwnd, WM_GETTEXT, size, reinterpret_cast<LPARAM>(tmp.data()));
        text = narrowed(tmp.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
        auto* out = reinterpret_cast<char*>(buffer);
        const std::size_t k = std::min<std::size_t>(text.size(), size - 1);
        text.copy(out, k);
        out[k] = 0;
        return static_cast<LRESULT>(k);
    }
    std::vector<char> tmp(size + 1, 0);
    LRESULT n = call(proc, false, hwnd, WM_GETTEXT, size, reinterpret_cast<LPARAM>(tmp.data()));
    const std::wstring wide = widened(std::string(tmp.data(), n > 0 ? n : 0).c_str());
    auto* out = reinterpret_cast<WCHAR*>(buffer);
    const std::size_t k = std::min<std::size_t>(wide.size(), size - 1);
    wide.copy(out, k);
    out[k] = 0;
    return static_cast<LRESULT>(k);
}

} // namespace

WNDPROC procHandle(WNDPROC proc, bool unicode) {
    auto& table = handles();
    std::size_t i = 0;
    while (i < table.size() && table[i] != std::make_pair(proc, unicode)) ++i;
    if (i == table.size()) {
        if (table.size() == kMostHandles) return proc;
        table.emplace_back(proc, unicode);
    }
    return reinterpret_cast<WNDPROC>(kHandleBase + i);
}

bool resolveProcHandle(WNDPROC value, WNDPROC& proc, bool& unicode) {
    const auto v = reinterpret_cast<std::uintptr_t>(value);
    if (v < kHandleBase || v - kHandleBase >= handles().size()) return false;
    proc = handles()[v - kHandleBase].first;
    unicode = handles()[v - kHandleBase].second;
    return true;
}

LRESULT deliver(WNDPROC proc, bool procUnicode, bool callerUnicode, HWND hwnd, UINT msg, WPARAM wp,
                LPARAM lp) {
    if (procUnicode == callerUnicode) return call(proc, procUnicode, hwnd, msg, wp, lp);
    switch (msg) {
    case WM_SETTEXT: {
        if (!lp) return call(proc, procUnicode, hwnd, msg, wp, lp);
        if (procUnicode) {
            const std::wstring text = widened(reinterpret_cast<const char*>(lp));
            return call(proc, true, hwnd, msg, wp, reinterpret_cast<LPARAM>(text.c_str()));
        }
        const auto* wide = reinterpret_cast<const WCHAR*>(lp);
        std::size_t n = 0;
        while (wide[n]) ++n;
        const std::string text = narrowed(wide, n);
        return call(proc, false, hwnd, msg, wp, reinterpret_cast<LPARAM>(text.c_str()));
    }
    case WM_GETTEXT:
        return getText(proc, procUnicode, hwnd, wp, lp);
    default:
        return call(proc, procUnicode, hwnd, msg, wp, lp);
    }
}

} // namespace vellwin32
