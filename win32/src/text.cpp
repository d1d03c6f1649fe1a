// GDI32 text: fonts realised with FreeType from the DejaVu Sans files (every
// face name maps to DejaVu Sans), drawn anti-aliased in the text colour.
#include "paint.h"
#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include FT_SIZES_H

#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#ifndef VELLWIN32_FONT_DIR
#define VELLWIN32_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace vellwin32 {

// One character's coverage and its metrics in whole pixels. The bytes in alpha are packed without
// row padding, top row first, so the pixel at (col, row) is alpha[row * width + col]. A character
// without ink keeps alpha empty and counts only through its advance.
struct Glyph {
    int advance = 0;
    int left = 0; // bitmap's offset from the pen position
    int top = 0;  // bitmap's top above the baseline
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> alpha;
};

// A FontObj's LOGFONT in realised form, built once by faceOf. Several of these may point at the
// same FT_Face, which has one active size at a time, so code that loads a glyph must first
// activate this font's size.
struct FontFace {
    FT_Face face = nullptr; // shared, never freed
    FT_Size size = nullptr; // this font's own
    bool synthBold = false;
    bool synthItalic = false;
    bool underline = false;
    bool strikeOut = false;
    int ascent = 0;
    int descent = 0;
    int emPixels = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int underlinePos = 0; // below the baseline
    int underlineThickness = 1;
    int strikePos = 0; // above the baseline
    std::string family;
    // Filled by glyph() on demand and never trimmed. References to an unordered_map's elements
    // survive a rehash, so a Glyph returned earlier stays valid while this FontFace lives.
    std::unordered_map<std::uint32_t, Glyph> glyphs;

    ~FontFace() {
        // The face stays in loadFace's table because other fonts may be using it. The size is null
        // when no file was found or FT_New_Size failed.
        if (size) FT_Done_Size(size);
    }
};

// Defined here because the delete needs the complete FontFace type to run its destructor and
// release the size. Deleting null does nothing.
FontObj::~FontObj() {
    delete face;
}

