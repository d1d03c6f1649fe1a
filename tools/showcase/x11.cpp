// The Linux front end: an X11 window that shows the host window's pixels,
// through the gamma ramp of our Win32 layer's screen (which a Gamma object
// sets), with the cursor our layer has up, and hands the user's mouse, keys
// and focus to the Desk.
#include "frontend.h"

#include "keys.h"

#include "vell/switches.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include <poll.h>

#include <csignal>
#include <cstdio>
#include <vector>

namespace vell::showcase {

namespace {

// Written by the signal handler and read by the event loop; volatile sig_atomic_t is the type a
// handler may store to while the loop runs.
volatile std::sig_atomic_t interrupted = 0;

constexpr int kSizingCursor = 32644; // IDC_SIZEWE

// Does nothing but set the flag, since little else is allowed inside a signal handler;
// runInteractive tests it once per pass and leaves through its normal end.
void onSignal(int) {
    interrupted = 1;
}

// Keeps only Shift and Control of the X state word; Caps Lock, Num Lock and held mouse buttons
// also have bits there and are dropped.
std::int32_t modifiersOf(unsigned state) {
    return ((state & ShiftMask) ? kShiftBit : 0) | ((state & ControlMask) ? kControlBit : 0);
}

// The virtual-key code of a key, 0 for keys without one (the modifier keys
// themselves, and the shifted symbols, whose key the unshifted symbol names).
std::int32_t virtualKey(KeySym k) {
    // Both letter cases give the capital's code, so c and C each become 'A' + 2 = 'C'; the case
    // itself reaches the Desk only through the typed character.
    if (k >= XK_a && k <= XK_z) return static_cast<std::int32_t>('A' + (k - XK_a));
    if (k >= XK_A && k <= XK_Z) return static_cast<std::int32_t>('A' + (k - XK_A));
    if (k >= XK_0 && k <= XK_9) return static_cast<std::int32_t>('0' + (k - XK_0));
    // Relies on the keysyms and the virtual-key codes both running without gaps: F5 is XK_F1 + 4
    // and gives kF1 + 4.
    if (k >= XK_F1 && k <= XK_F12) return vk::kF1 + static_cast<std::int32_t>(k - XK_F1);
    if (k >= XK_KP_0 && k <= XK_KP_9) return vk::kNumpad0 + static_cast<std::int32_t>(k - XK_KP_0);
    switch (k) {
    case XK_KP_Add:
        return vk::kAdd;
    case XK_KP_Subtract:
        return vk::kSubtract;
    case XK_KP_Multiply:
        return vk::kMultiply;
    case XK_KP_Divide:
        return vk::kDivide;
    case XK_KP_Decimal:
        return vk::kDecimal;
    // With Num Lock off the keypad sends these keysyms; they share the codes of the separate
    // navigation keys further down.
    case XK_KP_Home:
        return vk::kHome;
    case XK_KP_End:
        return vk::kEnd;
    case XK_KP_Prior:
        return vk::kPageUp;
    case XK_KP_Next:
        return vk::kPageDown;
    case XK_KP_Left:
        return vk::kLeft;
    case XK_KP_Up:
        return vk::kUp;
    case XK_KP_Right:
        return vk::kRight;
    case XK_KP_Down:
        return vk::kDown;
    case XK_KP_Insert:
        return vk::kInsert;
    case XK_KP_Delete:
        return vk::kDelete;
    case XK_semicolon:
        return vk::kOem1;
    case XK_equal:
        return vk::kOemPlus;
    case XK_comma:
        return vk::kOemComma;
    case XK_minus:
        return vk::kOemMinus;
    case XK_period:
        return vk::kOemPeriod;
    case XK_slash:
        return vk::kOem2;
    case XK_grave:
        return vk::kOem3;
    case XK_bracketleft:
        return vk::kOem4;
    case XK_backslash:
        return vk::kOem5;
    case XK_bracketright:
        return vk::kOem6;
    case XK_apostrophe:
        return vk::kOem7;
    case XK_BackSpace:
        return vk::kBack;
    case XK_Tab:
        return vk::kTab;
    case XK_Return:
    case XK_KP_Enter:
        return vk::kReturn;
    case XK_Escape:
        return vk::kEscape;
    case XK_space:
        return vk::kSpace;
    case XK_Prior:
        return vk::kPageUp;
    case XK_Next:
        return vk::kPageDown;
    case XK_End:
        return vk::kEnd;
    case XK_Home:
        return vk::kHome;
    case XK_Left:
        return vk::kLeft;
    case XK_Up:
        return vk::kUp;
    case XK_Right:
        return vk::kRight;
    case XK_Down:
        return vk::kDown;
    case XK_Insert:
        return vk::kInsert;
    case XK_Delete:
        return vk::kDelete;
    default:
        return 0;
    }
}

// Errors come back from the server after the request; a focus request made
// while a window manager is still framing the window may fail, and is
// harmless. Anything else is reported, and the program goes on.
int onXError(Display* d, XErrorEvent* e) {
    // This handler replaces Xlib's default one, which ends the process on a protocol error.
    if (e->request_code == X_SetInputFocus) return 0;
    char text[128];
    XGetErrorText(d, e->error_code, text, sizeof text);
    std::fprintf(stderr, "vell-showcase: X error: %s (request %d)\n", text, e->request_code);
    return 0;
}

// Counts the zero bits below a channel's mask: 0xFF0000 gives 16, 0xFF00 gives 8 and 0xFF gives 0.
// The test for a zero mask keeps the loop from running forever.
int shiftOf(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// The window's pixels on the display: host pixels (0x00RRGGBB) put into an
// image of the display's true-colour visual.
class Screen {
  public:
    Screen(Display* d, Window w, Visual* v, int depth) : d_(d), w_(w), v_(v), depth_(depth) {
        gc_ = XCreateGC(d, w, 0, nullptr);
    }
    ~Screen() { XFreeGC(d_, gc_); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Draws a whole frame: each host pixel goes through the gamma ramp and into the visual's
    // channel positions, then the buffer is sent to the window's top left corner. An empty image
    // leaves the window as it is.
    void show(const hostrt::Image& image) {
        if (image.width <= 0 || image.height <= 0) return;
        // The buffer is a member so that frames of the same size reuse its memory.
        pixels_.resize(image.pixels.size());
        const int rs = shiftOf(v_->red_mask), gs = shiftOf(v_->green_mask),
                  bs = shiftOf(v_->blue_mask);
        // The screen's ramp: 256 levels a channel, red, green and blue.
        const std::uint16_t* ramp = vellwin32::screenGammaRamp();
        // One table per channel holds the ramp's value already shifted into place, so a pixel
        // costs three look-ups. The ramp's entries have 16 bits and the high byte is kept: 0x8080
        // gives 0x80, which a red shift of 16 turns into 0x800000.
        std::uint32_t red[256], green[256], blue[256];
        for (int i = 0; i < 256; ++i) {
            red[i] = std::uint32_t{static_cast<std::uint8_t>(ramp[i] >> 8)} << rs;
            green[i] = std::uint32_t{static_cast<std::uint8_t>(ramp[256 + i] >> 8)} << gs;
            blue[i] = std::uint32_t{static_cast<std::uint8_t>(ramp[512 + i] >> 8)} << bs;
        }
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            const std::uint32_t p = image.pixels[i];
            // Pixel 0x00FF8000 reads red[255], green[128] and blue[0]; the top byte is masked
            // away.
            pixels_[i] = red[(p >> 16) & 0xFFu] | green[(p >> 8) & 0xFFu] | blue[p & 0xFFu];
        }
        // The image borrows pixels_ without copying it. Rows are padded to 32 bits and the final 0
        // lets Xlib work out the row length, which matches the buffer's one 32-bit word per pixel
        // with no gap between rows.
        XImage* x = XCreateImage(d_, v_, static_cast<unsigned>(depth_), ZPixmap, 0,
                                 reinterpret_cast<char*>(pixels_.data()),
                                 static_cast<unsigned>(image.width),
                                 static_cast<unsigned>(image.height), 32, 0);
        if (!x) return;
        XPutImage(d_, w_, gc_, x, 0, 0, 0, 0, static_cast<unsigned>(image.width),
                  static_cast<unsigned>(image.height));
        // XDestroyImage would otherwise free the data pointer, which belongs to the vector.
        x->data = nullptr; // the pixels are ours
        XDestroyImage(x);
        // The loop goes on to wait in poll, so without the flush the frame could sit in Xlib's
        // output buffer until the next pass.
        XFlush(d_);
    }

  private:
    Display* d_;
    Window w_;
    Visual* v_;
    int depth_;
    GC gc_;
    std::vector<std::uint32_t> pixels_;
};

} // namespace

// Finds out by opening a connection to the default display and closing it again; runInteractive
// opens its own.
bool displayAvailable() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    XCloseDisplay(d);
    return true;
}

// Makes the window, then loops: take all queued events to the Desk or the Showcase, update the
// cursor, draw one frame if an event asked for it, and wait. It returns when the window is closed
// or destroyed or a signal arrives, and at once if there is no display or no fitting visual.
void runInteractive(Showcase& app, Desk& desk) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return;
    XSetErrorHandler(onXError);
    const int screen = DefaultScreen(d);
    XVisualInfo visual{};
    // Depth 24 is preferred and 32 is the fallback; Screen writes 32-bit pixels for either.
    if (!XMatchVisualInfo(d, screen, 24, TrueColor, &visual) &&
        !XMatchVisualInfo(d, screen, 32, TrueColor, &visual)) {
        std::fprintf(stderr, "vell-showcase: the display has no true-colour visual\n");
        XCloseDisplay(d);
        return;
    }
    XSetWindowAttributes attributes{};
    // The chosen visual may differ from the root window's, and then a window needs a colormap made
    // for that visual, or its creation fails.
    attributes.colormap = XCreateColormap(d, RootWindow(d, screen), visual.visual, AllocNone);
    // The window's face, where the host window's pixels do not reach.
    attributes.background_pixel = (0xECul << shiftOf(visual.visual->red_mask)) |
                                  (0xEEul << shiftOf(visual.visual->green_mask)) |
                                  (0xF1ul << shiftOf(visual.visual->blue_mask));
    // Set for the same reason: the default border is copied from the parent, which is an error
    // when the depths differ.
    attributes.border_pixel = 0;
    // StructureNotifyMask brings the map, configure and destroy events the loop handles; a case
    // added there for another event may need its mask added here.
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            EnterWindowMask | LeaveWindowMask | KeyPressMask | FocusChangeMask |
                            StructureNotifyMask;
    Window w = XCreateWindow(
        d, RootWindow(d, screen), 0, 0, static_cast<unsigned>(app.layout().width),
        static_cast<unsigned>(app.layout().height), 0, visual.depth, InputOutput, visual.visual,
        CWColormap | CWBackPixel | CWBorderPixel | CWEventMask, &attributes);
    XStoreName(d, w, "Vell showcase");
    XClassHint cls{const_cast<char*>("vell-showcase"), const_cast<char*>("VellShowcase")};
    XSetClassHint(d, w, &cls);
    XSizeHints size{};
    // A minimum size is only a hint to the window manager, so ConfigureNotify may still bring a
    // smaller one.
    size.flags = PMinSize;
    size.min_width = kMinWindowWidth;
    size.min_height = kMinWindowHeight;
    XSetWMNormalHints(d, w, &size);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(d, w, &hints);
    // By taking part in this protocol the program gets a ClientMessage when the user closes the
    // window, instead of having its connection cut by the window manager.
    Atom closeAtom = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, w, &closeAtom, 1);
    XMapWindow(d, w);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    Screen out(d, w, visual.visual, visual.depth);
    const Cursor sizing = XCreateFontCursor(d, XC_sb_h_double_arrow);
    int cursorShown = vellwin32::cursorShape();
    // dirty starts true so that the first pass draws without waiting for an Expose.
    bool running = true, dirty = true;
    Host& host = app.host();
    while (running && !interrupted) {
        // The queue is emptied before anything is drawn, so a burst of events costs one snapshot.
        while (running && XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            switch (e.type) {
            // The focus is asked for only now because the server refuses it for a window that is
            // not yet viewable.
            case MapNotify:
                XSetInputFocus(d, w, RevertToParent, CurrentTime);
                break;
            case Expose:
                // The count tells how many Expose events of the series follow. Each frame covers
                // the whole image, so only the last, with count 0, asks for a drawing.
                dirty = dirty || e.xexpose.count == 0;
                break;
            // X reports the wheel as buttons: 4 is one step up (-1) and 5 one step down (1). While
            // a button is held the server keeps sending motion and the release to this window, so
            // no capture call is needed.
            case ButtonPress: {
                const XButtonEvent& b = e.xbutton;
                if (b.button == Button1)
                    desk.press(b.x, b.y, modifiersOf(b.state), static_cast<std::uint32_t>(b.time));
                else if (b.button == Button4 || b.button == Button5)
                    desk.wheel(b.x, b.y, b.button == Button5 ? 1 : -1);
                dirty = true;
                break;
            }
            case ButtonRelease:
                // Wheel steps have releases too, which must not reach the Desk as the end of a
                // press.
                if (e.xbutton.button == Button1) desk.release(e.xbutton.x, e.xbutton.y);
                dirty = true;
                break;
            case MotionNotify: {
                // Only the newest position of a run of motions matters.
                XEvent next;
                // XPending comes first because XPeekEvent blocks on an empty queue. The run ends
                // at the first event of another type, so a motion never overtakes a press or
                // release.
                while (XPending(d) && XPeekEvent(d, &next) && next.type == MotionNotify)
                    XNextEvent(d, &e);
                desk.move(e.xmotion.x, e.xmotion.y);
                dirty = true;
                break;
            }
            // Entering carries a position of its own, so the Desk learns it even if the pointer
            // then stays still.
            case EnterNotify:
                desk.move(e.xcrossing.x, e.xcrossing.y);
                dirty = true;
                break;
            case LeaveNotify:
                // Grabs starting or ending also produce crossings, with another mode, though the
                // pointer has not moved out.
                if (e.xcrossing.mode == NotifyNormal) desk.leave();
                dirty = true;
                break;
            case KeyPress: {
                // The character typed (Latin-1) and the key's code: a
                // shifted symbol ("&") is its unshifted key's ("7").
                KeySym sym = NoSymbol;
                char typed[8];
                const int length = XLookupString(&e.xkey, typed, sizeof typed, &sym, nullptr);
                std::int32_t code = virtualKey(sym);
                // Index 0 asks for the key's unshifted symbol.
                if (!code) code = virtualKey(XLookupKeysym(&e.xkey, 0));
                // Keys that type nothing give 0. The unsigned cast keeps Latin-1 characters above
                // 127 positive: 0xE9 becomes 233, not -23.
                const std::int32_t ch = length == 1 ? static_cast<unsigned char>(typed[0]) : 0;
                // A character without a known key code is still passed on, with code 0; an event
                // with neither, such as Shift alone, is dropped.
                if (code || ch)
                    desk.key(firstKeyValue(code, ch), code, modifiersOf(e.xkey.state),
                             static_cast<std::uint32_t>(e.xkey.time));
                dirty = true;
                break;
            }
            case FocusIn:
            case FocusOut:
                // Focus events caused only by a keyboard grab starting or ending are skipped; real
                // focus changes count, even those made during a grab.
                if (e.xfocus.mode == NotifyNormal || e.xfocus.mode == NotifyWhileGrabbed) {
                    desk.focus(e.type == FocusIn);
                    dirty = true;
                }
                break;
            case ConfigureNotify: {
                // Only the newest size of a run of them matters.
                XEvent next;
                while (XCheckTypedWindowEvent(d, w, ConfigureNotify, &next)) e = next;
                // Unlike the motion run, the search above takes size events from anywhere in the
                // queue, past other kinds. A mere move of the window also arrives here, with its
                // size unchanged.
                app.resize(e.xconfigure.width, e.xconfigure.height);
                dirty = true;
                break;
            }
            case ClientMessage:
                if (static_cast<Atom>(e.xclient.data.l[0]) == closeAtom) running = false;
                break;
            case DestroyNotify:
                running = false;
                break;
            default:
                break;
            }
        }
        // Leaves before drawing, since the window may already be destroyed.
        if (!running) break;
        // The cursor the window put up: the west-east sizing one, or the
        // display's own.
        if (const int shape = vellwin32::cursorShape(); shape != cursorShown) {
            cursorShown = shape;
            // Compared on every pass, including those where poll timed out, so a shape changed
            // without an event still shows up.
            if (shape == kSizingCursor)
                XDefineCursor(d, w, sizing);
            else
                XUndefineCursor(d, w);
        }
        if (dirty) {
            out.show(host.snapshot(app.window()));
            dirty = false;
        }
        // Sleeps until the server sends something, for 200 ms at most, so a signal that comes just
        // before the call is noticed soon. A pass after a timeout draws nothing, as only events
        // set dirty.
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, 200);
    }
    XDestroyWindow(d, w);
    XFreeCursor(d, sizing);
    XFreeColormap(d, attributes.colormap);
    XCloseDisplay(d);
}

} // namespace vell::showcase
