// Our Win32 layer: the functions, with C linkage, as Kernel32, User32, GDI32
// and UxTheme offer them.
#pragma once

#include "vell/winconst.h"

// Kernel32.
VELLWIN32_API DWORD WINAPI GetTickCount(void);
// The major version is in the low byte and the minor in the next one, so 5.1 has the low word
// 0x0105. The top bit tells the older family from NT, so mask it off before comparing numbers.
VELLWIN32_API DWORD WINAPI GetVersion(void);
// The caller fills in the structure's size field before the call; the size says which form of the
// structure was passed.
VELLWIN32_API BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA info);
VELLWIN32_API HMODULE WINAPI LoadLibraryA(LPCSTR name);
// Takes no reference on the module, unlike LoadLibraryA, so its result must not be handed to
// FreeLibrary.
VELLWIN32_API HMODULE WINAPI GetModuleHandleA(LPCSTR name);
// Null for a function that is not found, such as one named in the missingFunctions switch. Test
// the result, then cast it to the exact signature, WINAPI included, before calling through it.
VELLWIN32_API FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name);
VELLWIN32_API BOOL WINAPI FreeLibrary(HMODULE module);
// Read it straight after the call that failed, as a later call may overwrite the code.
VELLWIN32_API DWORD WINAPI GetLastError(void);
VELLWIN32_API void WINAPI SetLastError(DWORD code);
// The product is held in 64 bits and the quotient rounded to nearest: 11 x 96 / 72 is 14.67 and
// gives 15. A denominator of 0 or a result that overflows gives -1, which is also a possible true
// result.
VELLWIN32_API int WINAPI MulDiv(int number, int numerator, int denominator);

// Kernel32: global memory, as the clipboard passes it. A moveable block is
// reached through GlobalLock, which counts; a fixed block's handle is its
// address. A moveable block of 0 bytes is a discarded one (GlobalLock gives
// nil). GMEM_ZEROINIT zeroes the bytes; the sharing flags change nothing.
VELLWIN32_API HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
VELLWIN32_API LPVOID WINAPI GlobalLock(HGLOBAL memory);
// FALSE can also mean that the lock count has just reached 0; GetLastError tells this from a
// failure.
VELLWIN32_API BOOL WINAPI GlobalUnlock(HGLOBAL memory);
// Nil when freed, the handle when not (a block the clipboard holds is not
// the caller's to free, and stays).
VELLWIN32_API HGLOBAL WINAPI GlobalFree(HGLOBAL memory);
// The block may be larger than was asked for, so take a text's length from its terminator and use
// this size as the upper bound.
VELLWIN32_API SIZE_T WINAPI GlobalSize(HGLOBAL memory);

// User32: classes and windows.
VELLWIN32_API ATOM WINAPI RegisterClassA(const WNDCLASSA* wc);
VELLWIN32_API ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc);
VELLWIN32_API BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE instance);
// For a child window, x and y count from the parent's client area, and the menu argument carries
// the child's id. The last two measures are sizes, not edges, which is why ScrollBarWindow::create
// passes right - left and bottom - top.
VELLWIN32_API HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title,
                                          DWORD style, int x, int y, int width, int height,
                                          HWND parent, HMENU menu, HINSTANCE instance,
                                          LPVOID param);
