// User32: the clipboard, kept within the process. It holds one handle per
// format; the handles are global memory blocks that belong to it.
#include "globalmem.h"
#include "vell/switches.h"
#include "window.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vellwin32 {
namespace {

struct Clipboard {
    bool open = false;
    HWND opener = nullptr;                        // nil: the task has it open
    HWND owner = nullptr;                         // the opener at the last EmptyClipboard
    std::vector<std::pair<UINT, HANDLE>> formats; // in the order set; nil: rendered on demand
};

Clipboard& clipboard() {
    static Clipboard c;
    return c;
}

// A window that has gone no longer has the clipboard open or owns it (window
// handles are never reused, so a dead one is never mistaken for a new one).
Clipboard& current() {
    Clipboard& c = clipboard();
    if (c.open && c.opener && !findWindow(c.opener)) c.open = false;
    if (c.owner && !findWindow(c.owner)) c.owner = nullptr;
    return c;
}

bool isOpen(Clipboard& c) {
    if (!c.open) SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return c.open;
}

// Our clipboard holds memory blocks that it frees itself. On Windows these
// formats hold GDI objects, nothing (the owner's display) or blocks that the
// owner frees, so it takes none of them.
bool refusedFormat(UINT format) {
    return format == 0 || format == CF_BITMAP || format == CF_PALETTE || format == CF_ENHMETAFILE ||
           format == CF_OWNERDISPLAY || format == CF_DSPBITMAP || format == CF_DSPENHMETAFILE ||
           (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) ||
           (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
}

std::pair<UINT, HANDLE>* entry(Clipboard& c, UINT format) {
    for (auto& e : c.formats)
        if (e.first == format) return &e;
    return nullptr;
}

} // namespace
} // namespace vellwin32

using namespace vellwin32;

BOOL WINAPI OpenClipboard(HWND owner) {
    Clipboard& c = current();
    if (owner && !findWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The opener may open it again; nobody else may while it is open.
    if (switches().clipboardBusy || (c.open && c.opener != owner)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    c.open = true;
    c.opener = owner;
    return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
    Clipboard& c = current();
    if (!isOpen(c)) return FALSE;
    c.open = false;
    c.opener = nullptr;
    return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
    Clipboard& c = current();
    if (!isOpen(c)) return FALSE;
    std::vector<std::pair<UINT, HANDLE>> gone = std::exchange(c.formats, {});
    for (auto& [format, memory] : gone)
        if (memory) freeClipboardBlock(memory);
    c.owner = c.opener;
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE memory) {
    Clipboard& c = current();
    if (!isOpen(c)) return nullptr;
    if (refusedFormat(format)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (memory && !isGlobalBlock(memory)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto* e = entry(c, format);
    if (e && e->second == memory) return memory;
    // One block under two formats would be freed twice.
    for (auto& [f, held] : c.formats)
        if (memory && held == memory) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
    if (memory) holdForClipboard(memory);
    if (e) {
        if (e->second) freeClipboardBlock(e->second);
        e->second = memory;
    } else {
        c.formats.emplace_back(format, memory);
    }
    return memory;
}

HANDLE WINAPI GetClipboardData(UINT format) {
    Clipboard& c = current();
    if (!isOpen(c)) return nullptr;
    auto* e = entry(c, format);
    if (!e) return nullptr;
    if (!e->second && c.owner) {
        // The owner renders it now, with SetClipboardData.
        if (std::shared_ptr<WindowObj> w = findWindow(c.owner)) send(w, WM_RENDERFORMAT, format, 0);
        e = entry(current(), format);
    }
    return e ? e->second : nullptr;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
    return format && entry(current(), format) ? TRUE : FALSE;
}