namespace {

FT_Library library() {
    // Initialised once, on first use. A failure is kept as null and not tried again, and loadFace
    // then yields null for each file.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

// Opens a font file once per process and hands out the same FT_Face afterwards. Failures are
// stored as null too, so a missing file costs one attempt rather than one for each font created.
FT_Face loadFace(const char* file) {
    static std::unordered_map<std::string, FT_Face> faces;
    auto it = faces.find(file);
    if (it != faces.end()) return it->second;
    FT_Face f = nullptr;
    std::string path = std::string(VELLWIN32_FONT_DIR) + "/" + file;
    if (!library() || FT_New_Face(library(), path.c_str(), 0, &f) != 0) f = nullptr;
    faces.emplace(file, f);
    return f;
}

int roundToInt(double v) {
    return static_cast<int>(std::lround(v));
}

void realize(FontFace& ff, const LOGFONTA& lf) {
    const bool bold = lf.lfWeight >= FW_SEMIBOLD;
    const bool italic = lf.lfItalic != 0;
    static const char* const files[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                         "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
    // Bold adds 1 to the index and italic adds 2, so a bold italic request picks entry 3.
    ff.face = loadFace(files[(bold ? 1 : 0) + (italic ? 2 : 0)]);
    // Without the bold oblique file, a real bold that is slanted by glyph() is preferred over
    // synthesising both styles from the regular file.
    if (!ff.face && bold && italic) {
        ff.face = loadFace(files[1]);
        ff.synthItalic = ff.face != nullptr;
    }
    // Reached when the wanted file, and for bold italic the bold one as well, could not be loaded.
    // The missing styles are synthesised on the regular file. If that fails too, face stays null
    // and the metrics below are made up.
    if (!ff.face) {
        ff.face = loadFace(files[0]);
        ff.synthBold = bold;
        ff.synthItalic = italic;
    }
    ff.underline = lf.lfUnderline != 0;
    ff.strikeOut = lf.lfStrikeOut != 0;

    // Height: negative is the character (em) height, positive the cell height.
    LONG h = lf.lfHeight;
    // The limits bound the size of glyph bitmaps and keep the later negation of h within range. A
    // height of 0 becomes a 16 pixel em.
    if (h < -4096) h = -4096;
    if (h > 4096) h = 4096;
    if (h == 0) h = -16;

    if (!ff.face) {
        // No font file: plausible metrics, and no ink.
        const int em = h < 0 ? -h : std::max(1, roundToInt(h * 0.85));
        ff.emPixels = em;
        ff.ascent = roundToInt(em * 0.93);
        // A positive height is the whole cell, so the descent takes what the ascent leaves. For h
        // = 20 the em is 17, the ascent 15.81 rounds to 16 and the descent is 4. For h = -16 the
        // em is 16, with ascent 15 and descent 4.
        ff.descent = h > 0 ? std::max(0, static_cast<int>(h) - ff.ascent) : roundToInt(em * 0.24);
        ff.aveCharWidth = std::max(1, em / 2);
        ff.maxCharWidth = em;
        ff.underlinePos = std::max(1, em / 10);
        ff.strikePos = em / 3;
        ff.family = "DejaVu Sans";
        return;
    }
    FT_Face f = ff.face;
    ff.family = f->family_name ? f->family_name : "DejaVu Sans";
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    // A face that is not scalable can report 0 units, which would make the divisions below fail.
    const double upem = f->units_per_EM ? f->units_per_EM : 2048;
    // The Windows ascent and descent of the OS/2 table come first, the face's own values only
    // without that table. FreeType's descender is negative below the baseline, hence the sign
    // change.
    const double winAscent = os2 ? os2->usWinAscent : f->ascender;
    const double winDescent = os2 ? os2->usWinDescent : -f->descender;
    double em;
    // A negative height gives the em directly, and the cell follows from it. With a 2048 unit em,
    // an ascent of 1900 and a descent of 500, h = -16 gives 14.84 and 3.91, rounded to 15 and 4.
    if (h < 0) {
        em = -h;
        ff.ascent = roundToInt(winAscent * em / upem);
        ff.descent = roundToInt(winDescent * em / upem);
    } else {
        // A positive height is solved for the em whose ascent and descent fill the cell, and the
        // descent takes the remainder so that rounding cannot change the total. With the same
        // 2048, 1900 and 500 units, h = 24 gives an em of 20.48, an ascent of 19 and a descent of
        // 5.
        em = h * upem / (winAscent + winDescent);
        ff.ascent = roundToInt(winAscent * em / upem);
        ff.descent = static_cast<int>(h) - ff.ascent;
    }
    ff.emPixels = roundToInt(em);
    // A new size is not active by itself, and FT_Set_Char_Size changes the face's active size, so
    // without the activation it would resize another font sharing this face.
    if (FT_New_Size(f, &ff.size) == 0) {
        FT_Activate_Size(ff.size);
        // The size is given in 64ths of a point, and at 72 dpi a point is one pixel: an em of
        // 20.48 is passed as 1311. A width of 0 means the same as the height.
        FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72);
    } else {
        // With a null size glyph() returns blanks of the average width, just as it does without a
        // font file.
        ff.size = nullptr;
    }
    const double scale = em / upem;
    ff.aveCharWidth = std::max(1, roundToInt((os2 ? os2->xAvgCharWidth : upem / 2) * scale));
    ff.maxCharWidth = std::max(1, roundToInt((f->bbox.xMax - f->bbox.xMin) * scale));
    // FreeType counts the underline position upwards, so it is negative below the baseline and is
    // negated here. The minimum of 1 keeps the line off the baseline, and the thickness has a
    // minimum of 1 so that small fonts still show a line.
    ff.underlinePos = std::max(1, roundToInt(-f->underline_position * scale));
    ff.underlineThickness = std::max(1, roundToInt(f->underline_thickness * scale));
    ff.strikePos = roundToInt((os2 ? os2->yStrikeoutPosition : upem / 4) * scale);
}

// Realises the font on first use and keeps the result in the FontObj, which owns it. A later
// change to lf would not be picked up.
FontFace& faceOf(FontObj& font) {
    if (!font.face) {
        font.face = new FontFace;
        realize(*font.face, font.lf);
    }
    return *font.face;
}

// Returns the cached glyph or renders and stores it. Blanks and failures are cached as well, so a
// character that cannot be loaded is tried once per font.
const Glyph& glyph(FontFace& ff, std::uint32_t code) {
    auto it = ff.glyphs.find(code);
    if (it != ff.glyphs.end()) return it->second;
    Glyph g;
    if (!ff.face || !ff.size) {
        g.advance = ff.aveCharWidth;
        return ff.glyphs.emplace(code, std::move(g)).first->second;
    }
    // Another font on the same shared face may have left its own size active.
    FT_Activate_Size(ff.size);
    FT_GlyphSlot slot = ff.face->glyph;
    // Embedded bitmaps are refused so that the slot holds an outline, which slanting and
    // emboldening work on. A character the font lacks is not a failure: FreeType loads the font's
    // missing-glyph shape for it.
    if (FT_Load_Char(ff.face, code, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
        if (ff.synthItalic) FT_GlyphSlot_Oblique(slot);
        // Read before emboldening, which widens the slot's advance itself. The value is in 64ths
        // of a pixel and is rounded to the nearest: 600 gives 632 >> 6 = 9, or 10 with synthesised
        // bold.
        const FT_Pos before = slot->advance.x;
        if (ff.synthBold) FT_GlyphSlot_Embolden(slot);
        // Synthesised bold widens each character by one pixel, as GDI's does.
        g.advance = static_cast<int>((before + 32) >> 6) + (ff.synthBold ? 1 : 0);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& b = slot->bitmap;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = static_cast<int>(b.width);
            g.rows = static_cast<int>(b.rows);
            // FreeType's rows may be padded, pitch being the distance between them, so they are
            // copied one at a time into the packed array. A glyph with no rows copies nothing.
            g.alpha.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows));
            for (int y = 0; y < g.rows; ++y)
                std::memcpy(&g.alpha[static_cast<std::size_t>(y * g.width)],
                            b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch,
                            static_cast<std::size_t>(g.width));
        }
    } else {
        g.advance = ff.aveCharWidth;
    }
    return ff.glyphs.emplace(code, std::move(g)).first->second;
}

