// Works the interactive showcase on an X display as a user would, through
// the X server's test extension: waits for the "Vell showcase" window, then
// a click on a row, a Shift-click on a row below it, the Down key, one
// wheel step down over the explorer and two letters typed a pause apart
// (each selects the row its letter starts); checks that the window shows
// the host window's pixels (the window's face and the log panel's title
// band); makes the window larger and checks that it is laid out again over
// all of it (the face in the new corner, the log panel's band where the
// larger layout puts it); and closes it. With --grab FILE it also writes
// what the window shows at the end as a PPM file. `poke --wait-manager`
// only waits until a window manager has taken the display.
//
// Nothing here waits without a bound: every request that waits for the
// server's answer runs under a watchdog that ends the program with what it
// waited for, and every wait for a window or a manager gives up after
// kWaitSeconds, so a display held by another client (a window manager
// placing a window by hand with the server grabbed) shows as a message in
// seconds.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr unsigned kAnswerSeconds = 5; // for one answer of the server
constexpr int kWaitSeconds = 20;       // for the window or the manager to appear
constexpr const char* kTitle = "Vell showcase";

// The explorer's rows as the window lays them out: the control at (10, 10),
// its header band 20 high, rows 18 high; x on the text of a top-level node.
constexpr int kRowX = 10 + 2 + 50;
int rowY(int row) {
    return 10 + 20 + row * 18 + 9;
}

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// What the watchdog says when it fires, written before it is set.
char unanswered[160];

void onAlarm(int) {
    const ssize_t written = write(STDERR_FILENO, unanswered, std::strlen(unanswered));
    (void)written;
    _exit(1);
}

// A watchdog over the requests of its scope: if the server has not
// answered them in kAnswerSeconds, the program ends saying what it asked.
struct Answer {
    explicit Answer(const char* what) {
        std::snprintf(unanswered, sizeof unanswered,
                      "poke: the X server did not answer in %u s (%s)\n", kAnswerSeconds, what);
        alarm(kAnswerSeconds);
    }
    ~Answer() { alarm(0); }
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;
};

// Windows come and go while the tree is searched (a manager framing one):
// a request about one that went is no fault.
int onXError(Display*, XErrorEvent*) {
    return 0;
}

int onXIOError(Display*) {
    std::fprintf(stderr, "poke: the connection to the X server was lost\n");
    _exit(1);
}

bool named(Display* d, Window w, const char* name) {
    char* n = nullptr;
    bool match = XFetchName(d, w, &n) && n && std::strcmp(n, name) == 0;
    if (n) XFree(n);
    return match;
}

// The viewable window of that name anywhere under `top`, depth first: under
// a window manager the window is a child of the manager's frame.
Window findUnder(Display* d, Window top, const char* name) {
    XWindowAttributes a;
    if (named(d, top, name) && XGetWindowAttributes(d, top, &a) && a.map_state == IsViewable)
        return top;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, top, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = findUnder(d, children[i], name);
    if (children) XFree(children);
    return found;
}

// Waits up to kWaitSeconds for a test to hold; false if it never did.
template <class Test>
bool waitFor(Test test) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
    while (!test()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        pause(100);
    }
    return true;
}

// A window manager has taken the display when a client redirects the
// root's children's changes to itself (read from the root's event masks,
// without selecting them, which would make a manager starting now fail).
bool managed(Display* d) {
    Answer answer("reading the root window's event masks");
    XWindowAttributes a;
    return XGetWindowAttributes(d, DefaultRootWindow(d), &a) &&
           (a.all_event_masks & SubstructureRedirectMask) != 0;
}

struct Pointer {
    Display* d;
    int left, top; // the window's place on the screen

    void moveTo(int x, int y) {
        {
            Answer answer("moving the pointer");
            XTestFakeMotionEvent(d, -1, left + x, top + y, CurrentTime);
            XSync(d, False);
        }
        pause(50);
    }
    void button(unsigned b) {
        {
            Answer answer("pressing a mouse button");
            XTestFakeButtonEvent(d, b, True, CurrentTime);
            XTestFakeButtonEvent(d, b, False, CurrentTime);
            XSync(d, False);
        }
        pause(100);
    }
    void key(KeySym k, bool down) {
        {
            Answer answer("pressing a key");
            XTestFakeKeyEvent(d, XKeysymToKeycode(d, k), down ? True : False, CurrentTime);
            XSync(d, False);
        }
        pause(50);
    }
};

struct Look {
    int width, height;
    int bandX; // a pixel of the log panel's title band: its left + 20
};

