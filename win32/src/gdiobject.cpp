// GDI32: the objects a device context selects (pens, brushes, fonts and
// bitmaps): the stock ones, pens and brushes made, their descriptions read
// back, their types, and their deletion.
#include "objects.h"

#include <cstdlib>
#include <cstring>

namespace vellwin32 {
namespace {

// Stock objects are built once under fixed handles, while new pens and brushes get theirs from the
// handle table through addObject. The stock getters build the set before they look anything up, so
// no separate start-up call is needed. Deletion, type and description calls all find the object by
// handle and branch on its kind, which is what makes their static casts valid.
constexpr std::uintptr_t kStockBase = 0x8000;
constexpr int kStockCount = 20;

// Handles step by four: index 5 gives 0x8000 + 20 = 0x8014. Even the highest, 0x8050 for the
// default bitmap, stays below 0x10000, where the table starts handing out its own, so the two
// ranges cannot collide.
std::uintptr_t stockHandle(int index) {
    return kStockBase + static_cast<std::uintptr_t>(index) * 4;
}

std::shared_ptr<PenObj> makePen(int style, int width, COLORREF color) {
    auto p = std::make_shared<PenObj>();
    p->style = style;
    // Widths are held to 1..1024: 0 and negative values become 1, and 5000 becomes 1024.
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
    // The copy leaves the last byte alone, and lf starts zeroed, so a face name that is too long
    // is cut but still terminated.
    std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
    return f;
}

} // namespace

BitmapObj::~BitmapObj() {
    std::free(bits);
}

void makeStockObjects() {
    static bool made = false;
    if (made) return;
    // A second pass would replace the objects in the table while device contexts still hold the
    // old ones.
    made = true;
    const COLORREF grays[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
    // The order of grays matters: positions 0 to 4 are the values of WHITE_BRUSH through
    // BLACK_BRUSH.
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
    // The flag makes painting take the device context's own brush colour in place of the white
    // stored here.
    dcBrush->dcColor = true;
    addStock(stockHandle(DC_BRUSH), dcBrush);
    auto dcPen = makePen(PS_SOLID, 1, 0);
    dcPen->dcColor = true;
    addStock(stockHandle(DC_PEN), dcPen);
    auto one = std::make_shared<BitmapObj>();
    one->bits = static_cast<std::uint32_t*>(std::calloc(1, 4));
    // If the allocation fails the bitmap is 0 by 0, so its size never promises a pixel that is not
    // there.
    one->width = one->height = one->bits ? 1 : 0;
    // This slot lies one past the last index GetStockObject accepts, so that call never returns
    // the bitmap's handle.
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

} // namespace vellwin32

using namespace vellwin32;

HGDIOBJ WINAPI GetStockObject(int index) {
    makeStockObjects();
    // No object is registered for 9 and 15, so their computed handles would find nothing.
    if (index < 0 || index >= kStockCount || index == 9 || index == 15) return nullptr;
    return reinterpret_cast<HGDIOBJ>(stockHandle(index));
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    std::shared_ptr<Object> o = findObject(object);
    if (!o) return FALSE;
    // Deleting a stock object reports success and leaves it in place; removeObject would refuse it
    // and return false.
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
    // A null buffer asks for the size needed. A buffer that is too small gets nothing written and
    // a result of 0, never a partial structure.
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
        // The pixel pointer is handed out for DIB sections only; other bitmaps report null.
        ds.dsBm.bmBits = b.dib ? b.bits : nullptr;
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = b.width;
        // A negative height marks rows stored from the top down, as bitmap headers define it.
        ds.dsBmih.biHeight = b.bottomUp ? b.height : -b.height;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = 32;
        ds.dsBmih.biCompression = BI_RGB;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(b.width) * static_cast<DWORD>(b.height) * 4;
        // The full DIBSECTION needs a DIB and a buffer with room for it. Otherwise the answer is
        // the plain BITMAP, and that is also the size reported for a null buffer.
        if (b.dib && buffer && size >= static_cast<int>(sizeof ds)) return give(&ds, sizeof ds);
        return give(&ds.dsBm, sizeof(BITMAP));
    }
    default:
        return 0;
    }
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    // The mask drops the end cap and join bits, so only the line style is compared with the
    // highest one allowed.
    int s = style & PS_STYLE_MASK;
    if (s > PS_INSIDEFRAME) return nullptr;
    return toHandle<HPEN>(addObject(makePen(s, width, color)));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    return toHandle<HBRUSH>(addObject(makeBrush(BS_SOLID, color)));
}
