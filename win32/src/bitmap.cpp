// GDI32: bitmaps and the transfers between device contexts.
#include "paint.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vellwin32 {
namespace {

// The largest bitmap we make: 64 megapixels.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

// Returns null for an empty or too large size or when memory runs out. The sides are widened
// before they are multiplied, so the product cannot overflow; 8192 x 8192 is exactly at the limit
// and passes.
std::shared_ptr<BitmapObj> makeBitmap(int width, int height, bool bottomUp) {
    if (width <= 0 || height <= 0 ||
        static_cast<long long>(width) * static_cast<long long>(height) > kMaxPixels)
        return nullptr;
    // Zeroed memory makes a new bitmap start out black, at 4 bytes a pixel without row padding.
    auto* bits = static_cast<std::uint32_t*>(
        std::calloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 4));
    if (!bits) return nullptr;
    auto b = std::make_shared<BitmapObj>();
    b->bits = bits;
    b->width = width;
    b->height = height;
    b->bottomUp = bottomUp;
    return b;
}

// Codes not listed count as needing a source, which is also how PatBlt comes to refuse unknown
// ones.
bool usesSource(DWORD rop) {
    switch (rop) {
    case PATCOPY:
    case PATINVERT:
    case DSTINVERT:
    case BLACKNESS:
    case WHITENESS:
        return false;
    default:
        return true;
    }
}

// Guards apply(), whose default branch paints white. A new operation belongs in both switches, and
// in usesSource too if it does not read the source.
bool knownRop(DWORD rop) {
    switch (rop) {
    case SRCCOPY:
    case SRCPAINT:
    case SRCAND:
    case SRCINVERT:
    case SRCERASE:
    case NOTSRCCOPY:
    case NOTSRCERASE:
    case MERGEPAINT:
    case PATCOPY:
    case PATINVERT:
    case DSTINVERT:
    case BLACKNESS:
    case WHITENESS:
        return true;
    default:
        return false;
    }
}

// Combines one source, destination and pattern pixel. Complements are masked to 24 bits to keep
// the top byte clear: DSTINVERT turns 0x0000FF into 0xFFFF00.
std::uint32_t apply(DWORD rop, std::uint32_t s, std::uint32_t d, std::uint32_t p) {
    switch (rop) {
    case SRCCOPY:
        return s;
    case SRCPAINT:
        return s | d;
    case SRCAND:
        return s & d;
    case SRCINVERT:
        return s ^ d;
    case SRCERASE:
        return s & ~d;
    case NOTSRCCOPY:
        return ~s & 0xFFFFFFu;
    case NOTSRCERASE:
        return ~(s | d) & 0xFFFFFFu;
    case MERGEPAINT:
        return (~s | d) & 0xFFFFFFu;
    case PATCOPY:
        return p;
    case PATINVERT:
        return p ^ d;
    case DSTINVERT:
        return ~d & 0xFFFFFFu;
    case BLACKNESS:
        return 0;
    default:
        return 0xFFFFFFu; // WHITENESS
    }
}

// One axis of a transfer: destination [start, start + length) fed from source
// [srcStart, srcStart + srcLength), nearest neighbour, mirrored when the signs differ.
struct Axis {
    int start, length, srcStart, srcLength;
    bool mirror;

    // Turns negative lengths into positive ones by moving the start to the low end: start 10 with
    // length -4 becomes 6 with length 4. Two negative lengths cancel out and leave the axis
    // unmirrored.
    Axis(int d, int dl, int s, int sl) : start(d), length(dl), srcStart(s), srcLength(sl) {
        mirror = false;
        if (length < 0) {
            start += length;
            length = -length;
            mirror = !mirror;
        }
        if (srcLength < 0) {
            srcStart += srcLength;
            srcLength = -srcLength;
            mirror = !mirror;
        }
    }
    // The source index for destination index i (0 <= i < length).
    int source(int i) const {
        // Samples at the middle of the destination pixel: shrinking 4 to 2 picks source pixels 1
        // and 3, and stretching 2 to 4 picks 0, 0, 1, 1. The length must not be 0, which
        // transfer() rules out, and 64 bits keep the product from overflowing.
        long long j = (2LL * i + 1) * srcLength / (2LL * length);
        if (mirror) j = srcLength - 1 - j;
        return srcStart + static_cast<int>(j);
    }
};

