// GDI32: device contexts (memory, window and screen ones) and their state:
// where each draws, the objects selected, saved states, the viewport origin
// and device capabilities. The objects themselves are in gdiobject.cpp.
#include "paint.h"
#include "vell/switches.h"
#include "window.h"

#include <cstdlib>
#include <type_traits>

namespace vellwin32 {
namespace {

// Each device context carries its drawing state by value, and where it draws is worked out afresh
// from its type whenever a target is asked for: the selected bitmap, the one screen surface shared
// by all screen contexts, or whatever the window code gives. The screen surface is sized when a
// screen context is made, so it must be fitted before it can be resolved. Bitmap selections are
// counted on the bitmap itself, which is why changes of bitmap go through selectBitmap, also when
// a saved state comes back.
struct ScreenSurface {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    void fit(int w, int h) {
        if (w < 1) w = 1;
        if (h < 1) h = 1;
        // An unchanged size keeps the pixels, so making another screen context does not wipe what
        // was drawn.
        if (pixels && w == width && h == height) return;
        // Zeroed memory: a change of size starts from a blank screen, and the old picture is not
        // carried over.
        auto* p = static_cast<std::uint32_t*>(
            std::calloc(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 4));
        if (!p) return; // keep the old screen
        // Freed only once the new block exists. A target resolved earlier still points into the
        // old block, so it must be resolved again after a fit.
        std::free(pixels);
        pixels = p;
        width = w;
        height = h;
    }
};

ScreenSurface& screenSurface() {
    static ScreenSurface s;
    return s;
}

// Sets no bitmap: a memory context gets its default one separately, through selectBitmap, so that
// it is counted.
DcState defaultState() {
    DcState s;
    s.pen = stockPen(BLACK_PEN);
    s.brush = stockBrush(WHITE_BRUSH);
    s.font = stockFont(SYSTEM_FONT);
    return s;
}

std::shared_ptr<DcObj> dcOf(HDC h) {
    return find<DcObj>(h);
}

void adjustSelections(DcState& s, int by) {
    if (s.bitmap) s.bitmap->selections += by;
}

} // namespace

DcObj::~DcObj() {
    // Gives back this context's count, so that the bitmap can be selected into another one.
    adjustSelections(state, -1);
}

void DcObj::selectBitmap(std::shared_ptr<BitmapObj> b) {
    // Uncount the old bitmap, swap, count the new one. Selecting the same bitmap again therefore
    // leaves its count unchanged, and a null one is skipped on either side.
    adjustSelections(state, -1);
    state.bitmap = std::move(b);
    adjustSelections(state, 1);
}

HDC newDisplayDc(DcType type, std::uintptr_t window) {
    auto dc = std::make_shared<DcObj>();
    dc->type = type;
    dc->window = window;
    dc->state = defaultState();
    // The switches are read again for each screen context, so a changed screen size takes effect
    // here.
    if (type == DcType::Screen)
        screenSurface().fit(switches().screenWidth, switches().screenHeight);
    return toHandle<HDC>(addObject(dc));
}

bool resolveTarget(const DcObj& dc, Target& out) {
    switch (dc.type) {
    case DcType::Memory: {
        const BitmapObj* b = dc.state.bitmap.get();
        // False means there is nothing to draw on, and out is left unfilled.
        if (!b || !b->bits) return false;
        out.surface.row0 = b->row(0);
        // The pitch is counted in pixels, not bytes. A bottom-up bitmap 100 wide gets -100, as
        // each following row lies earlier in memory.
        out.surface.pitch = b->bottomUp ? -b->width : b->width;
        out.surface.width = b->width;
        out.surface.height = b->height;
        out.origin = POINT{0, 0};
        out.bounds = RECT{0, 0, b->width, b->height};
        out.width = b->width;
        out.height = b->height;
        return true;
    }
    case DcType::Screen: {
        ScreenSurface& s = screenSurface();
        if (!s.pixels) return false;
        out.surface.row0 = s.pixels;
        out.surface.pitch = s.width;
        out.surface.width = s.width;
        out.surface.height = s.height;
        out.origin = POINT{0, 0};
        out.bounds = RECT{0, 0, s.width, s.height};
        out.width = s.width;
        out.height = s.height;
        return true;
    }
    case DcType::Window:
        return windowTarget(dc.window, out);
    }
    return false;
}

RECT deviceRect(const DcObj& dc) {
    Target t;
    // No surface gives an empty rectangle instead of an error, so clips built on it come out
    // empty.
    if (!resolveTarget(dc, t)) return RECT{0, 0, 0, 0};
    return RECT{0, 0, t.width, t.height};
}

} // namespace vellwin32

using namespace vellwin32;

HDC WINAPI CreateCompatibleDC(HDC dc) {
    // Null is accepted, but any other handle must be a live context. Nothing is copied from it:
    // the new one starts with the default state.
    if (dc && !find<DcObj>(dc)) return nullptr;
    auto m = std::make_shared<DcObj>();
    m->type = DcType::Memory;
    m->state = defaultState();
    m->selectBitmap(defaultBitmap());
    return toHandle<HDC>(addObject(m));
}

