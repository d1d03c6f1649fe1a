// User32: the mouse pointer. The system's cursors are fixed handles, one per
// IDC_ number, that LoadCursorA hands out and nothing frees; SetCursor puts
// one up (or none), and the pointer stands where SetCursorPos last put it.
#include "cursorstate.h"

#include "vell/switches.h"

namespace vellwin32 {
namespace {

// Below the handles of objects (from 0x10000), apart from the stock objects'.
constexpr std::uintptr_t kCursorBase = 0xA000;

constexpr int kSystemCursors[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642,
                                  32643, 32644, 32645, 32646, 32648, 32649, 32650, 32651};

bool systemCursor(std::uintptr_t id) {
    for (int known : kSystemCursors)
        if (static_cast<std::uintptr_t>(known) == id) return true;
    return false;
}

HCURSOR handleOf(std::uintptr_t id) {
    return reinterpret_cast<HCURSOR>(kCursorBase + (id - 32512) * 4);
}

// The id of a cursor handle; 0 for anything that is not one.
int idOf(HCURSOR cursor) {
    const auto h = reinterpret_cast<std::uintptr_t>(cursor);
    if (h < kCursorBase || (h - kCursorBase) % 4 != 0) return 0;
    const std::uintptr_t id = 32512 + (h - kCursorBase) / 4;
    return systemCursor(id) ? static_cast<int>(id) : 0;
}

int shown = 32512;

} // namespace

HCURSOR arrowCursor() {
    return handleOf(32512);
}

void resetCursor() {
    shown = 32512;
}

int cursorShape() {
    return shown;
}

} // namespace vellwin32

using namespace vellwin32;

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    // Only the system's own: no module of ours holds cursor resources.
    if (instance || !systemCursor(id)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return handleOf(id);
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    const int id = idOf(cursor);
    if (cursor && !id) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const int before = shown;
    shown = id;
    return before ? handleOf(static_cast<std::uintptr_t>(before)) : nullptr;
}

HCURSOR WINAPI GetCursor(void) {
    return shown ? handleOf(static_cast<std::uintptr_t>(shown)) : nullptr;
}

BOOL WINAPI GetCursorPos(LPPOINT point) {
    if (!point) return FALSE;
    point->x = switches().cursorX;
    point->y = switches().cursorY;
    return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y) {
    switches().cursorX = x;
    switches().cursorY = y;
    return TRUE;
}