void writePpm(XImage* shown, const char* file) {
    std::FILE* f = std::fopen(file, "wb");
    if (!f) return;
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

// The window's pixels at a size it was given, against the host's layout
// for that size; false, with a line on stderr, where they differ.
bool checkLook(Display* d, Window w, const Look& look, const char* grab) {
    XImage* shown = nullptr;
    {
        Answer answer("reading the window's pixels");
        shown = XGetImage(d, w, 0, 0, static_cast<unsigned>(look.width),
                          static_cast<unsigned>(look.height), AllPlanes, ZPixmap);
    }
    if (!shown) {
        std::fprintf(stderr, "poke: cannot read the window's pixels at %d x %d\n", look.width,
                     look.height);
        return false;
    }
    const unsigned long face = XGetPixel(shown, 3, 3) & 0xFFFFFF;
    const unsigned long corner = XGetPixel(shown, look.width - 3, look.height - 3) & 0xFFFFFF;
    const unsigned long band = XGetPixel(shown, look.bandX, 14) & 0xFFFFFF;
    // The log panel's frame, 10 pixels in from the window's right edge.
    const unsigned long edge = XGetPixel(shown, look.width - 11, 14) & 0xFFFFFF;
    const bool right =
        face == 0xECEEF1 && corner == 0xECEEF1 && band == 0xE3E8EF && edge == 0x9AA4B1;
    if (!right)
        std::fprintf(stderr,
                     "poke: at %d x %d the window shows %06lX, %06lX, %06lX and %06lX, not the "
                     "host's pixels laid out for that size\n",
                     look.width, look.height, face, corner, band, edge);
    if (grab) writePpm(shown, grab);
    XDestroyImage(shown);
    return right;
}

void closeWindow(Display* d, Window w) {
    Answer answer("closing the window");
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = w;
    close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &close);
    XSync(d, False);
}

// The window takes the keyboard focus when it is mapped: up to 5 s.
void waitForFocus(Display* d, Window w) {
    for (int tries = 0; tries < 100; ++tries) {
        Window focus = 0;
        int revert = 0;
        {
            Answer answer("asking for the keyboard focus");
            XGetInputFocus(d, &focus, &revert);
        }
        if (focus == w) return;
        pause(50);
    }
}

// A click on a row, a Shift-click on a row below it, Down, a wheel step
// down over the explorer, and two letters typed with a pause between them.
void clickAndType(Pointer& p) {
    p.moveTo(kRowX, rowY(1));
    p.button(Button1);
    p.moveTo(kRowX, rowY(4));
    p.key(XK_Shift_L, true);
    p.button(Button1);
    p.key(XK_Shift_L, false);
    p.key(XK_Down, true);
    p.key(XK_Down, false);
    p.button(Button5);
    // Typing to select: "r", and after a pause longer than a prefix lasts,
    // "l", which starts a new one.
    p.key(XK_r, true);
    p.key(XK_r, false);
    pause(1500);
    p.key(XK_l, true);
    p.key(XK_l, false);
    pause(300);
}

// Waits for the window, works it and closes it; 0 when everything it
// checked held.
int poke(Display* d, const char* grab) {
    int event = 0, error = 0, major = 0, minor = 0;
    bool xtest = false;
    {
        Answer answer("asking for the XTEST extension");
        xtest = XTestQueryExtension(d, &event, &error, &major, &minor);
    }
    if (!xtest) {
        std::fprintf(stderr, "poke: the display has no XTEST extension\n");
        return 1;
    }
    Window w = 0;
    const bool appeared = waitFor([&] {
        Answer answer("searching the window tree");
        w = findUnder(d, DefaultRootWindow(d), kTitle);
        return w != 0;
    });
    if (!appeared) {
        std::fprintf(stderr, "poke: no \"%s\" window appeared in %d s\n", kTitle, kWaitSeconds);
        return 1;
    }
    waitForFocus(d, w);
    Pointer p{d, 0, 0};
    {
        Answer answer("asking for the window's place");
        Window child = 0;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &p.left, &p.top, &child);
    }
    clickAndType(p);

    int status = 0;
    // The window at the size it opened with, then larger.
    const Look looks[] = {{1000, 640, 520}, {1100, 700, 570}};
    for (const Look& look : looks) {
        const bool first = look.width == looks[0].width;
        if (!first) {
            {
                Answer answer("making the window larger");
                XResizeWindow(d, w, static_cast<unsigned>(look.width),
                              static_cast<unsigned>(look.height));
                XSync(d, False);
            }
            pause(700);
        }
        if (!checkLook(d, w, look, first ? nullptr : grab)) status = 1;
    }
    closeWindow(d, w);
    return status;
}

int waitForManager(Display* d) {
    if (waitFor([&] { return managed(d); })) return 0;
    std::fprintf(stderr, "poke: no window manager took the display in %d s\n", kWaitSeconds);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const bool waitManager = argc == 2 && std::strcmp(argv[1], "--wait-manager") == 0;
    const char* grab = argc == 3 && std::strcmp(argv[1], "--grab") == 0 ? argv[2] : nullptr;
    std::signal(SIGALRM, onAlarm);
    XSetErrorHandler(onXError);
    XSetIOErrorHandler(onXIOError);
    Display* d = nullptr;
    {
        Answer answer("connecting to the display");
        d = XOpenDisplay(nullptr);
    }
    if (!d) {
        std::fprintf(stderr, "poke: no display\n");
        return 1;
    }
    const int status = waitManager ? waitForManager(d) : poke(d, grab);
    {
        Answer answer("closing the connection");
        XCloseDisplay(d);
    }
    return status;
}
