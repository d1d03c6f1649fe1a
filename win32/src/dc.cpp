// GDI32: device contexts, stock objects, pens and brushes, selection,
// deletion, saved states, the viewport origin and device capabilities.
#include "paint.h"
#include "vell/switches.h"
#include "window.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace vellwin32 {
namespace {

constexpr std::uintptr_t kStockBase = 0x8000;
constexpr int kStockCount = 20;

std::uintptr_t stockHandle(int index) {
    return kStockBase + static_cast<std::uintptr_t>(index) * 4;
}

struct ScreenSurface {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    void fit(int w, int h) {
        if (w < 1) w = 1;
        if (h < 1) h = 1;
        if (pixels && w == width && h == height) return;
        auto* p = static_cast<std::uint32_t*>(
            std::calloc(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 4));
        if (!p) return; // keep the old screen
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

std::shared_ptr<PenObj> makePen(int style, int width, COLORREF color) {
    auto p = std::make_shared<PenObj>();
    p->style = style;
    p->width = width < 1 ? 1 : width > 1024 ? 1024 : width;
    p->color = color & 0xFFFFFF;
    return p;
}

std::shared_ptr<BrushObj> makeBrush(UINT style, COLORREF color) {
    auto b = std::make_shared<BrushObj>();
    b->style = style;
    b->color = color & 0xFFFFFF;
    return b;
}

std::shared_ptr<FontObj> makeFont(LONG height, LONG weight, const char* face) {
    auto f = std::make_shared<FontObj>();
    f->lf.lfHeight = height;
    f->lf.lfWeight = weight;
    f->lf.lfCharSet = ANSI_CHARSET;
    std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
    return f;
}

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

BitmapObj::~BitmapObj() {
    std::free(bits);
}

DcObj::~DcObj() {
    adjustSelections(state, -1);
}

void DcObj::selectBitmap(std::shared_ptr<BitmapObj> b) {
    adjustSelections(state, -1);
    state.bitmap = std::move(b);
    adjustSelections(state, 1);
}

void makeStockObjects() {
    static bool made = false;
    if (made) return;
    made = true;
    const COLORREF grays[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
    for (int i = 0; i < 5; ++i) addStock(stockHandle(i), makeBrush(BS_SOLID, grays[i]));
    addStock(stockHandle(NULL_BRUSH), makeBrush(BS_NULL, 0));
    addStock(stockHandle(WHITE_PEN), makePen(PS_SOLID, 1, 0xFFFFFF));
    addStock(stockHandle(BLACK_PEN), makePen(PS_SOLID, 1, 0));
    addStock(stockHandle(NULL_PEN), makePen(PS_NULL, 1, 0));
    addStock(stockHandle(OEM_FIXED_FONT), makeFont(12, FW_NORMAL, "Terminal"));
    addStock(stockHandle(ANSI_FIXED_FONT), makeFont(12, FW_NORMAL, "Courier"));
    addStock(stockHandle(ANSI_VAR_FONT), makeFont(12, FW_NORMAL, "MS Sans Serif"));
    addStock(stockHandle(SYSTEM_FONT), makeFont(16, FW_BOLD, "System"));
    addStock(stockHandle(DEVICE_DEFAULT_FONT), makeFont(16, FW_NORMAL, "System"));
    addStock(stockHandle(SYSTEM_FIXED_FONT), makeFont(15, FW_NORMAL, "Fixedsys"));
    addStock(stockHandle(DEFAULT_GUI_FONT), makeFont(-11, FW_NORMAL, "MS Shell Dlg"));
    auto dcBrush = makeBrush(BS_SOLID, 0xFFFFFF);
    dcBrush->dcColor = true;
    addStock(stockHandle(DC_BRUSH), dcBrush);
    auto dcPen = makePen(PS_SOLID, 1, 0);
    dcPen->dcColor = true;
    addStock(stockHandle(DC_PEN), dcPen);
    auto one = std::make_shared<BitmapObj>();
    one->bits = static_cast<std::uint32_t*>(std::calloc(1, 4));
    one->width = one->height = one->bits ? 1 : 0;
    addStock(kStockBase + kStockCount * 4, one);
}

std::shared_ptr<PenObj> stockPen(int index) {
    makeStockObjects();
    return find<PenObj>(reinterpret_cast<void*>(stockHandle(index)));
}

std::shared_ptr<BrushObj> stockBrush(int index) {
    makeStockObjects();
    return find<BrushObj>(reinterpret_cast<void*>(stockHandle(index)));
}

std::shared_ptr<FontObj> stockFont(int index) {
    makeStockObjects();
    return find<FontObj>(reinterpret_cast<void*>(stockHandle(index)));
}

std::shared_ptr<BitmapObj> defaultBitmap() {
    makeStockObjects();
    return find<BitmapObj>(reinterpret_cast<void*>(kStockBase + kStockCount * 4));
}

HDC newDisplayDc(DcType type, std::uintptr_t window) {
    auto dc = std::make_shared<DcObj>();
    dc->type = type;
    dc->window = window;
    dc->state = defaultState();
    if (type == DcType::Screen)
        screenSurface().fit(switches().screenWidth, switches().screenHeight);
    return toHandle<HDC>(addObject(dc));
}

bool resolveTarget(const DcObj& dc, Target& out) {
    switch (dc.type) {
    case DcType::Memory: {
        const BitmapObj* b = dc.state.bitmap.get();
        if (!b || !b->bits) return false;
        out.surface.row0 = b->row(0);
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
    if (!resolveTarget(dc, t)) return RECT{0, 0, 0, 0};
    return RECT{0, 0, t.width, t.height};
}

} // namespace vellwin32

using namespace vellwin32;

HDC WINAPI CreateCompatibleDC(HDC dc) {
    if (dc && !find<DcObj>(dc)) return nullptr;
    auto m = std::make_shared<DcObj>();
    m->type = DcType::Memory;
    m->state = defaultState();
    m->selectBitmap(defaultBitmap());
    return toHandle<HDC>(addObject(m));
}

BOOL WINAPI DeleteDC(HDC dc) {
    std::shared_ptr<DcObj> d = dcOf(dc);
    if (!d || d->type != DcType::Memory) return FALSE;
    return removeObject(dc) ? TRUE : FALSE;
}

HGDIOBJ WINAPI GetStockObject(int index) {
    makeStockObjects();
    if (index < 0 || index >= kStockCount || index == 9 || index == 15) return nullptr;
    return reinterpret_cast<HGDIOBJ>(stockHandle(index));
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    std::shared_ptr<DcObj> d = dcOf(dc);
    std::shared_ptr<Object> o = findObject(object);
    if (!d || !o) return nullptr;
    DcState& s = d->state;
    auto previous = [](const auto& held) {
        return reinterpret_cast<HGDIOBJ>(held ? held->handle : 0);
    };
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
        if (b == s.bitmap) return object;
        // A bitmap can be selected into one device context at a time.
        if (b->selections > 0 && !b->stock) return nullptr;
        HGDIOBJ old = previous(s.bitmap);
        d->selectBitmap(b);
        return old;
    }
    case Kind::Region:
        return reinterpret_cast<HGDIOBJ>(
            static_cast<std::intptr_t>(SelectClipRgn(dc, reinterpret_cast<HRGN>(object))));
    default:
        return nullptr;
    }
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    std::shared_ptr<Object> o = findObject(object);
    if (!o) return FALSE;
    if (o->stock) return TRUE;
    switch (o->kind) {
    case Kind::Pen:
    case Kind::Brush:
    case Kind::Font:
    case Kind::Bitmap:
    case Kind::Region:
        // An object still selected somewhere lives on until it is deselected.
        return removeObject(object) ? TRUE : FALSE;
    default:
        return FALSE;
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

DWORD WINAPI GetObjectType(HGDIOBJ object) {
    std::shared_ptr<Object> o = findObject(object);
    if (!o) return 0;
    switch (o->kind) {
    case Kind::Pen:
        return OBJ_PEN;
    case Kind::Brush:
        return OBJ_BRUSH;
    case Kind::Font:
        return OBJ_FONT;
    case Kind::Bitmap:
        return OBJ_BITMAP;
    case Kind::Region:
        return OBJ_REGION;
    case Kind::Dc:
        return static_cast<DcObj&>(*o).type == DcType::Memory ? OBJ_MEMDC : OBJ_DC;
    default:
        return 0;
    }
}

int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    std::shared_ptr<Object> o = findObject(object);
    if (!o || size < 0) return 0;
    auto give = [&](const void* data, int n) {
        if (!buffer) return n;
        if (size < n) return 0;
        std::memcpy(buffer, data, static_cast<std::size_t>(n));
        return n;
    };
    switch (o->kind) {
    case Kind::Pen: {
        const auto& p = static_cast<PenObj&>(*o);
        LOGPEN lp{static_cast<UINT>(p.style), POINT{p.width, 0}, p.color};
        return give(&lp, sizeof lp);
    }
    case Kind::Brush: {
        const auto& b = static_cast<BrushObj&>(*o);
        LOGBRUSH lb{b.style, b.color, 0};
        return give(&lb, sizeof lb);
    }
    case Kind::Font:
        return give(&static_cast<FontObj&>(*o).lf, sizeof(LOGFONTA));
    case Kind::Bitmap: {
        const auto& b = static_cast<BitmapObj&>(*o);
        DIBSECTION ds{};
        ds.dsBm.bmWidth = b.width;
        ds.dsBm.bmHeight = b.height;
        ds.dsBm.bmWidthBytes = b.width * 4;
        ds.dsBm.bmPlanes = 1;
        ds.dsBm.bmBitsPixel = 32;
        ds.dsBm.bmBits = b.dib ? b.bits : nullptr;
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = b.width;
        ds.dsBmih.biHeight = b.bottomUp ? b.height : -b.height;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = 32;
        ds.dsBmih.biCompression = BI_RGB;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(b.width) * static_cast<DWORD>(b.height) * 4;
        if (b.dib && buffer && size >= static_cast<int>(sizeof ds)) return give(&ds, sizeof ds);
        return give(&ds.dsBm, sizeof(BITMAP));
    }
    default:
        return 0;
    }
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    int s = style & PS_STYLE_MASK;
    if (s > PS_INSIDEFRAME) return nullptr;
    return toHandle<HPEN>(addObject(makePen(s, width, color)));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    return toHandle<HBRUSH>(addObject(makeBrush(BS_SOLID, color)));
}

COLORREF WINAPI SetDCBrushColor(HDC dc, COLORREF color) {
    return exchangeState(dc, &DcState::dcBrushColor, color & 0xFFFFFF, CLR_INVALID);
}

COLORREF WINAPI SetDCPenColor(HDC dc, COLORREF color) {
    return exchangeState(dc, &DcState::dcPenColor, color & 0xFFFFFF, CLR_INVALID);
}

int WINAPI SaveDC(HDC dc) {
    std::shared_ptr<DcObj> d = dcOf(dc);
    if (!d) return 0;
    d->saved.push_back(d->state);
    return static_cast<int>(d->saved.size());
}

BOOL WINAPI RestoreDC(HDC dc, int saved) {
    std::shared_ptr<DcObj> d = dcOf(dc);
    if (!d) return FALSE;
    const int count = static_cast<int>(d->saved.size());
    const int level = saved < 0 ? count + saved + 1 : saved;
    if (level < 1 || level > count) return FALSE;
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
