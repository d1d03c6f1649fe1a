// The objects behind our handles: GDI objects and device contexts.
#pragma once

#include <windows.h>

#include "handles.h"
#include "region.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vellwin32 {

// Pixels are 0x00RRGGBB; COLORREF is 0x00BBGGRR.
inline std::uint32_t toPixel(COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline COLORREF toColor(std::uint32_t p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

struct PenObj : Object {
    static constexpr Kind kKind = Kind::Pen;
    PenObj() : Object(kKind) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
    bool dcColor = false; // DC_PEN: the device context's pen colour
};

struct BrushObj : Object {
    static constexpr Kind kKind = Kind::Brush;
    BrushObj() : Object(kKind) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
    bool dcColor = false; // DC_BRUSH
    int sysColor = -1;    // GetSysColorBrush: follows that system colour
};

struct FontFace;

struct FontObj : Object {
    static constexpr Kind kKind = Kind::Font;
    FontObj() : Object(kKind) {}
    ~FontObj() override;
    LOGFONTA lf{};
    FontFace* face = nullptr; // realised on first use (text.cpp)
};

struct BitmapObj : Object {
    static constexpr Kind kKind = Kind::Bitmap;
    BitmapObj() : Object(kKind) {}
    ~BitmapObj() override;
    std::uint32_t* bits = nullptr; // malloc'd, width * height pixels
    int width = 0;
    int height = 0;
    bool bottomUp = false; // the first row in memory is the bottom one
    bool dib = false;
    int selections = 0; // device contexts that have it selected

    std::uint32_t* row(int y) const {
        return bits + static_cast<std::ptrdiff_t>(bottomUp ? height - 1 - y : y) * width;
    }
};

struct RegionObj : Object {
    static constexpr Kind kKind = Kind::Region;
    RegionObj() : Object(kKind) {}
    Region region;
};

enum class DcType : std::uint8_t { Memory, Window, Screen };

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
    std::shared_ptr<PenObj> pen;
    std::shared_ptr<BrushObj> brush;
    std::shared_ptr<FontObj> font;
    std::shared_ptr<BitmapObj> bitmap; // memory device contexts only
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    UINT textAlign = TA_TOP | TA_LEFT;
    int stretchMode = BLACKONWHITE;
    COLORREF dcBrushColor = 0xFFFFFF;
    COLORREF dcPenColor = 0;
    POINT viewport{0, 0};
    POINT position{0, 0};
    std::optional<Region> clip; // device coordinates; none = no clip
};

struct DcObj : Object {
    static constexpr Kind kKind = Kind::Dc;
    DcObj() : Object(kKind) {}
    ~DcObj() override;
    DcType type = DcType::Memory;
    std::uintptr_t window = 0; // Window: the window it draws on
    DcState state;
    std::vector<DcState> saved;

    void selectBitmap(std::shared_ptr<BitmapObj> b);
};

// A surface to draw on: rows of 32-bit pixels.
struct Surface {
    std::uint32_t* row0 = nullptr; // top row
    std::ptrdiff_t pitch = 0;      // pixels from one row to the next one down
    int width = 0;
    int height = 0;
    std::uint32_t* at(int x, int y) const { return row0 + y * pitch + x; }
};

// Where a device context draws: the surface, the offset from device to surface
// coordinates, and the part of the surface it may touch.
struct Target {
    Surface surface;
    POINT origin{0, 0};
    RECT bounds{0, 0, 0, 0};
    // The device context's own size (for GetClipBox without a clip).
    int width = 0;
    int height = 0;
};

bool resolveTarget(const DcObj& dc, Target& out);
// The device bounds of a device context with no clip selected.
RECT deviceRect(const DcObj& dc);

std::shared_ptr<PenObj> stockPen(int index);
std::shared_ptr<BrushObj> stockBrush(int index);
std::shared_ptr<FontObj> stockFont(int index);
std::shared_ptr<BitmapObj> defaultBitmap();
void makeStockObjects();

// A device context for a window or the screen (GetDC).
HDC newDisplayDc(DcType type, std::uintptr_t window);

std::uint32_t sysPixel(int index);

} // namespace vellwin32
