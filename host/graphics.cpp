// Graphics: host drawing through GDI into a picture or a window's own device
// context, the text state of each graphics, and its device context.
//
// Every drawing call sets the graphics' origin and clip on the device context
// and restores the context afterwards, so what a plug-in did to the context
// through REALGraphicsDC (clip changes) does not leak into host drawing. Lines
// include both end points; rectangles cover x to x + width - 1; text is drawn
// with its baseline at y. A text size of 0 or less is the default size.
#include "desktop.h"

#include <algorithm>
#include <cmath>

namespace vell::hostrt {

namespace {

constexpr std::int32_t kDefaultTextSize = 12;
constexpr std::int32_t kLargestTextSize = 512;
// Logical coordinates beyond this reach are cut off before GDI sees them:
// nothing out there can land on a surface.
constexpr std::int64_t kReach = std::int64_t{1} << 20;

#if defined(_WIN32)
constexpr const char* kDefaultFace = "Tahoma";
#else
constexpr const char* kDefaultFace = "DejaVu Sans";
#endif

// One drawing operation: the graphics' device context with its origin and
// clip, as it was before once the operation ends.
class Drawing {
  public:
    explicit Drawing(const GraphicsNative& g) : dc_(g.surface->dc()), saved_(SaveDC(dc_)) {
        SetViewportOrgEx(dc_, g.origin.x, g.origin.y, nullptr);
        SelectClipRgn(dc_, g.clip);
    }
    ~Drawing() { RestoreDC(dc_, saved_); }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    HDC dc() const { return dc_; }