// Child windows go with their parent. An object that keeps a child's handle has to drop it then,
// as ScrollBarWindow::forgetWindow does, or its destructor would pass on a dead handle.
VELLWIN32_API BOOL WINAPI DestroyWindow(HWND hwnd);
VELLWIN32_API BOOL WINAPI IsWindow(HWND hwnd);
// The answer is whether the window was visible before, not whether the call worked.
VELLWIN32_API BOOL WINAPI ShowWindow(HWND hwnd, int command);
// Asks about the parents too: a window that has been shown inside a hidden parent counts as not
// visible.
VELLWIN32_API BOOL WINAPI IsWindowVisible(HWND hwnd);
VELLWIN32_API BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable);
VELLWIN32_API BOOL WINAPI IsWindowEnabled(HWND hwnd);
// With SWP_NOZORDER the insertAfter argument is ignored, so ScrollBarWindow::setBounds can pass
// null there without moving the bar to the front.
VELLWIN32_API BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                                       UINT flags);
VELLWIN32_API BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
VELLWIN32_API BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect);
VELLWIN32_API BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect);
VELLWIN32_API BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point);
VELLWIN32_API BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point);
VELLWIN32_API HWND WINAPI GetParent(HWND hwnd);
VELLWIN32_API BOOL WINAPI IsChild(HWND parent, HWND hwnd);
VELLWIN32_API HWND WINAPI GetDlgItem(HWND parent, int id);
VELLWIN32_API int WINAPI GetDlgCtrlID(HWND hwnd);
// Children of a window only, front to back.
VELLWIN32_API HWND WINAPI FindWindowExA(HWND parent, HWND after, LPCSTR className, LPCSTR title);
VELLWIN32_API BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text);
VELLWIN32_API int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int size);
VELLWIN32_API int WINAPI GetWindowTextLengthA(HWND hwnd);
// Gives back the value replaced. As that may rightly be 0, clear the error with SetLastError(0)
// first and ask GetLastError afterwards to recognise a failure.
VELLWIN32_API LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value);
VELLWIN32_API LONG WINAPI SetWindowLongW(HWND hwnd, int index, LONG value);
VELLWIN32_API LONG WINAPI GetWindowLongA(HWND hwnd, int index);
VELLWIN32_API LONG WINAPI GetWindowLongW(HWND hwnd, int index);
// Window procedures and other pointers belong in the LONG_PTR forms: a 32-bit LONG would cut a
// 64-bit address in half.
VELLWIN32_API LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
VELLWIN32_API LONG_PTR WINAPI SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
VELLWIN32_API LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index);
VELLWIN32_API LONG_PTR WINAPI GetWindowLongPtrW(HWND hwnd, int index);
VELLWIN32_API BOOL WINAPI IsWindowUnicode(HWND hwnd);

// User32: messages and input.
VELLWIN32_API LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam,
                                             LPARAM lParam);
// A replaced window procedure is called through here, not directly, because the value saved from
// SetWindowLong may be a handle that stands for the procedure and not its address.
VELLWIN32_API LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam,
                                             LPARAM lParam);
VELLWIN32_API LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
VELLWIN32_API LRESULT WINAPI SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
VELLWIN32_API LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
VELLWIN32_API LRESULT WINAPI DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
VELLWIN32_API HWND WINAPI SetFocus(HWND hwnd);
VELLWIN32_API HWND WINAPI GetFocus(void);
VELLWIN32_API HWND WINAPI SetCapture(HWND hwnd);
VELLWIN32_API HWND WINAPI GetCapture(void);
VELLWIN32_API BOOL WINAPI ReleaseCapture(void);
VELLWIN32_API UINT WINAPI GetDoubleClickTime(void);

// User32: the mouse pointer. LoadCursorA knows the system's own cursors
// (instance nil, an IDC_ number); they need no freeing.
VELLWIN32_API HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name);
// Returns the cursor it replaces, so that a temporary shape can be put back; a null cursor takes
// the pointer off the screen.
VELLWIN32_API HCURSOR WINAPI SetCursor(HCURSOR cursor);
VELLWIN32_API HCURSOR WINAPI GetCursor(void);
VELLWIN32_API BOOL WINAPI GetCursorPos(LPPOINT point);
VELLWIN32_API BOOL WINAPI SetCursorPos(int x, int y);

// User32: the clipboard, kept within the process. One window (or the task,
// for nil) has it open at a time; EmptyClipboard makes the opener its owner.
// SetClipboardData takes global memory blocks (it refuses the GDI formats,
// the owner's display and the private range); a block then belongs to the
// clipboard until EmptyClipboard or a later block of its format frees it. A
// nil handle asks the owner for the data (WM_RENDERFORMAT) when
// GetClipboardData wants it. Formats are kept as set: nothing is converted
// between the text formats.
VELLWIN32_API BOOL WINAPI OpenClipboard(HWND owner);
VELLWIN32_API BOOL WINAPI CloseClipboard(void);
// The order for a copy is OpenClipboard, EmptyClipboard, SetClipboardData, CloseClipboard.
// Emptying comes before setting, since it both frees the old blocks and passes ownership to the
// opener.
VELLWIN32_API BOOL WINAPI EmptyClipboard(void);
VELLWIN32_API HANDLE WINAPI SetClipboardData(UINT format, HANDLE memory);
// The handle still belongs to the clipboard: lock it, copy the bytes out and unlock it before
// CloseClipboard, and do not free it.
VELLWIN32_API HANDLE WINAPI GetClipboardData(UINT format);
VELLWIN32_API BOOL WINAPI IsClipboardFormatAvailable(UINT format);