// The common path of all three blits. FALSE means a bad destination, an unknown operation or a
// missing source; a transfer that merely has nothing to draw returns TRUE.
BOOL transfer(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
              DWORD rop) {
    std::shared_ptr<DcObj> d = find<DcObj>(dst);
    if (!d || !knownRop(rop)) return FALSE;
    for (int* v : {&x, &y, &w, &h, &sx, &sy, &sw, &sh}) *v = coord(*v);
    const bool needSource = usesSource(rop);
    // The source handle is looked up just when the operation reads it, so PatBlt can pass null.
    std::shared_ptr<DcObj> s = needSource ? find<DcObj>(src) : nullptr;
    if (needSource && !s) return FALSE;
    if (w == 0 || h == 0 || (needSource && (sw == 0 || sh == 0))) return TRUE;

    std::uint32_t pattern = 0;
    const bool hasPattern = brushPixel(d->state, d->state.brush.get(), pattern);
    // Without a usable brush pixel, pattern operations leave the destination as it is and still
    // succeed.
    if ((rop == PATCOPY || rop == PATINVERT) && !hasPattern) return TRUE;

    Painter p(*d);
    if (!p.ok()) return TRUE;

    // An operation without a source borrows the destination's lengths, so the axes stay valid
    // although their source positions go unused.
    Axis ax(p.sx(x), w, sx, needSource ? sw : w);
    Axis ay(p.sy(y), h, sy, needSource ? sh : h);

    const Surface& out = p.surface();
    // The source rectangle that exists. Within one surface it is read from a
    // private copy, so that the transfer sees what was there before it began.
    Target st;
    RECT srcBounds{0, 0, 0, 0};
    int sdx = 0, sdy = 0;
    std::vector<std::uint32_t> copy;
    int copyWidth = 0;
    if (needSource) {
        if (!resolveTarget(*s, st)) return TRUE;
        // The shift from the source context's logical coordinates to its surface: the viewport
        // origin plus the target's own origin.
        sdx = coord(static_cast<long long>(s->state.viewport.x) + st.origin.x);
        sdy = coord(static_cast<long long>(s->state.viewport.y) + st.origin.y);
        srcBounds =
            intersection(intersection(st.bounds, RECT{0, 0, st.surface.width, st.surface.height}),
                         RECT{ax.srcStart + sdx, ay.srcStart + sdy,
                              ax.srcStart + sdx + ax.srcLength, ay.srcStart + sdy + ay.srcLength});
        if (emptyRect(srcBounds)) return TRUE;
        // An equal first row means that both contexts draw on one surface. Moving an area down by
        // one row would otherwise read rows already overwritten and repeat the first one.
        if (st.surface.row0 == out.row0) {
            copyWidth = srcBounds.right - srcBounds.left;
            copy.resize(static_cast<std::size_t>(copyWidth) *
                        static_cast<std::size_t>(srcBounds.bottom - srcBounds.top));
            for (int row = srcBounds.top; row < srcBounds.bottom; ++row) {
                const std::uint32_t* from = st.surface.at(srcBounds.left, row);
                std::copy(from, from + copyWidth,
                          copy.begin() +
                              static_cast<std::ptrdiff_t>(row - srcBounds.top) * copyWidth);
            }
        }
    }
    auto source = [&](int col, int row) -> const std::uint32_t* {
        // An empty copy means that none was taken: when one is, srcBounds is known not to be
        // empty.
        if (copy.empty()) return st.surface.at(col, row);
        return &copy[static_cast<std::size_t>(row - srcBounds.top) *
                         static_cast<std::size_t>(copyWidth) +
                     static_cast<std::size_t>(col - srcBounds.left)];
    };

    const RECT dest{ax.start, ay.start, ax.start + ax.length, ay.start + ay.length};
    // Equal lengths without mirroring make the source offset constant, so whole runs can be
    // copied. memcpy is allowed here because overlapping surfaces are read from the private copy.
    const bool plainCopy = rop == SRCCOPY && ax.length == ax.srcLength &&
                           ay.length == ay.srcLength && !ax.mirror && !ay.mirror;
    std::vector<int> columns;
    for (const RECT& c : p.clips()) {
        RECT r = intersection(dest, c);
        if (emptyRect(r)) continue;
        if (plainCopy) {
            // Row by row: the source column is the destination's plus a fixed offset.
            const int off = ax.srcStart + sdx - ax.start;
            // Trims the run to columns that have a source. With destination start 10 and source
            // start 3, off is -7; if the source exists from column 5, copying starts at column 12.
            const int from = std::max<int>(r.left, srcBounds.left - off);
            const int to = std::min<int>(r.right, srcBounds.right - off);
            if (from >= to) continue;
            for (int cy = r.top; cy < r.bottom; ++cy) {
                const int srow = cy - ay.start + ay.srcStart + sdy;
                if (srow < srcBounds.top || srow >= srcBounds.bottom) continue;
                std::memcpy(out.at(from, cy), source(from + off, srow),
                            static_cast<std::size_t>(to - from) * 4);
            }
            continue;
        }
        // The source columns are the same for each row, so the division is done once per clip
        // rectangle and not per pixel.
        columns.resize(static_cast<std::size_t>(r.right - r.left));
        for (int cx = r.left; cx < r.right; ++cx)
            columns[static_cast<std::size_t>(cx - r.left)] = ax.source(cx - ax.start) + sdx;
        for (int cy = r.top; cy < r.bottom; ++cy) {
            const int srow = ay.source(cy - ay.start) + sdy;
            // Destination pixels whose source lies outside the readable area keep their old
            // colour; they are not painted black.
            if (needSource && (srow < srcBounds.top || srow >= srcBounds.bottom)) continue;
            // Points at column 0 of the surface, so the loop indexes it with the absolute column.
            std::uint32_t* line = out.at(0, cy);
            for (int cx = r.left; cx < r.right; ++cx) {
                std::uint32_t sv = 0;
                if (needSource) {
                    const int scol = columns[static_cast<std::size_t>(cx - r.left)];
                    if (scol < srcBounds.left || scol >= srcBounds.right) continue;
                    sv = *source(scol, srow);
                }
                line[cx] = apply(rop, sv, line[cx], pattern);
            }
        }
    }
    return TRUE;
}

} // namespace
} // namespace vellwin32