  private:
    HDC dc_;
    int saved_;
};

// An object selected into a context for one operation and deleted afterwards.
class Selected {
  public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object) {
        previous_ = SelectObject(dc_, object_);
    }
    ~Selected() {
        SelectObject(dc_, previous_);
        DeleteObject(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

  private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ previous_;
};

GraphicsNative* graphicsFor(Host& host, HostGraphics g, const char* entry) {
    return host.desktop().require<GraphicsNative>(g, entry, "graphics");
}

// The text of a host string; a nil string is empty, a dead one a violation.
bool textOf(Host& host, HostString s, const char* entry, std::string_view& out) {
    if (s && !host.alive(s)) {
        host.violation(std::string(entry) + ": a string that is not alive");
        return false;
    }
    out = std::string_view(stringText(s), static_cast<std::size_t>(stringLength(s)));
    return true;
}

bool withinReach(std::int64_t x, std::int64_t y) {
    return x >= -kReach && x <= kReach && y >= -kReach && y <= kReach;
}

// The rectangle x, y, width, height cut to the reach; false when it is empty.
bool rectangle(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, RECT& r) {
    if (w <= 0 || h <= 0) return false;
    auto cut = [](std::int64_t v) { return static_cast<LONG>(std::clamp(v, -kReach, kReach)); };
    r = RECT{cut(x), cut(y), cut(std::int64_t{x} + w), cut(std::int64_t{y} + h)};
    return r.left < r.right && r.top < r.bottom;
}

// Cuts the segment to the square of the reach (Liang and Barsky); false
// when nothing of it is left.
bool cutSegment(std::int64_t& x1, std::int64_t& y1, std::int64_t& x2, std::int64_t& y2) {
    if (withinReach(x1, y1) && withinReach(x2, y2)) return true;
    double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
    double t0 = 0, t1 = 1;
    auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    double lim = static_cast<double>(kReach);
    double fx = static_cast<double>(x1), fy = static_cast<double>(y1);
    if (!edge(-dx, fx + lim) || !edge(dx, lim - fx) || !edge(-dy, fy + lim) || !edge(dy, lim - fy))
        return false;
    x2 = std::llround(fx + t1 * dx);
    y2 = std::llround(fy + t1 * dy);
    x1 = std::llround(fx + t0 * dx);
    y1 = std::llround(fy + t0 * dy);
    return true;
}

// Cuts the span [a0, a1) to [lo, hi) and the span [b0, b1) it maps onto in
// proportion; false when nothing is left of either.
bool cutSpan(std::int64_t& a0, std::int64_t& a1, std::int64_t& b0, std::int64_t& b1,
             std::int64_t lo, std::int64_t hi) {
    std::int64_t na0 = std::max(a0, lo), na1 = std::min(a1, hi);
    if (na0 >= na1) return false;
    double scale = static_cast<double>(b1 - b0) / static_cast<double>(a1 - a0);
    std::int64_t nb0 = b0 + static_cast<std::int64_t>(std::floor((na0 - a0) * scale));
    std::int64_t nb1 = b0 + static_cast<std::int64_t>(std::floor((na1 - a0) * scale));
    a0 = na0;
    a1 = na1;
    b0 = nb0;
    b1 = nb1;
    return nb0 < nb1;
}

HFONT fontOf(GraphicsNative& g) {
    if (!g.font) {
        const char* face =
            g.fontName.empty() || g.fontName == "System" ? kDefaultFace : g.fontName.c_str();
        int size = g.fontSize > 0 ? std::min(g.fontSize, kLargestTextSize) : kDefaultTextSize;
        g.font = CreateFontA(-size, 0, 0, 0, g.bold ? FW_BOLD : FW_NORMAL, g.italic, g.underline,
                             FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
    }
    return g.font;
}

void textStateChanged(GraphicsNative& g) {
    if (g.font) DeleteObject(g.font);
    g.font = nullptr;
}

// The width of a text in the graphics' font, measured without drawing.
std::int32_t widthOf(GraphicsNative& g, std::string_view text) {
    if (text.empty()) return 0;
    HDC dc = g.surface->dc();
    int saved = SaveDC(dc);
    SelectObject(dc, fontOf(g));
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    RestoreDC(dc, saved);
    return size.cx;
}

// ---- entries ----------------------------------------------------------------

void RuntimeGraphicsDrawLine(HostGraphics g, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                             std::int32_t y2) {
    Host& host = hostFor("RuntimeGraphicsDrawLine");
    GraphicsNative* gr = graphicsFor(host, g, "RuntimeGraphicsDrawLine");
    if (!gr) return;
    std::int64_t ax = x1, ay = y1, bx = x2, by = y2;
    if (!cutSegment(ax, ay, bx, by)) return;
    Drawing d(*gr);
    COLORREF c = toColorRef(gr->color);
    Selected pen(d.dc(), CreatePen(PS_SOLID, 1, c));
    MoveToEx(d.dc(), static_cast<int>(ax), static_cast<int>(ay), nullptr);
    LineTo(d.dc(), static_cast<int>(bx), static_cast<int>(by));
    SetPixel(d.dc(), static_cast<int>(bx), static_cast<int>(by), c); // GDI leaves the last point
}

// Fills a rectangle in the fore colour, or frames it one pixel wide.
void brushRectangle(HostGraphics g, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                    const char* entry, bool frame) {
    Host& host = hostFor(entry);
    GraphicsNative* gr = graphicsFor(host, g, entry);
    RECT r;
    if (!gr || !rectangle(x, y, w, h, r)) return;
    Drawing d(*gr);
    HBRUSH brush = CreateSolidBrush(toColorRef(gr->color));
    if (frame)
        FrameRect(d.dc(), &r, brush);
    else
        FillRect(d.dc(), &r, brush);
    DeleteObject(brush);
}

void RuntimeGraphicsFillRect(HostGraphics g, std::int32_t x, std::int32_t y, std::int32_t w,
                             std::int32_t h) {
    brushRectangle(g, x, y, w, h, "RuntimeGraphicsFillRect", false);
}

void RuntimeGraphicsDrawRect(HostGraphics g, std::int32_t x, std::int32_t y, std::int32_t w,
                             std::int32_t h) {
    brushRectangle(g, x, y, w, h, "RuntimeGraphicsDrawRect", true);
}

void RuntimeGraphicsDrawString(HostGraphics g, HostString text, std::int32_t x, std::int32_t y,
                               std::int32_t) {
    Host& host = hostFor("RuntimeGraphicsDrawString");
    GraphicsNative* gr = graphicsFor(host, g, "RuntimeGraphicsDrawString");
    std::string_view t;
    if (!gr || !textOf(host, text, "RuntimeGraphicsDrawString", t)) return;
    if (t.empty() || !withinReach(x, y)) return;
    Drawing d(*gr);
    SelectObject(d.dc(), fontOf(*gr));
    SetTextColor(d.dc(), toColorRef(gr->color));
    SetBkMode(d.dc(), TRANSPARENT);
    SetTextAlign(d.dc(), TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    TextOutA(d.dc(), x, y, t.data(), static_cast<int>(t.size()));
}

std::int32_t RuntimeGraphicsStringWidth(HostGraphics g, HostString text) {
    Host& host = hostFor("RuntimeGraphicsStringWidth");
    GraphicsNative* gr = graphicsFor(host, g, "RuntimeGraphicsStringWidth");
    std::string_view t;
    if (!gr || !textOf(host, text, "RuntimeGraphicsStringWidth", t)) return 0;
    return widthOf(*gr, t);
}

std::int32_t RuntimeGraphicsTextAscent(HostGraphics g) {
    Host& host = hostFor("RuntimeGraphicsTextAscent");
    GraphicsNative* gr = graphicsFor(host, g, "RuntimeGraphicsTextAscent");
    if (!gr) return 0;
    HDC dc = gr->surface->dc();
    int saved = SaveDC(dc);
    SelectObject(dc, fontOf(*gr));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    RestoreDC(dc, saved);
    return metrics.tmAscent;
}

void RuntimeGraphicsDrawPicture(HostGraphics g, HostPicture p, std::int32_t x, std::int32_t y,
                                std::int32_t w, std::int32_t h, std::int32_t sx, std::int32_t sy,
                                std::int32_t sw, std::int32_t sh) {
    Host& host = hostFor("RuntimeGraphicsDrawPicture");
    GraphicsNative* gr = graphicsFor(host, g, "RuntimeGraphicsDrawPicture");
    PictureNative* picture =
        host.desktop().require<PictureNative>(p, "RuntimeGraphicsDrawPicture", "picture");
    if (!gr || !picture || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    const Surface& source = picture->surface;
    // Keep the part of the source inside the picture, then the part of the
    // destination within reach, each with what it maps onto.
    std::int64_t dx0 = x, dx1 = std::int64_t{x} + w, dy0 = y, dy1 = std::int64_t{y} + h;
    std::int64_t sx0 = sx, sx1 = std::int64_t{sx} + sw, sy0 = sy, sy1 = std::int64_t{sy} + sh;
    if (!cutSpan(sx0, sx1, dx0, dx1, 0, source.width()) ||
        !cutSpan(sy0, sy1, dy0, dy1, 0, source.height()) ||
        !cutSpan(dx0, dx1, sx0, sx1, -kReach, kReach) ||
        !cutSpan(dy0, dy1, sy0, sy1, -kReach, kReach))
        return;
    Drawing d(*gr);
    HDC from = source.dc();
    int saved = from == d.dc() ? 0 : SaveDC(from);
    if (saved) SetViewportOrgEx(from, 0, 0, nullptr);
    int dw = static_cast<int>(dx1 - dx0), dh = static_cast<int>(dy1 - dy0);
    int cw = static_cast<int>(sx1 - sx0), ch = static_cast<int>(sy1 - sy0);
    if (dw == cw && dh == ch)
        BitBlt(d.dc(), static_cast<int>(dx0), static_cast<int>(dy0), dw, dh, from,
               static_cast<int>(sx0), static_cast<int>(sy0), SRCCOPY);
    else
        StretchBlt(d.dc(), static_cast<int>(dx0), static_cast<int>(dy0), dw, dh, from,
                   static_cast<int>(sx0), static_cast<int>(sy0), cw, ch, SRCCOPY);
    if (saved) RestoreDC(from, saved);
}

void graphicsForeColorSetter(HostGraphics g, std::int32_t, std::uint32_t color) {
    Host& host = hostFor("graphicsForeColorSetter");
    if (GraphicsNative* gr = graphicsFor(host, g, "graphicsForeColorSetter"))
        gr->color = color & 0xFFFFFFu;
}

// Sets one of the text style flags; the font is made again when next needed.
void setStyle(HostGraphics g, bool GraphicsNative::*flag, HostBool on, const char* entry) {
    Host& host = hostFor(entry);
    GraphicsNative* gr = graphicsFor(host, g, entry);
    if (!gr || gr->*flag == (on != 0)) return;
    gr->*flag = on != 0;
    textStateChanged(*gr);
}

void graphicsBoldSetter(HostGraphics g, std::int32_t, HostBool on) {
    setStyle(g, &GraphicsNative::bold, on, "graphicsBoldSetter");
}

void graphicsItalicSetter(HostGraphics g, std::int32_t, HostBool on) {
    setStyle(g, &GraphicsNative::italic, on, "graphicsItalicSetter");
}

void graphicsUnderlineSetter(HostGraphics g, std::int32_t, HostBool on) {
    setStyle(g, &GraphicsNative::underline, on, "graphicsUnderlineSetter");
}

void graphicsTextFontSetter(HostGraphics g, std::int32_t, HostString font) {
    Host& host = hostFor("graphicsTextFontSetter");
    GraphicsNative* gr = graphicsFor(host, g, "graphicsTextFontSetter");
    std::string_view name;
    if (!gr || !textOf(host, font, "graphicsTextFontSetter", name)) return;
    gr->fontName = std::string(name);
    textStateChanged(*gr);
}

void graphicsTextSizeSetter(HostGraphics g, std::int32_t, std::int32_t size) {
    Host& host = hostFor("graphicsTextSizeSetter");
    GraphicsNative* gr = graphicsFor(host, g, "graphicsTextSizeSetter");
    if (!gr) return;
    gr->fontSize = size;
    textStateChanged(*gr);
}

void graphicsPixelSetter(HostGraphics g, std::int32_t x, std::int32_t y, std::uint32_t color) {
    Host& host = hostFor("graphicsPixelSetter");
    GraphicsNative* gr = graphicsFor(host, g, "graphicsPixelSetter");
    if (!gr || !withinReach(x, y)) return;
    Drawing d(*gr);
    SetPixel(d.dc(), x, y, toColorRef(color));
}

// The device context of a graphics, ready for the plug-in's own drawing:
// window coordinates for a control's graphics, clipped to the control;
// picture coordinates for a picture's.
NativeHandle dcOf(Host& host, HostGraphics g, const char* entry) {
    GraphicsNative* gr = graphicsFor(host, g, entry);
    if (!gr) return nullptr;
    HDC dc = gr->surface->dc();
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SelectClipRgn(dc, gr->clip);
    return dc;
}

NativeHandle REALGraphicsDC(HostGraphics g) {
    return dcOf(hostFor("REALGraphicsDC"), g, "REALGraphicsDC");
}

} // namespace

GraphicsNative::~GraphicsNative() {
    if (clip) DeleteObject(clip);
    if (font) DeleteObject(font);
}

NativeHandle Host::graphicsDC(HostGraphics g) {
    return dcOf(*this, g, "graphicsDC");
}

void addGraphicsEntries(EntryTable& table) {
    table.emplace("RuntimeGraphicsDrawLine", entryAddress(RuntimeGraphicsDrawLine));
    table.emplace("RuntimeGraphicsFillRect", entryAddress(RuntimeGraphicsFillRect));
    table.emplace("RuntimeGraphicsDrawRect", entryAddress(RuntimeGraphicsDrawRect));
    table.emplace("RuntimeGraphicsDrawString", entryAddress(RuntimeGraphicsDrawString));
    table.emplace("RuntimeGraphicsStringWidth", entryAddress(RuntimeGraphicsStringWidth));
    table.emplace("RuntimeGraphicsTextAscent", entryAddress(RuntimeGraphicsTextAscent));
    table.emplace("RuntimeGraphicsDrawPicture", entryAddress(RuntimeGraphicsDrawPicture));
    table.emplace("graphicsForeColorSetter", entryAddress(graphicsForeColorSetter));
    table.emplace("graphicsBoldSetter", entryAddress(graphicsBoldSetter));
    table.emplace("graphicsItalicSetter", entryAddress(graphicsItalicSetter));
    table.emplace("graphicsUnderlineSetter", entryAddress(graphicsUnderlineSetter));
    table.emplace("graphicsTextFontSetter", entryAddress(graphicsTextFontSetter));
    table.emplace("graphicsTextSizeSetter", entryAddress(graphicsTextSizeSetter));
    table.emplace("graphicsPixelSetter", entryAddress(graphicsPixelSetter));
    table.emplace("REALGraphicsDC", entryAddress(REALGraphicsDC));
}

} // namespace vell::hostrt