// User32: painting.
VELLWIN32_API HDC WINAPI GetDC(HWND hwnd);
VELLWIN32_API HDC WINAPI GetWindowDC(HWND hwnd);
// Pairs with GetDC and GetWindowDC, with the same window given; a context from CreateCompatibleDC
// goes to DeleteDC instead. Ones not given back show up in outstandingDCs and
// outstandingWindowDCs.
VELLWIN32_API int WINAPI ReleaseDC(HWND hwnd, HDC dc);
VELLWIN32_API HWND WINAPI WindowFromDC(HDC dc);
// Marks the area for a later WM_PAINT and draws nothing itself; a null rect means the whole client
// area. UpdateWindow brings the pending paint forward.
VELLWIN32_API BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
VELLWIN32_API BOOL WINAPI UpdateWindow(HWND hwnd);
VELLWIN32_API HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
// Every BeginPaint needs its EndPaint, with the same structure, before the WM_PAINT handler
// returns.
VELLWIN32_API BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// The colour is 0x00BBGGRR, red lowest: the default highlight 0x6A240A is red 10, green 36, blue
// 106. Code that wants RGB order has to swap the outer bytes.
VELLWIN32_API DWORD WINAPI GetSysColor(int index);
// The system owns this brush, so it must not go to DeleteObject.
VELLWIN32_API HBRUSH WINAPI GetSysColorBrush(int index);
VELLWIN32_API int WINAPI GetSystemMetrics(int index);
VELLWIN32_API BOOL WINAPI DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);
// Check boxes only (DFC_BUTTON with DFCS_BUTTONCHECK or DFCS_BUTTON3STATE);
// other kinds draw nothing and answer FALSE.
VELLWIN32_API BOOL WINAPI DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);
// The right and bottom edges are left out: a rect of 0, 0, 10, 5 fills 10 x 5 pixels, the same
// convention as Box.
VELLWIN32_API int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
VELLWIN32_API int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush);

// User32: rectangles.
VELLWIN32_API BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom);
VELLWIN32_API BOOL WINAPI SetRectEmpty(LPRECT rect);
VELLWIN32_API BOOL WINAPI CopyRect(LPRECT dst, const RECT* src);
VELLWIN32_API BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy);
VELLWIN32_API BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy);
// FALSE means no overlap, and the destination is then set to an empty rect.
VELLWIN32_API BOOL WINAPI IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
VELLWIN32_API BOOL WINAPI UnionRect(LPRECT dst, const RECT* a, const RECT* b);
VELLWIN32_API BOOL WINAPI PtInRect(const RECT* rect, POINT point);
VELLWIN32_API BOOL WINAPI IsRectEmpty(const RECT* rect);
VELLWIN32_API BOOL WINAPI EqualRect(const RECT* a, const RECT* b);

// User32: scroll bars.
VELLWIN32_API int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
// A result of 0 may be a real position or a failure.
VELLWIN32_API int WINAPI GetScrollPos(HWND hwnd, int bar);
// Sets both ends at once, so a caller that means to change one passes the other again, as
// setMaximum does with 1. Redraw FALSE leaves the bar's pixels as they are.
VELLWIN32_API BOOL WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
VELLWIN32_API BOOL WINAPI GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos);
// The structure's size and mask are filled in first; the mask picks the fields that count. A page
// size shortens the reach: range 1 to 100 with a page of 10 stops at 100 - 9 = 91.
VELLWIN32_API int WINAPI SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
VELLWIN32_API BOOL WINAPI GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
VELLWIN32_API BOOL WINAPI EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);
VELLWIN32_API BOOL WINAPI ShowScrollBar(HWND hwnd, int bar, BOOL show);

// GDI32: device contexts and objects.
VELLWIN32_API HDC WINAPI CreateCompatibleDC(HDC dc);
VELLWIN32_API BOOL WINAPI DeleteDC(HDC dc);
// A negative height in the header makes the first row the top one. Rows are padded to 4 bytes: 3
// pixels at 24 bits take 9 bytes and occupy 12. The pixel memory goes with the bitmap when no
// section is given.
VELLWIN32_API HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage,
                                              void** bits, HANDLE section, DWORD offset);
