// User32: messages sent to a window's procedure, calls of a procedure, the
// default procedure, and the window text that goes through messages.
#include "window.h"
#include "winproc.h"

#include <algorithm>
#include <cstring>

namespace vellwin32 {

// Messages reach a window's procedure here, with a note of whether the window and the caller use
// wide characters, so that deliver knows both sides. The window text calls are messages too, so a
// procedure that handles them itself decides their result. What a procedure passes on ends in the
// default procedures: the wide one handles setting and getting text and leaves the rest to the
// narrow one. Several defaults send further messages or destroy the window, so calls can nest.
LRESULT send(const std::shared_ptr<WindowObj>& w, UINT msg, WPARAM wp, LPARAM lp,
             bool callerUnicode) {
    // The shared pointer keeps the window's memory while its procedure runs,
    // even should the procedure destroy it.
    return deliver(w->proc, w->unicode, callerUnicode, hwndOf(*w), msg, wp, lp);
}

} // namespace vellwin32

using namespace vellwin32;

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Terminated up front, so the caller finds an empty string when the window does not exist or
    // its procedure writes nothing.
    buffer[0] = 0;
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND hwnd) {
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Starts as this entry point's own character set, which stands unless resolveProcHandle
    // changes it. CallWindowProcW starts from true for the same reason.
    bool unicode = false;
    if (!proc) return 0;
    resolveProcHandle(proc, proc, unicode);
    return proc ? deliver(proc, unicode, false, hwnd, msg, wParam, lParam) : 0;
}

LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    bool unicode = true;
    if (!proc) return 0;
    resolveProcHandle(proc, proc, unicode);
    return proc ? deliver(proc, unicode, true, hwnd, msg, wParam, lParam) : 0;
}

LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return send(w, msg, wParam, lParam);
}

LRESULT WINAPI SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return send(w, msg, wParam, lParam, true);
}

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) return 0;
    switch (msg) {
    // The window takes its first text from the creation data. Returning TRUE lets the creation go
    // on; zero would stop it.
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs && cs->lpszName) w->text = cs->lpszName;
        return TRUE;
    }
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        return TRUE;
    case WM_GETTEXT: {
        auto* out = reinterpret_cast<LPSTR>(lParam);
        if (!out || wParam == 0) return 0;
        // One place is kept for the terminator: a size of 4 with the text "Hello" copies "Hel" and
        // returns 3. The test above keeps wParam - 1 from wrapping round at zero.
        const std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
        std::memcpy(out, w->text.data(), n);
        out[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_ERASEBKGND: {
        // Zero tells the sender that the background was not erased.
        if (!w->cls || !w->cls->background) return 0;
        RECT r{0, 0, w->width, w->height};
        return FillRect(reinterpret_cast<HDC>(wParam), &r, w->cls->background);
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Nothing is drawn, but the pair is still needed: BeginPaint validates the update region,
        // and without it WM_PAINT would keep coming.
        if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_MOUSEWHEEL:
        // Unhandled wheel turns go up to the parent.
        if (w->style & WS_CHILD)
            return SendMessageA(reinterpret_cast<HWND>(w->parent), msg, wParam, lParam);
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_SETCURSOR: {
        // A child's parent chooses first; over a client area the cursor of
        // the class of the window the pointer is in, when it has one.
        if ((w->style & WS_CHILD) &&
            SendMessageA(reinterpret_cast<HWND>(w->parent), msg, wParam, lParam))
            return TRUE;
        // wParam names the window under the pointer, which may be a descendant of this one, since
        // children pass the message up before they act.
        std::shared_ptr<WindowObj> over = findWindow(reinterpret_cast<HWND>(wParam));
        if (LOWORD(lParam) == HTCLIENT && over && over->cls && over->cls->cursor)
            SetCursor(over->cls->cursor);
        return FALSE;
    }
    case WM_MOUSEACTIVATE:
        return 1; // MA_ACTIVATE
    default:
        return 0;
    }
}

LRESULT WINAPI DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_SETTEXT: {
        const auto* t = reinterpret_cast<LPCWSTR>(lParam);
        w->text.clear();
        // Text is stored one byte to a character: U+00E9 is kept as 0xE9, while U+20AC becomes
        // '?'. A null pointer leaves the text empty.
        for (; t && *t; ++t) w->text.push_back(*t < 0x100 ? static_cast<char>(*t) : '?');
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* out = reinterpret_cast<LPWSTR>(lParam);
        if (!out || wParam == 0) return 0;
        const std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
        // Going through unsigned char keeps 0xE9 as 0x00E9; a signed char would widen to 0xFFE9.
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<WCHAR>(static_cast<unsigned char>(w->text[i]));
        out[n] = 0;
        return static_cast<LRESULT>(n);
    }
    default:
        // WM_GETTEXTLENGTH can go this way too, because one stored byte is one character in either
        // form.
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}
