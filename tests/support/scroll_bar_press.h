// A press on a "SCROLLBAR" window and its release, with mouse moves between
// them, as Windows delivers them; y and the moves are along the bar.
#pragma once

#include <windows.h>

#include <vector>

namespace vell::test {

inline void pressScrollBar(HWND bar, int y, const std::vector<int>& moves = {}) {
    const int up = moves.empty() ? y : moves.back();
#if defined(_WIN32)
    // The press enters the bar's own tracking loop, which takes the moves
    // and the release from the queue, so they are posted first.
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