using namespace vellwin32;

HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                HANDLE section, DWORD /*offset*/) {
    // Cleared before the checks, so a failed call leaves the caller with null and not an old
    // pointer.
    if (bits) *bits = nullptr;
    if (!info || section || (dc && !find<DcObj>(dc))) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // A larger header is accepted, as later header versions begin with the same fields.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biBitCount != 32)
        return nullptr;
    if (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) return nullptr;
    if (h.biCompression == BI_BITFIELDS) {
        // Only the layout of a plain 32-bit DIB: red, green, blue masks.
        const auto* masks = reinterpret_cast<const DWORD*>(info->bmiColors);
        if (masks[0] != 0xFF0000 || masks[1] != 0xFF00 || masks[2] != 0xFF) return nullptr;
    } else if (h.biCompression != BI_RGB) {
        return nullptr;
    }
    // Rejects the one negative height that cannot be negated in 32 bits.
    if (h.biHeight == 0 || h.biHeight < -0x7FFFFFFF) return nullptr;
    const bool bottomUp = h.biHeight > 0;
    std::shared_ptr<BitmapObj> b =
        makeBitmap(h.biWidth, bottomUp ? h.biHeight : -h.biHeight, bottomUp);
    if (!b) return nullptr;
    b->dib = true;
    // Hands out the bitmap's own pixels, not a copy, so writes there show in the bitmap directly.
    // The caller must not free them.
    if (bits) *bits = b->bits;
    return toHandle<HBITMAP>(addObject(b));
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height) {
    // Negative sizes fail, but a zero side becomes 1, since makeBitmap refuses empty bitmaps. The
    // rows run top down.
    if (!find<DcObj>(dc) || width < 0 || height < 0) return nullptr;
    std::shared_ptr<BitmapObj> b =
        makeBitmap(width == 0 ? 1 : width, height == 0 ? 1 : height, false);
    return b ? toHandle<HBITMAP>(addObject(b)) : nullptr;
}

BOOL WINAPI BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                   DWORD rop) {
    // Both sides get the same lengths, so nothing is scaled, and a negative width or height flips
    // both and mirrors nothing.
    return transfer(dst, x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL WINAPI StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                       int srcWidth, int srcHeight, DWORD rop) {
    return transfer(dst, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop);
}

BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    // Refuses operations that read a source, SRCCOPY for one, before any handle is looked up.
    if (usesSource(rop)) return FALSE;
    return transfer(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

int WINAPI SetStretchBltMode(HDC dc, int mode) {
    // A mode outside the range leaves the context unchanged and returns 0, which is not itself a
    // valid mode.
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return exchangeState(dc, &DcState::stretchMode, mode, 0);
}

int WINAPI GetStretchBltMode(HDC dc) {
    return readState(dc, &DcState::stretchMode, 0);
}
