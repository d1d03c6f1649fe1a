// Works the interactive showcase on an X display as a user would, through
// the X server's test extension: waits for the "Vell showcase" window, then
// a click on a row, a Shift-click on a row below it, the Down key and one
// wheel step down over the explorer; checks that the window shows the host
// window's pixels (the window's face and the log panel's title band); makes
// the window larger and checks that it is laid out again over all of it
// (the face in the new corner, the log panel's band where the larger
// layout puts it); and closes the window. With --grab FILE it also writes
// what the window shows at the end as a PPM file.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// The explorer's rows as the window lays them out: the control at (10, 10),
// its header band 20 high, rows 18 high; x on the text of a top-level node.
constexpr int kRowX = 10 + 2 + 50;
int rowY(int row) {
    return 10 + 20 + row * 18 + 9;
}

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool named(Display* d, Window w, const char* name) {
    char* n = nullptr;
    bool match = XFetchName(d, w, &n) && n && std::strcmp(n, name) == 0;
    if (n) XFree(n);
    return match;
}

Window findWindow(Display* d, const char* name) {
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (named(d, children[i], name) && XGetWindowAttributes(d, children[i], &a) &&
            a.map_state == IsViewable)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

struct Pointer {
    Display* d;
    int left, top; // the window's place on the screen

    void moveTo(int x, int y) {
        XTestFakeMotionEvent(d, -1, left + x, top + y, CurrentTime);
        XSync(d, False);
        pause(50);
    }
    void button(unsigned b) {
        XTestFakeButtonEvent(d, b, True, CurrentTime);
        XTestFakeButtonEvent(d, b, False, CurrentTime);
        XSync(d, False);
        pause(100);
    }
    void key(KeySym k, bool down) {
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, k), down ? True : False, CurrentTime);
        XSync(d, False);
        pause(50);
    }
};

} // namespace

int main(int argc, char** argv) {
    const char* grab = argc == 3 && std::strcmp(argv[1], "--grab") == 0 ? argv[2] : nullptr;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "poke: no display\n");
        return 1;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "poke: the display has no XTEST extension\n");
        return 1;
    }
    Window w = 0;
    for (int tries = 0; tries < 600 && !w; ++tries) {
        w = findWindow(d, "Vell showcase");
        if (!w) pause(100);
    }
    if (!w) {
        std::fprintf(stderr, "poke: no \"Vell showcase\" window appeared\n");
        return 1;
    }
    // The window takes the keyboard focus when it is mapped.
    for (int tries = 0; tries < 100; ++tries) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(d, &focus, &revert);
        if (focus == w) break;
        pause(50);
    }
    Window child = 0;
    Pointer p{d, 0, 0};
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &p.left, &p.top, &child);

    p.moveTo(kRowX, rowY(1));
    p.button(Button1);
    p.moveTo(kRowX, rowY(4));
    p.key(XK_Shift_L, true);
    p.button(Button1);
    p.key(XK_Shift_L, false);
    p.key(XK_Down, true);
    p.key(XK_Down, false);
    p.button(Button5);
    pause(300);

    int status = 0;
    // The window at the size it opened with, then larger.
    struct Look {
        int width, height;
        int bandX; // a pixel of the log panel's title band: its left + 20
    };
    const Look looks[] = {{1000, 640, 520}, {1100, 700, 570}};
    for (const Look& look : looks) {
        if (look.width != 1000) {
            XResizeWindow(d, w, static_cast<unsigned>(look.width),
                          static_cast<unsigned>(look.height));
            XSync(d, False);
            pause(700);
        }
        XImage* shown = XGetImage(d, w, 0, 0, static_cast<unsigned>(look.width),
                                  static_cast<unsigned>(look.height), AllPlanes, ZPixmap);
        if (!shown) {
            std::fprintf(stderr, "poke: cannot read the window's pixels at %d x %d\n", look.width,
                         look.height);
            status = 1;
            continue;
        }
        const unsigned long face = XGetPixel(shown, 3, 3) & 0xFFFFFF;
        const unsigned long corner = XGetPixel(shown, look.width - 3, look.height - 3) & 0xFFFFFF;
        const unsigned long band = XGetPixel(shown, look.bandX, 14) & 0xFFFFFF;
        // The log panel's frame, 10 pixels in from the window's right edge.
        const unsigned long edge = XGetPixel(shown, look.width - 11, 14) & 0xFFFFFF;
        if (face != 0xECEEF1 || corner != 0xECEEF1 || band != 0xE3E8EF || edge != 0x9AA4B1) {
            std::fprintf(stderr,
                         "poke: at %d x %d the window shows %06lX, %06lX, %06lX and %06lX, not the "
                         "host's pixels laid out for that size\n",
                         look.width, look.height, face, corner, band, edge);
            status = 1;
        }
        if (grab && look.width != 1000) {
            if (std::FILE* f = std::fopen(grab, "wb")) {
                std::fprintf(f, "P6\n%d %d\n255\n", shown->width, shown->height);
                for (int y = 0; y < shown->height; ++y)
                    for (int x = 0; x < shown->width; ++x) {
                        const unsigned long px = XGetPixel(shown, x, y);
                        std::fputc(static_cast<int>((px >> 16) & 0xFF), f);
                        std::fputc(static_cast<int>((px >> 8) & 0xFF), f);
                        std::fputc(static_cast<int>(px & 0xFF), f);
                    }
                std::fclose(f);
            }
        }
        XDestroyImage(shown);
    }

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = w;
    close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &close);
    XSync(d, False);
    XCloseDisplay(d);
    return status;
}