// The narrow character set is Windows-1252.
std::uint32_t fromAnsi(unsigned char c) {
    // Only 0x80 to 0x9F differ from Unicode's first 256 codes; other bytes pass through unchanged.
    // Byte 0x93 reads entry 19, the code 0x201C. The five bytes without a character, such as 0x81,
    // map to themselves.
    static const std::uint16_t high[32] = {
        0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    return c >= 0x80 && c < 0xA0 ? high[c - 0x80] : c;
}

// Gives one code per byte, so a dx array can be indexed by the same position. The count must not
// be negative, since it would turn into a huge size; the exported functions check that first. With
// a count of 0 the text is not read and may be null.
std::vector<std::uint32_t> decode(LPCSTR text, int count) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out[static_cast<std::size_t>(i)] = fromAnsi(static_cast<unsigned char>(text[i]));
    return out;
}

std::vector<std::uint32_t> decode(LPCWSTR text, int count) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(text[i]);
    return out;
}

// Stores the system font in the device context when none is selected, so after a non-null result
// state.font is set too. GetTextMetricsA relies on that.
FontFace* selectedFace(DcObj& d) {
    if (!d.state.font) d.state.font = stockFont(SYSTEM_FONT);
    return d.state.font ? &faceOf(*d.state.font) : nullptr;
}

// With dx the spacing comes from the caller, one entry per code, and no glyph is loaded. The sum
// is kept in 64 bits because the entries together can exceed an int.
long long extent(FontFace& ff, const std::vector<std::uint32_t>& codes, const INT* dx) {
    long long w = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) w += dx ? dx[i] : glyph(ff, codes[i]).advance;
    return w;
}

