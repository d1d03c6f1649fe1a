// A press on a "SCROLLBAR" control at y, the mouse moved to each of `moves`
// and released at the last (or where it was pressed), as Windows delivers
// them: on Windows the press enters the bar's own tracking loop, which takes
// the moves and the release from the queue, so they are posted first.
#pragma once

#include <windows.h>

#include <vector>

namespace vell::test {

inline void pressScrollBar(HWND bar, int y, const std::vector<int>& moves = {}) {
    const int up = moves.empty() ? y : moves.back();
#if defined(_WIN32)
    for (int m : moves) PostMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(9, m));
    PostMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(9, up));
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(9, y));
#else
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(9, y));
    for (int m : moves) SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(9, m));
    SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(9, up));
#endif
}

} // namespace vell::test