// Pass the screen's or a window's context here: a new memory context still holds a one-colour
// bitmap, and a bitmap compatible with it would be one-colour too.
VELLWIN32_API HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);
// Keep the object returned and select it back before deleting the new one or its context. A bitmap
// can be in one context at a time.
VELLWIN32_API HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
// Objects still selected into a context must be taken out first. liveGdiObjects counts those made
// and not yet deleted.
VELLWIN32_API BOOL WINAPI DeleteObject(HGDIOBJ object);
VELLWIN32_API HGDIOBJ WINAPI GetStockObject(int index);
VELLWIN32_API HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type);
VELLWIN32_API DWORD WINAPI GetObjectType(HGDIOBJ object);
VELLWIN32_API int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
VELLWIN32_API HPEN WINAPI CreatePen(int style, int width, COLORREF color);
VELLWIN32_API HBRUSH WINAPI CreateSolidBrush(COLORREF color);
// Shows only while the stock DC_BRUSH is the selected brush; SetDCPenColor depends on DC_PEN in
// the same way.
VELLWIN32_API COLORREF WINAPI SetDCBrushColor(HDC dc, COLORREF color);
VELLWIN32_API COLORREF WINAPI SetDCPenColor(HDC dc, COLORREF color);
VELLWIN32_API int WINAPI SaveDC(HDC dc);
// Takes the number SaveDC returned, or -1 for the latest state. Going back to an earlier state
// also discards those saved after it.
VELLWIN32_API BOOL WINAPI RestoreDC(HDC dc, int saved);
VELLWIN32_API int WINAPI GetDeviceCaps(HDC dc, int index);
// Call it before touching a DIB section's pixels directly, so that drawing still queued has
// reached them.
VELLWIN32_API BOOL WINAPI GdiFlush(void);
VELLWIN32_API BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
VELLWIN32_API BOOL WINAPI GetViewportOrgEx(HDC dc, LPPOINT origin);
// Adds to the origin where SetViewportOrgEx replaces it: from 5, 5 a shift of 2, 3 gives 7, 8.
// Shift back by the opposite amount, or restore the previous origin.
VELLWIN32_API BOOL WINAPI OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous);

// GDI32: drawing.
VELLWIN32_API BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// The end point is not drawn: from 0, 0 to 10, 0 it paints x 0 to 9, then the current position is
// 10, 0. A line that must include its last pixel goes one further.
VELLWIN32_API BOOL WINAPI LineTo(HDC dc, int x, int y);
VELLWIN32_API BOOL WINAPI Polyline(HDC dc, const POINT* points, int count);
// The selected pen draws the outline and the selected brush fills the inside, so select a null
// brush to leave the background alone.
VELLWIN32_API BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
VELLWIN32_API COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color);
VELLWIN32_API BOOL WINAPI SetPixelV(HDC dc, int x, int y, COLORREF color);
VELLWIN32_API COLORREF WINAPI GetPixel(HDC dc, int x, int y);
VELLWIN32_API BOOL WINAPI BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX,
                                 int srcY, DWORD rop);
VELLWIN32_API BOOL WINAPI StretchBlt(HDC dst, int x, int y, int width, int height, HDC src,
                                     int srcX, int srcY, int srcWidth, int srcHeight, DWORD rop);
// Uses the brush and the destination alone, so a raster operation that needs a source does not
// work here.
VELLWIN32_API BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
VELLWIN32_API int WINAPI SetStretchBltMode(HDC dc, int mode);
VELLWIN32_API int WINAPI GetStretchBltMode(HDC dc);

// GDI32: text.
VELLWIN32_API COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
VELLWIN32_API COLORREF WINAPI GetTextColor(HDC dc);
VELLWIN32_API COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
VELLWIN32_API COLORREF WINAPI GetBkColor(HDC dc);
// Text drawn in opaque mode fills its cells with the background colour; set transparent mode to
// keep what lies beneath.
VELLWIN32_API int WINAPI SetBkMode(HDC dc, int mode);
VELLWIN32_API int WINAPI GetBkMode(HDC dc);
VELLWIN32_API UINT WINAPI SetTextAlign(HDC dc, UINT align);
VELLWIN32_API UINT WINAPI GetTextAlign(HDC dc);
// A negative height asks for the character height without internal leading: 10 points at 96 dots
// an inch is -MulDiv(10, 96, 72), or -13.
VELLWIN32_API HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation,
                                       int weight, DWORD italic, DWORD underline, DWORD strikeOut,
                                       DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                                       DWORD quality, DWORD pitchAndFamily, LPCSTR face);
VELLWIN32_API HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font);
VELLWIN32_API BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
// The count is in UTF-16 units, so a character outside the basic plane counts as 2; TextOutA
// counts bytes.
VELLWIN32_API BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
VELLWIN32_API BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect,
                                      LPCSTR text, UINT count, const INT* dx);
VELLWIN32_API BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
VELLWIN32_API BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
VELLWIN32_API BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
VELLWIN32_API int WINAPI GetTextFaceA(HDC dc, int size, LPSTR face);