BOOL drawText(HDC dc, int x, int y, UINT options, const RECT* rect,
              const std::vector<std::uint32_t>& codes, const INT* dx) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d) return FALSE;
    FontFace* ff = selectedFace(*d);
    if (!ff) return FALSE;
    DcState& s = d->state;
    const UINT align = s.textAlign;
    // In this mode the caller's x and y are ignored and the text starts at the current position.
    if (align & TA_UPDATECP) {
        x = s.position.x;
        y = s.position.y;
    }
    x = coord(x);
    y = coord(y);
    const int width = coord(extent(*ff, codes, dx));
    const int height = ff->ascent + ff->descent;
    int left = x;
    // TA_CENTER contains the TA_RIGHT bit, so it has to be tested first and as a whole. For x =
    // 100 and a width of 41, centred text starts at 80 and right-aligned text at 59.
    if ((align & TA_CENTER) == TA_CENTER)
        left = x - width / 2;
    else if (align & TA_RIGHT)
        left = x - width;
    int top = y;
    // TA_BASELINE contains the TA_BOTTOM bit in the same way, so the order of these tests matters
    // too.
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = y - ff->ascent;
    else if (align & TA_BOTTOM)
        top = y - height;
    // The current position moves past the text, except for centred text.
    const bool centred = (align & TA_CENTER) == TA_CENTER;
    // Done before the check for a visible area, so the position moves even when nothing can be
    // drawn. Right-aligned text leaves it at the text's left edge.
    if ((align & TA_UPDATECP) && !centred) s.position.x = (align & TA_RIGHT) ? left : left + width;

    Painter p(*d);
    if (rect && (options & ETO_OPAQUE)) p.fill(*rect, toPixel(s.bkColor));
    if (rect && (options & ETO_CLIPPED)) p.restrict(*rect);
    // Having nothing visible counts as success. This return must stay ahead of clips().front(),
    // which needs at least one rectangle.
    if (!p.ok()) return TRUE;
    // The cell's background goes down before the glyphs, because their partly covered edge pixels
    // blend with what is already there.
    if (s.bkMode == OPAQUE) p.fill(RECT{left, top, left + width, top + height}, toPixel(s.bkColor));

    const std::uint32_t ink = toPixel(s.textColor);
    const int baseline = top + ff->ascent;
    // Glyphs wholly outside every clip rectangle are not rendered at all, and
    // with the font's own advances the loop stops once the pen has passed the
    // right edge, so a long or huge text costs only what can be seen.
    RECT box = p.clips().front();
    // The bounding box may span gaps between the clip rectangles, so testing against it can keep a
    // glyph that is hidden but does not drop one that overlaps a rectangle.
    for (const RECT& r : p.clips())
        box = RECT{std::min(box.left, r.left), std::min(box.top, r.top),
                   std::max(box.right, r.right), std::max(box.bottom, r.bottom)};
    long long pen = left;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // Not done with dx, whose entries may be negative and bring the pen back into view.
        if (!dx && p.sx(coord(pen)) >= box.right) break;
        const Glyph& g = glyph(*ff, codes[i]);
        const int gx = p.sx(coord(pen + g.left)), gy = p.sy(coord(baseline - g.top));
        // A skipped glyph must still move the pen, or the ones after it would shift. The sums are
        // widened because gx or gy may lie near the limits of an int.
        if (gx >= box.right || gy >= box.bottom ||
            static_cast<long long>(gx) + g.width <= box.left ||
            static_cast<long long>(gy) + g.rows <= box.top) {
            pen += dx ? dx[i] : g.advance;
            continue;
        }
        for (int row = 0; row < g.rows; ++row)
            for (int col = 0; col < g.width; ++col) {
                const int a = g.alpha[static_cast<std::size_t>(row * g.width + col)];
                if (a) p.blend(gx + col, gy + row, ink, a);
            }
        pen += dx ? dx[i] : g.advance;
    }
    // Both lines span the full text width, including spaces and any dx spacing, and are drawn over
    // the glyphs. As y grows downwards, the underline offset is added to the baseline and the
    // strike-out offset subtracted.
    if (ff->underline)
        p.fill(RECT{left, baseline + ff->underlinePos, left + width,
                    baseline + ff->underlinePos + ff->underlineThickness},
               ink);
    if (ff->strikeOut)
        p.fill(RECT{left, baseline - ff->strikePos, left + width,
                    baseline - ff->strikePos + ff->underlineThickness},
               ink);
    return TRUE;
}

// Uses the font's own advances, as drawText does without dx, so the width agrees with what TextOut
// draws. The height is the font's cell whatever the text, even when it is empty.
BOOL measure(HDC dc, const std::vector<std::uint32_t>& codes, LPSIZE size) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    FontFace* ff = d ? selectedFace(*d) : nullptr;
    if (!ff || !size) return FALSE;
    size->cx = coord(extent(*ff, codes, nullptr));
    size->cy = ff->ascent + ff->descent;
    return TRUE;
}

} // namespace
} // namespace vellwin32

using namespace vellwin32;

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    // The top byte is dropped, so 0x02FF8040 is kept as 0x00FF8040.
    return exchangeState(dc, &DcState::textColor, color & 0xFFFFFF, CLR_INVALID);
}

COLORREF WINAPI GetTextColor(HDC dc) {
    return readState(dc, &DcState::textColor, CLR_INVALID);
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
    return exchangeState(dc, &DcState::bkColor, color & 0xFFFFFF, CLR_INVALID);
}

COLORREF WINAPI GetBkColor(HDC dc) {
    return readState(dc, &DcState::bkColor, CLR_INVALID);
}

int WINAPI SetBkMode(HDC dc, int mode) {
    // Other modes are refused before the state is touched. 0 is neither of the two modes, so it
    // can stand for failure.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return exchangeState(dc, &DcState::bkMode, mode, 0);
}

