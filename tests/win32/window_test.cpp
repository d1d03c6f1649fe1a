// Windows of our layer: creation and destruction messages, window longs,
// procedure replacement and chaining, focus, and window device contexts.
#include "canvas.h"
#include "testclass.h"

#include <string>
#include <vector>

namespace vell::test {
namespace {

// One message as it arrived. lp is kept as a bare number: where it carried a pointer, the target
// may be gone once the message has been handled, so it can be compared but not followed.
struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

// A window procedure is a plain function and cannot reach the fixture, so the log and the two
// answers below are globals. SetUp resets them, and tests clear the log again after creating
// windows to drop the creation messages.
std::vector<Seen> seen;
// The reply to WM_CREATE; -1 makes the creation fail.
LRESULT createAnswer = 0;
// The reply to WM_NCCREATE; FALSE makes the creation fail.
LRESULT ncCreateAnswer = TRUE;

CREATESTRUCTA created{}; // a copy: the record lives only while WM_CREATE is handled

// The message is logged before it is handled, so messages that DefWindowProcA sends from inside
// come after the one that caused them. The 100 for WM_USER lets a test tell that its message
// really got here, since a failed send gives 0.
LRESULT CALLBACK recordingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    seen.push_back({h, msg, wp, lp});
    if (msg == WM_CREATE) created = *reinterpret_cast<const CREATESTRUCTA*>(lp);
    if (msg == WM_NCCREATE) return ncCreateAnswer;
    if (msg == WM_CREATE) return createAnswer;
    if (msg == WM_USER) return 100;
    return DefWindowProcA(h, msg, wp, lp);
}

class WindowTest : public Win32Test {
  protected:
    void SetUp() override {
        Win32Test::SetUp();
        // A static local, so the class is registered once per process and later tests reuse the
        // atom; a second registration under the same name would return 0. The 8 is the number of
        // extra bytes that the window long test reads and writes.
        static const ATOM atom = registerTestClass("VellRecording", recordingProc, 8);
        ASSERT_NE(atom, 0);
        seen.clear();
        createAnswer = 0;
        ncCreateAnswer = TRUE;
    }

    // With a parent, WS_CHILD is added and the menu argument carries the child's identifier, which
    // GetDlgItem and GetDlgCtrlID use. Unless the style says otherwise, the window starts hidden.
    HWND make(HWND parent = nullptr, DWORD style = 0, int x = 0, int y = 0, int w = 100, int h = 80,
              int id = 0) {
        return CreateWindowExA(0, "VellRecording", "title", style | (parent ? WS_CHILD : 0), x, y,
                               w, h, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               reinterpret_cast<HINSTANCE>(0x1000), nullptr);
    }

    // Keeps the order of arrival and leaves out messages to other windows, such as a parent.
    static std::vector<UINT> messagesTo(HWND h) {
        std::vector<UINT> out;
        for (const Seen& s : seen)
            if (s.hwnd == h) out.push_back(s.msg);
        return out;
    }
};

TEST_F(WindowTest, CreationSendsNcCreateThenCreateWithTheCreateStruct) {
    int param = 7;
    // The class was registered as "VellRecording"; the lower case spelling finds it because class
    // names ignore case.
    HWND h = CreateWindowExA(0, "vellrecording", "Hello", WS_VISIBLE, 3, 4, 50, 60, nullptr,
                             nullptr, reinterpret_cast<HINSTANCE>(0x1000), &param);
    ASSERT_NE(h, nullptr);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].msg, static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(seen[1].msg, static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(created.lpCreateParams, &param);
    EXPECT_EQ(created.cx, 50);
    EXPECT_EQ(created.y, 4);
    EXPECT_EQ(created.hInstance, reinterpret_cast<HINSTANCE>(0x1000));
    EXPECT_EQ(created.style & WS_VISIBLE, static_cast<LONG>(WS_VISIBLE));
    EXPECT_TRUE(IsWindowVisible(h));
    char title[16];
    // The length returned does not count the terminating null.
    EXPECT_EQ(GetWindowTextA(h, title, sizeof title), 5);
    EXPECT_STREQ(title, "Hello");
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, 3);
    // The bottom edge is y plus height, 4 + 60.
    EXPECT_EQ(r.bottom, 64);
    DestroyWindow(h);