// GDI32: clipping and regions.
VELLWIN32_API HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
VELLWIN32_API HRGN WINAPI CreateRectRgnIndirect(const RECT* rect);
VELLWIN32_API BOOL WINAPI SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
// The destination must already be a region, for instance an empty one from CreateRectRgn. An empty
// result is a success and differs from the 0 that means an error.
VELLWIN32_API int WINAPI CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
VELLWIN32_API int WINAPI OffsetRgn(HRGN rgn, int dx, int dy);
VELLWIN32_API int WINAPI GetRgnBox(HRGN rgn, LPRECT rect);
VELLWIN32_API BOOL WINAPI PtInRegion(HRGN rgn, int x, int y);
// The context takes a copy, so the caller still has to delete its region; a null region removes
// the clipping. Coordinates are the device's, unaffected by the viewport origin.
VELLWIN32_API int WINAPI SelectClipRgn(HDC dc, HRGN rgn);
// Answers 1 with the region filled in, 0 when there is no clip region and -1 on failure, so test
// for 1 before using the region.
VELLWIN32_API int WINAPI GetClipRgn(HDC dc, HRGN rgn);
// Can narrow the clipping but not widen it; put SaveDC and RestoreDC around it to get the former
// clip back.
VELLWIN32_API int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
VELLWIN32_API int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
VELLWIN32_API int WINAPI OffsetClipRgn(HDC dc, int dx, int dy);
VELLWIN32_API int WINAPI GetClipBox(HDC dc, LPRECT rect);

// GDI32: the display's gamma ramp, 3 x 256 WORDs.
VELLWIN32_API BOOL WINAPI GetDeviceGammaRamp(HDC dc, LPVOID ramp);
// The buffer must hold 3 x 256 WORDs, 1536 bytes. The ramp belongs to the whole display, so read
// the old one first to be able to restore it.
VELLWIN32_API BOOL WINAPI SetDeviceGammaRamp(HDC dc, LPVOID ramp);

// UxTheme.
VELLWIN32_API HTHEME WINAPI OpenThemeData(HWND hwnd, LPCWSTR classList);
VELLWIN32_API HRESULT WINAPI CloseThemeData(HTHEME theme);
// An HRESULT is 0 on success, the reverse of the BOOL functions: test it with SUCCEEDED or FAILED,
// not as a truth value.
VELLWIN32_API HRESULT WINAPI DrawThemeBackground(HTHEME theme, HDC dc, int part, int state,
                                                 const RECT* rect, const RECT* clip);
VELLWIN32_API BOOL WINAPI IsThemePartDefined(HTHEME theme, int part, int state);
VELLWIN32_API HRESULT WINAPI GetThemePartSize(HTHEME theme, HDC dc, int part, int state, RECT* rect,
                                              enum THEMESIZE which, SIZE* size);
VELLWIN32_API BOOL WINAPI IsThemeActive(void);
VELLWIN32_API BOOL WINAPI IsAppThemed(void);

// The narrow forms under their plain names.
#ifndef UNICODE
#define GetVersionEx GetVersionExA
// With UNICODE defined, none of these plain names is set up here; code that must build either way
// calls the A or W form by name.
#define LoadLibrary LoadLibraryA
#define LoadCursor LoadCursorA
#define GetModuleHandle GetModuleHandleA
#define RegisterClass RegisterClassA
#define RegisterClassEx RegisterClassExA
#define UnregisterClass UnregisterClassA
#define CreateWindowEx CreateWindowExA
#define SetWindowText SetWindowTextA
#define GetWindowText GetWindowTextA
#define GetWindowTextLength GetWindowTextLengthA
#define SetWindowLong SetWindowLongA
#define GetWindowLong GetWindowLongA
#define SetWindowLongPtr SetWindowLongPtrA
#define GetWindowLongPtr GetWindowLongPtrA
#define CallWindowProc CallWindowProcA
#define FindWindowEx FindWindowExA
#define SendMessage SendMessageA
#define DefWindowProc DefWindowProcA
#define CreateFont CreateFontA
#define CreateFontIndirect CreateFontIndirectA
#define TextOut TextOutA
#define ExtTextOut ExtTextOutA
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextMetrics GetTextMetricsA
#define GetTextFace GetTextFaceA
// The macros replace the bare word wherever it follows this header, so a method called GetObject
// or TextOut is renamed as well. Its declaration and its callers must both see the macro, or
// neither.
#define GetObject GetObjectA
#endif