BOOL WINAPI DeleteDC(HDC dc) {
    std::shared_ptr<DcObj> d = dcOf(dc);
    // Window and screen contexts are refused here; they go back through ReleaseDC.
    if (!d || d->type != DcType::Memory) return FALSE;
    return removeObject(dc) ? TRUE : FALSE;
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    std::shared_ptr<DcObj> d = dcOf(dc);
    std::shared_ptr<Object> o = findObject(object);
    if (!d || !o) return nullptr;
    DcState& s = d->state;
    auto previous = [](const auto& held) {
        return reinterpret_cast<HGDIOBJ>(held ? held->handle : 0);
    };
    // The cast takes its type from the slot and is unchecked, so swapIn may only be called once
    // the kind has been matched to that slot, as the switch does.
    auto swapIn = [&](auto& held) {
        HGDIOBJ old = previous(held);
        held = std::static_pointer_cast<typename std::decay_t<decltype(held)>::element_type>(o);
        return old;
    };
    switch (o->kind) {
    case Kind::Pen:
        return swapIn(s.pen);
    case Kind::Brush:
        return swapIn(s.brush);
    case Kind::Font:
        return swapIn(s.font);
    case Kind::Bitmap: {
        auto b = std::static_pointer_cast<BitmapObj>(o);
        if (d->type != DcType::Memory) return nullptr;
        // Must come before the count test, which would refuse the bitmap because of its selection
        // in this very context.
        if (b == s.bitmap) return object;
        // A bitmap can be selected into one device context at a time.
        if (b->selections > 0 && !b->stock) return nullptr;
        HGDIOBJ old = previous(s.bitmap);
        d->selectBitmap(b);
        return old;
    }
    case Kind::Region:
        // A region is copied into the clip and not held, so there is no previous object to return:
        // the handle carries the complexity instead, and ERROR, being 0, reads as null.
        return reinterpret_cast<HGDIOBJ>(
            static_cast<std::intptr_t>(SelectClipRgn(dc, reinterpret_cast<HRGN>(object))));
    default:
        return nullptr;
    }
}

HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type) {
    std::shared_ptr<DcObj> d = dcOf(dc);
    if (!d) return nullptr;
    const DcState& s = d->state;
    const Object* o = nullptr;
    switch (type) {
    case OBJ_PEN:
        o = s.pen.get();
        break;
    case OBJ_BRUSH:
        o = s.brush.get();
        break;
    case OBJ_FONT:
        o = s.font.get();
        break;
    case OBJ_BITMAP:
        o = s.bitmap.get();
        break;
    default:
        break;
    }
    return o ? reinterpret_cast<HGDIOBJ>(o->handle) : nullptr;
}

COLORREF WINAPI SetDCBrushColor(HDC dc, COLORREF color) {
    // Drops the top byte, so 0xFF112233 is stored as 0x112233.
    return exchangeState(dc, &DcState::dcBrushColor, color & 0xFFFFFF, CLR_INVALID);
}

COLORREF WINAPI SetDCPenColor(HDC dc, COLORREF color) {
    return exchangeState(dc, &DcState::dcPenColor, color & 0xFFFFFF, CLR_INVALID);
}

int WINAPI SaveDC(HDC dc) {
    std::shared_ptr<DcObj> d = dcOf(dc);
    if (!d) return 0;
    // The copy shares ownership of the selected objects but does not raise the bitmap's count,
    // which covers current selections only.
    d->saved.push_back(d->state);
    return static_cast<int>(d->saved.size());
}

BOOL WINAPI RestoreDC(HDC dc, int saved) {
    std::shared_ptr<DcObj> d = dcOf(dc);
    if (!d) return FALSE;
    const int count = static_cast<int>(d->saved.size());
    // A negative number counts back from the newest save: with three saved, -1 is level 3 and -3
    // is level 1. Zero fails the range test below.
    const int level = saved < 0 ? count + saved + 1 : saved;
    if (level < 1 || level > count) return FALSE;
    // Copied out first, because the resize drops this level along with those above it. Restoring
    // level 2 of 3 leaves one saved.
    DcState s = d->saved[static_cast<std::size_t>(level - 1)];
    d->saved.resize(static_cast<std::size_t>(level - 1));
    std::shared_ptr<BitmapObj> bitmap = s.bitmap;
    s.bitmap = d->state.bitmap; // swapped in through selectBitmap, which keeps the counts
    d->state = std::move(s);
    d->selectBitmap(bitmap);
    return TRUE;
}

int WINAPI GetDeviceCaps(HDC dc, int index) {
    if (!dcOf(dc)) return 0;
    const Switches& s = switches();
    switch (index) {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        // An inch is 25.4 mm, so 960 pixels give 254 and 1024 give 270, rounded down.
        return s.screenWidth * 254 / 960; // millimetres at 96 pixels an inch
    case VERTSIZE:
        return s.screenHeight * 254 / 960;
    case HORZRES:
    case DESKTOPHORZRES:
        return s.screenWidth;
    case VERTRES:
    case DESKTOPVERTRES:
        return s.screenHeight;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case COLORRES:
        return 24;
    case VREFRESH:
        return 60;
    default:
        return 0;
    }
}

BOOL WINAPI GdiFlush(void) {
    return TRUE;
}

BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    std::shared_ptr<DcObj> d = dcOf(dc);
    if (!d) return FALSE;
    if (previous) *previous = d->state.viewport;
    // A clip already set stays where it is, since it is kept in device coordinates.
    d->state.viewport = POINT{x, y};
    return TRUE;
}

BOOL WINAPI GetViewportOrgEx(HDC dc, LPPOINT origin) {
    std::shared_ptr<DcObj> d = dcOf(dc);
    if (!d || !origin) return FALSE;
    *origin = d->state.viewport;
    return TRUE;
}

BOOL WINAPI OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    std::shared_ptr<DcObj> d = dcOf(dc);
    if (!d) return FALSE;
    if (previous) *previous = d->state.viewport;
    d->state.viewport.x += dx;
    d->state.viewport.y += dy;
    return TRUE;
}