int WINAPI GetBkMode(HDC dc) {
    return readState(dc, &DcState::bkMode, 0);
}

// GDI_ERROR for a bad handle.
UINT WINAPI SetTextAlign(HDC dc, UINT align) {
    // 0 could not report failure here, being the valid value TA_LEFT | TA_TOP.
    return exchangeState(dc, &DcState::textAlign, align, 0xFFFFFFFFu);
}

UINT WINAPI GetTextAlign(HDC dc) {
    return readState(dc, &DcState::textAlign, 0xFFFFFFFFu);
}

// Only the description is stored; files are opened when the font is first measured or drawn with,
// so a missing font file does not make this fail.
HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font) {
    if (!font) return nullptr;
    auto f = std::make_shared<FontObj>();
    f->lf = *font;
    // The caller's name may fill the whole array, so its end is forced.
    f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return toHandle<HFONT>(addObject(f));
}

HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight,
                         DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                         DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                         DWORD pitchAndFamily, LPCSTR face) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    // Reduced to 0 or 1 before the cast, since a value such as 0x100 would lose its only set bit
    // in a BYTE.
    lf.lfItalic = static_cast<BYTE>(italic ? 1 : 0);
    lf.lfUnderline = static_cast<BYTE>(underline ? 1 : 0);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut ? 1 : 0);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // At most LF_FACESIZE - 1 characters are copied into a zeroed structure, so the name stays
    // terminated.
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
    // The text needs no terminator, count alone sets its length. A null text is accepted only with
    // a count of 0.
    if (count < 0 || (count > 0 && !text)) return FALSE;
    return drawText(dc, x, y, 0, nullptr, decode(text, count), nullptr);
}

BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
    if (count < 0 || (count > 0 && !text)) return FALSE;
    return drawText(dc, x, y, 0, nullptr, decode(text, count), nullptr);
}

BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                        UINT count, const INT* dx) {
    // A larger count would become negative in the conversion to int that decode takes.
    if (count > 0x7FFFFFFF || (count > 0 && !text)) return FALSE;
    return drawText(dc, x, y, options, rect, decode(text, static_cast<int>(count)), dx);
}

BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
    if (count < 0 || (count > 0 && !text)) return FALSE;
    return measure(dc, decode(text, count), size);
}

BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size) {
    if (count < 0 || (count > 0 && !text)) return FALSE;
    return measure(dc, decode(text, count), size);
}

BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA tm) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    FontFace* ff = d ? selectedFace(*d) : nullptr;
    if (!ff || !tm) return FALSE;
    const LOGFONTA& lf = d->state.font->lf;
    std::memset(tm, 0, sizeof *tm);
    tm->tmAscent = ff->ascent;
    tm->tmDescent = ff->descent;
    tm->tmHeight = ff->ascent + ff->descent;
    // The part of the cell beyond the em: a 24 pixel cell with a 20 pixel em has 4. It is held at
    // 0 when the em is the larger.
    tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - ff->emPixels);
    tm->tmExternalLeading = 0;
    tm->tmAveCharWidth = ff->aveCharWidth;
    tm->tmMaxCharWidth = ff->maxCharWidth;
    tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm->tmOverhang = 0;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x1E;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = lf.lfItalic ? 0xFF : 0;
    tm->tmUnderlined = lf.lfUnderline ? 0xFF : 0;
    tm->tmStruckOut = lf.lfStrikeOut ? 0xFF : 0;
    // The low bit set means a variable pitch.
    tm->tmPitchAndFamily = TMPF_FIXED_PITCH | TMPF_VECTOR | TMPF_TRUETYPE | FF_SWISS;
    tm->tmCharSet = ANSI_CHARSET;
    return TRUE;
}

int WINAPI GetTextFaceA(HDC dc, int size, LPSTR face) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    FontFace* ff = d ? selectedFace(*d) : nullptr;
    if (!ff) return 0;
    const int n = static_cast<int>(ff->family.size());
    // A null buffer asks for the space needed, terminator included, and is answered whatever the
    // size. For "DejaVu Sans" that is 12.
    if (!face) return n + 1;
    if (size <= 0) return 0;
    // One byte is kept for the terminator. With a size of 6, "DejaVu Sans" is cut to "DejaV" and 5
    // is returned, the terminator not being counted.
    const int copied = std::min(n, size - 1);
    std::memcpy(face, ff->family.data(), static_cast<std::size_t>(copied));
    face[copied] = 0;
    return copied;
}