    ncCreateAnswer = FALSE;
    EXPECT_EQ(make(), nullptr);
    // Put back to TRUE so that the next failure can only come from the answer to WM_CREATE.
    ncCreateAnswer = TRUE;
    createAnswer = -1;
    EXPECT_EQ(make(), nullptr);
    EXPECT_EQ(
        CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(CreateWindowExA(0, "VellRecording", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr)
        << "a child needs a parent";
}

TEST_F(WindowTest, DestroyingAParentDestroysItsChildren) {
    HWND parent = make();
    HWND child = make(parent, 0, 0, 0, 10, 10, 5);
    HWND grandchild = make(child);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_EQ(GetDlgItem(parent, 5), child);
    EXPECT_EQ(GetDlgCtrlID(child), 5);
    EXPECT_TRUE(IsChild(parent, grandchild));
    seen.clear();
    ASSERT_TRUE(DestroyWindow(parent));
    std::vector<std::pair<HWND, UINT>> order;
    for (const Seen& s : seen)
        if (s.msg == WM_DESTROY || s.msg == WM_NCDESTROY) order.push_back({s.hwnd, s.msg});
    // WM_DESTROY travels down from the parent while all the windows still exist, and WM_NCDESTROY
    // comes back up, so the parent is the last to go.
    const std::vector<std::pair<HWND, UINT>> expected = {
        {parent, WM_DESTROY},       {child, WM_DESTROY},   {grandchild, WM_DESTROY},
        {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    for (HWND h : {parent, child, grandchild}) EXPECT_FALSE(IsWindow(h));
    // The handles are stale now. The 0 from SendMessageA shows that recordingProc was not called,
    // as it would have answered 100.
    EXPECT_FALSE(DestroyWindow(parent));
    EXPECT_EQ(SendMessageA(child, WM_USER, 0, 0), 0);
}

TEST_F(WindowTest, WindowLongsHoldUserDataInstanceIdAndExtraBytes) {
    HWND parent = make();
    HWND h = make(parent, 0, 0, 0, 10, 10, 42);
    // Each Set call returns the value it replaces, and the A and W functions share one slot:
    // 0x1234 goes in through A, is read through W and comes back as the old value when 0x5678 is
    // stored.
    EXPECT_EQ(GetWindowLongA(h, GWL_USERDATA), 0);
    EXPECT_EQ(SetWindowLongA(h, GWL_USERDATA, 0x1234), 0);
    EXPECT_EQ(GetWindowLongW(h, GWL_USERDATA), 0x1234);
    EXPECT_EQ(SetWindowLongW(h, GWL_USERDATA, 0x5678), 0x1234);
    EXPECT_EQ(GetWindowLongA(h, GWL_HINSTANCE), 0x1000);
    EXPECT_EQ(GetWindowLongA(h, GWL_ID), 42);
    // Casting a pointer to LONG needs a target whose pointers are no wider than a LONG, that is,
    // 32-bit Windows.
    EXPECT_EQ(GetWindowLongA(h, GWL_HWNDPARENT), reinterpret_cast<LONG>(parent));
    EXPECT_EQ(GetWindowLongA(h, GWL_STYLE) & WS_CHILD, static_cast<LONG>(WS_CHILD));
    // Indexes from zero up are byte offsets into the 8 extra bytes. A LONG at 4 fills bytes 4 to 7
    // and just fits; at 5 it would need byte 8.
    EXPECT_EQ(SetWindowLongA(h, 4, 99), 0);
    EXPECT_EQ(GetWindowLongA(h, 4), 99);
    EXPECT_EQ(GetWindowLongA(h, 5), 0) << "past the extra bytes";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    EXPECT_EQ(GetWindowLongA(h, -100), 0);
    EXPECT_EQ(GetWindowLongA(reinterpret_cast<HWND>(0x4321), GWL_USERDATA), 0);
    EXPECT_EQ(SetWindowLongPtrA(h, GWLP_USERDATA, 7), 0x5678);
    DestroyWindow(parent);
}

// The procedure that replacement passes messages on to. The test fills it from the return value of
// SetWindowLongA before it sends anything.
WNDPROC previous = nullptr;
int subclassCalls = 0;

LRESULT CALLBACK replacement(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    ++subclassCalls;
    if (msg == WM_USER + 1) return 55; // handled here, never reaches the original
    return CallWindowProcA(previous, h, msg, wp, lp);
}

TEST_F(WindowTest, AReplacedProcedureSeesMessagesFirstAndChainsToThePrevious) {
    HWND h = make();
    subclassCalls = 0;
    const LONG original = GetWindowLongA(h, GWL_WNDPROC);
    EXPECT_EQ(original, reinterpret_cast<LONG>(recordingProc));
    previous = reinterpret_cast<WNDPROC>(
        SetWindowLongA(h, GWL_WNDPROC, reinterpret_cast<LONG>(replacement)));
    EXPECT_EQ(previous, recordingProc);
    EXPECT_EQ(GetWindowLongA(h, GWL_WNDPROC), reinterpret_cast<LONG>(replacement));

    seen.clear();
    // The replacement counts the call and passes it on, so recordingProc answers 100 and logs the
    // same wp and lp.
    EXPECT_EQ(SendMessageA(h, WM_USER, 1, 2), 100) << "chained to the original";
    EXPECT_EQ(subclassCalls, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wp, 1u);
    EXPECT_EQ(seen[0].lp, 2);
    EXPECT_EQ(SendMessageA(h, WM_USER + 1, 0, 0), 55);
    // Still one entry: WM_USER + 1 was answered by the replacement and did not reach the log.
    EXPECT_EQ(seen.size(), 1u);

    // Putting the previous procedure back takes the replacement out of the way.
    SetWindowLongA(h, GWL_WNDPROC, reinterpret_cast<LONG>(previous));
    subclassCalls = 0;
    EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 100);
    EXPECT_EQ(subclassCalls, 0);
    // A null procedure gives 0 and nothing is called.
    EXPECT_EQ(CallWindowProcW(nullptr, h, WM_USER, 0, 0), 0);
    DestroyWindow(h);
}

TEST_F(WindowTest, ShowEnableAndFocusReportThePreviousStateAndNotify) {
    HWND parent = make();
    HWND a = make(parent, WS_VISIBLE);
    HWND b = make(parent, WS_VISIBLE);
    EXPECT_FALSE(IsWindowVisible(a)) << "its parent is hidden";
    // ShowWindow returns whether the window was visible before the call, so the same call gives
    // FALSE first and TRUE the second time.
    EXPECT_FALSE(ShowWindow(parent, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(a));
    EXPECT_TRUE(ShowWindow(parent, SW_SHOW));
    EXPECT_TRUE(ShowWindow(a, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(a));

    EXPECT_TRUE(IsWindowEnabled(b));
    // EnableWindow returns whether the window was disabled before, not whether the call worked.
    EXPECT_FALSE(EnableWindow(b, FALSE)) << "was enabled";
    EXPECT_FALSE(IsWindowEnabled(b));
    EXPECT_TRUE(EnableWindow(b, TRUE)) << "was disabled";

    seen.clear();
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(SetFocus(b), a);
    std::vector<Seen> focus;
    for (const Seen& s : seen)
        if (s.msg == WM_SETFOCUS || s.msg == WM_KILLFOCUS) focus.push_back(s);
    // Three messages, not four: no window had the focus before a, so the first SetFocus has nobody
    // to send WM_KILLFOCUS to. In the second move wp names the other window: b for the loser, a
    // for the winner.
    ASSERT_EQ(focus.size(), 3u);
    EXPECT_EQ(focus[1].msg, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(focus[1].hwnd, a);
    EXPECT_EQ(focus[1].wp, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(focus[2].msg, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(focus[2].wp, reinterpret_cast<WPARAM>(a));
    // An unknown handle is refused without taking the focus away from b.
    EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(0x4321)), nullptr);
    EXPECT_EQ(GetFocus(), b);
    EnableWindow(b, FALSE);
    EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
    DestroyWindow(parent);
}

TEST_F(WindowTest, SetWindowPosMovesAndSizesAndNotifies) {
    // The parent sits at (100, 50), so the child's move to (5, 6) puts it at (105, 56) on the
    // screen, with its right edge at 105 + 30 = 135. The client rectangle starts at its own origin
    // and shows just the size.
    HWND parent = make(nullptr, 0, 100, 50);
    HWND h = make(parent, 0, 10, 10, 20, 20);
    seen.clear();
    ASSERT_TRUE(SetWindowPos(h, nullptr, 5, 6, 30, 40, SWP_NOZORDER));
    // WM_SIZE comes before WM_MOVE.
    EXPECT_EQ(messagesTo(h), (std::vector<UINT>{WM_SIZE, WM_MOVE}));
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, 105);
    EXPECT_EQ(r.top, 56);
    EXPECT_EQ(r.right, 135);
    GetClientRect(h, &r);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 40);
    seen.clear();
    MoveWindow(h, 5, 6, 30, 40, TRUE);
    EXPECT_TRUE(seen.empty()) << "nothing changed";
    POINT p{1, 1};
    ClientToScreen(h, &p);
    EXPECT_EQ(p.x, 106);
    DestroyWindow(parent);
}

TEST_F(WindowTest, AWindowsDeviceContextDrawsIntoItsPlaceInTheTopLevelPixels) {
    HWND top = make(nullptr, 0, 0, 0, 40, 30);
    // The child covers x 10 to 17 and y 5 to 10 of the top-level window.
    HWND child = make(top, 0, 10, 5, 8, 6);
    HDC dc = GetDC(child);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(vellwin32::outstandingWindowDCs(), 1);
    EXPECT_EQ(WindowFromDC(dc), child);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Larger than the child on every side, so only the clip of the device context can hold the
    // fill inside it.
    RECT all{-50, -50, 50, 50};
    FillRect(dc, &all, red);
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box.right, 8);
    // The refused release leaves the device context with the child, so the right call after it
    // still succeeds.
    EXPECT_EQ(ReleaseDC(top, dc), 0) << "not the window it came from";
    EXPECT_EQ(ReleaseDC(child, dc), 1);

    // Read the top-level window back through its own device context.
    Canvas copy(40, 30);
    HDC topDc = GetDC(top);
    BitBlt(copy.dc(), 0, 0, 40, 30, topDc, 0, 0, SRCCOPY);
    ReleaseDC(top, topDc);
    // Exactly the child's 48 pixels are red. Canvas colours have red in the high byte, 0xFF0000,
    // whereas RGB puts it in the low one.
    EXPECT_EQ(copy.countNot(0xFF0000), 40 * 30 - 8 * 6);
    EXPECT_EQ(copy.at(10, 5), 0xFF0000u);
    EXPECT_EQ(copy.at(17, 10), 0xFF0000u);
    // x 17 is the child's last column and 18 the first one outside.
    EXPECT_EQ(copy.at(18, 10), kWhite);

    // A destroyed window's device context draws nothing and can still be released.
    HDC late = GetDC(child);
    DestroyWindow(top);
    EXPECT_EQ(WindowFromDC(late), nullptr);
    EXPECT_EQ(FillRect(late, &all, red), 1);
    // The child went away together with its parent, so the release names no window.
    EXPECT_EQ(ReleaseDC(nullptr, late), 1);
    EXPECT_EQ(GetDC(child), nullptr);
    DeleteObject(red);
}

TEST_F(WindowTest, PaintingGoesThroughBeginPaintAndTheClassBackground) {
    HWND h = make();
    // TRUE asks for the background to be erased. WM_PAINT is logged first, then DefWindowProcA
    // begins painting and that sends WM_ERASEBKGND, hence the order below.
    InvalidateRect(h, nullptr, TRUE);
    seen.clear();
    EXPECT_TRUE(UpdateWindow(h));
    EXPECT_EQ(messagesTo(h), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    seen.clear();
    UpdateWindow(h);
    EXPECT_TRUE(seen.empty()) << "nothing left to paint";
    DestroyWindow(h);
}

TEST_F(WindowTest, ClassesRegisterOnce) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = recordingProc;
    wc.lpszClassName = "VellRecording";
    // SetUp has already registered this name.
    EXPECT_EQ(RegisterClassA(&wc), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    wc.lpszClassName = "scrollbar";
    EXPECT_EQ(RegisterClassA(&wc), 0) << "the built-in class";
    EXPECT_EQ(RegisterClassA(nullptr), 0);
    wc.lpszClassName = "VellShortLived";
    ATOM atom = RegisterClassA(&wc);
    ASSERT_NE(atom, 0);
    // The atom takes the place of the class name here.
    HWND h = CreateWindowExA(0, MAKEINTRESOURCEA(atom), "", 0, 0, 0, 1, 1, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    // The window must be destroyed first; the same call succeeds once it is gone.
    EXPECT_FALSE(UnregisterClassA("VellShortLived", nullptr)) << "a window still uses it";
    DestroyWindow(h);
    EXPECT_TRUE(UnregisterClassA("VellShortLived", nullptr));
    EXPECT_FALSE(UnregisterClassA("SCROLLBAR", nullptr));
}

} // namespace
} // namespace vell::test
