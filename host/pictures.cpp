// Pictures: 32-bit pixels in a DIB section with a memory DC, their graphics,
// their descriptions, and the screen; and the surfaces of windows, which
// draw on the window's own device context.
//
// A picture description has six words:
//   0  the address of the top row's first pixel (bytes B, G, R, 0; rows top down)
//   1  bytes per row (width x 4)
//   2  width in pixels
//   3  height in pixels
//   4  depth in bits (32)
//   5  the kind of description (7: 32-bit pixels in memory)
// The pixels stay where word 0 says until the description is ended.
#include "desktop.h"

#include <cstring>

namespace vell::hostrt {

namespace {

// The one depth on offer: newPicture refuses others, and descriptions and the screen report it.
constexpr std::int32_t kPictureDepth = 32;
// Both the kind that REALLockPictureDescription accepts and the value written to word 5.
constexpr std::int32_t kPixelsInMemory = 7;
constexpr std::uint32_t kWhite = 0xFFFFFF;

} // namespace

Surface::~Surface() {
    release();
}

// A surface is either a window's, with window_ set and no bitmap, or a picture's, with its own
// memory DC and bitmap. The two are given back by different calls.
void Surface::release() {
    if (!dc_) return;
    if (window_) {
        ReleaseDC(window_, dc_);
    } else {
        // A bitmap cannot be deleted properly while it is selected into a DC, so the DC first gets
        // back the object it started with.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // With dc_ null again, a second release, such as the destructor's after an explicit one,
    // returns at once.
    window_ = nullptr;
    dc_ = nullptr;
    bitmap_ = nullptr;
    previous_ = nullptr;
    bits_ = nullptr;
    width_ = 0;
    height_ = 0;
}

// Draws on the window's own DC, which is held until release. bits_ stays null, so read has to copy
// the pixels out first.
bool Surface::attach(HWND window, std::int32_t width, std::int32_t height, std::uint32_t rgb) {
    HDC dc = GetDC(window);
    if (!dc) return false;
    window_ = window;
    dc_ = dc;
    width_ = width;
    height_ = height;
    RECT whole{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(toColorRef(rgb));
    FillRect(dc_, &whole, brush);
    DeleteObject(brush);
    return true;
}

// Sets the members only after both the DC and the bitmap exist, so a failed create leaves the
// surface as it was.
bool Surface::create(std::int32_t width, std::int32_t height, std::uint32_t rgb) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) DeleteObject(bitmap);
        DeleteDC(dc);
        return false;
    }
    dc_ = dc;
    bitmap_ = bitmap;
    bits_ = static_cast<std::uint8_t*>(bits);
    width_ = width;
    height_ = height;
    // The DC's first object is remembered because release must select it back before deleting the
    // bitmap.
    previous_ = SelectObject(dc_, bitmap_);
    // The bytes lie in memory as B, G, R, 0: an rgb of 0x112233 is stored as 33 22 11 00.
    const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(rgb & 0xFF),
                                   static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
                                   static_cast<std::uint8_t>((rgb >> 16) & 0xFF), 0};
    std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < count; ++i) std::memcpy(bits_ + i * 4, pixel, 4);
    return true;
}

// GDI may hold drawing calls back in a batch. They must reach the bitmap before its bytes are read
// or handed out directly.
void Surface::flush() const {
    GdiFlush();
}

// The image has the size asked for, with negative sides taken as 0, and pixels outside the surface
// stay 0. Reading 3 pixels from left -1 on a surface 2 wide gives 0, then columns 0 and 1.
Image Surface::read(std::int32_t left, std::int32_t top, std::int32_t width,
                    std::int32_t height) const {
    if (window_) {
        // The window's pixels, copied into a picture's first.
        Surface copy;
        if (!copy.create(width_, height_, 0)) return Image{};
        // A shifted origin or a clip region left by drawing would move or cut the copy, so both
        // are reset for the BitBlt and then restored for whoever draws next.
        int saved = SaveDC(dc_);
        SetViewportOrgEx(dc_, 0, 0, nullptr);
        SelectClipRgn(dc_, nullptr);
        BitBlt(copy.dc(), 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
        RestoreDC(dc_, saved);
        // The copy has no window, so this call takes the direct path below and goes no deeper.
        return copy.read(left, top, width, height);
    }
    flush();
    Image image;
    image.width = width > 0 ? width : 0;
    image.height = height > 0 ? height : 0;
    image.pixels.assign(
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
    for (std::int32_t y = 0; y < image.height; ++y) {
        // The sum is made in 64 bits so that a large offset cannot overflow before the range
        // check.
        std::int64_t sy = std::int64_t{top} + y;
        if (sy < 0 || sy >= height_) continue;
        for (std::int32_t x = 0; x < image.width; ++x) {
            std::int64_t sx = std::int64_t{left} + x;
            if (sx < 0 || sx >= width_) continue;
            // Rows of 4-byte pixels need no padding, so the offset follows from the width alone:
            // at width 10, column 3 of row 2 starts at (2 * 10 + 3) * 4 = 92.
            const std::uint8_t* p = bits_ + (sy * width_ + sx) * 4;
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                         static_cast<std::size_t>(x)] =
                (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
        }
    }
    return image;
}

namespace {

// A new white picture. A side of 0 or less gets nil, as from any host; a
// picture larger than the host makes gets nil with a violation.
HostPicture makePicture(Host& host, std::int32_t width, std::int32_t height, const char* who) {
    if (width <= 0 || height <= 0) return nullptr;
    if (!sizeOffered(width, height)) {
        host.violation(std::string(who) + ": no picture of " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels");
        return nullptr;
    }
    auto native = std::make_unique<PictureNative>();
    // A surface that the system cannot create gives nil without a violation, unlike a size that is
    // not offered.
    if (!native->surface.create(width, height, kWhite)) return nullptr;
    return host.desktop().make(DesktopClass::Picture, std::move(native));
}

// A picture has at most one graphics object on record. The first call makes it on the picture's
// surface; later calls lock the same one again and return it.
HostGraphics graphicsOf(Host& host, HostPicture p, const char* who) {
    Host::Desktop& d = host.desktop();
    PictureNative* picture = d.require<PictureNative>(p, who, "picture");
    if (!picture) return nullptr;
    if (picture->graphics) {
        host.lock(picture->graphics);
        return picture->graphics;
    }
    HostGraphics g = d.newGraphics(p, &picture->surface, POINT{0, 0}, nullptr);
    picture->graphics = g;
    return g;
}

// Fills the record and counts one lock. On failure the record is untouched and nothing is counted,
// so no unlock is due.
bool describe(Host& host, HostPicture p, PictureDescription* out, const char* who) {
    PictureNative* picture = host.desktop().require<PictureNative>(p, who, "picture");
    if (!picture) return false;
    if (!out) {
        host.violation(std::string(who) + ": nil description record");
        return false;
    }
    // The caller will read the pixels straight from memory, so pending drawing has to be finished
    // first.
    picture->surface.flush();
    // Locks are counted rather than flagged, so descriptions of one picture may overlap, each
    // ended by its own unlock.
    ++picture->locks;
    out->word[0] =
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(picture->surface.bits()));
    out->word[1] = static_cast<std::uint32_t>(picture->surface.rowBytes());
    out->word[2] = static_cast<std::uint32_t>(picture->surface.width());
    out->word[3] = static_cast<std::uint32_t>(picture->surface.height());
    out->word[4] = kPictureDepth;
    out->word[5] = kPixelsInMemory;
    return true;
}

// ---- entries ----------------------------------------------------------------

HostPicture newPictureEntry(std::int32_t width, std::int32_t height, std::int32_t depth) {
    Host& host = hostFor("newPicture");
    if (depth != kPictureDepth) {
        host.violation("newPicture: depth " + std::to_string(depth) + " is not offered");
        return nullptr;
    }
    return makePicture(host, width, height, "newPicture");
}

HostGraphics pluginPictureGraphicsGetter(HostPicture p) {
    return graphicsOf(hostFor("pluginPictureGraphicsGetter"), p, "pluginPictureGraphicsGetter");
}

// Another kind gets 0 before the picture is even looked at, so asking for one is no violation.
HostBool REALLockPictureDescription(HostPicture p, PictureDescription* d, std::int32_t kind) {
    Host& host = hostFor("REALLockPictureDescription");
    // Only 32-bit pixels in memory are offered; any other kind is refused.
    if (kind != kPixelsInMemory) return 0;
    return describe(host, p, d, "REALLockPictureDescription") ? 1 : 0;
}

// Has no result to return: a failure shows only as a violation and an unfilled record.
void lockPictureDescription(HostPicture p, PictureDescription* d) {
    describe(hostFor("lockPictureDescription"), p, d, "lockPictureDescription");
}

// Ends one description. The count never goes below 0, as an unlock without a matching lock is
// reported and ignored.
void unlockPictureDescription(HostPicture p) {
    Host& host = hostFor("unlockPictureDescription");
    PictureNative* picture =
        host.desktop().require<PictureNative>(p, "unlockPictureDescription", "picture");
    if (!picture) return;
    if (picture->locks == 0) {
        host.violation("unlockPictureDescription: the picture's description is not locked");
        return;
    }
    --picture->locks;
}

// Screen 0 is the only screen; each call gives a new reference to a screen
// object, which the caller releases.
HostObject getScreen(std::int32_t index) {
    Host& host = hostFor("getScreen");
    if (index != 0) return nullptr;
    return host.desktop().make(DesktopClass::Screen, std::make_unique<ScreenNative>());
}

// The second parameter is ignored; an object that is not a screen gives 0.
std::int32_t screenDepthGetter(HostObject screen, std::int32_t) {
    Host& host = hostFor("screenDepthGetter");
    if (!host.desktop().require<ScreenNative>(screen, "screenDepthGetter", "screen")) return 0;
    return kPictureDepth;
}

} // namespace

// The names are the keys the resolver looks up; emplace leaves a name already in the table as it
// is.
void addPictureEntries(EntryTable& table) {
    table.emplace("newPicture", entryAddress(newPictureEntry));
    table.emplace("pluginPictureGraphicsGetter", entryAddress(pluginPictureGraphicsGetter));
    table.emplace("REALLockPictureDescription", entryAddress(REALLockPictureDescription));
    table.emplace("lockPictureDescription", entryAddress(lockPictureDescription));
    table.emplace("unlockPictureDescription", entryAddress(unlockPictureDescription));
    table.emplace("getScreen", entryAddress(getScreen));
    table.emplace("screenDepthGetter", entryAddress(screenDepthGetter));
}

// Takes no depth, since pictures have only the one; size rules are those of the plug-in entry.
HostPicture Host::newPicture(std::int32_t width, std::int32_t height) {
    return makePicture(*this, width, height, "newPicture");
}

HostGraphics Host::pictureGraphics(HostPicture p) {
    return graphicsOf(*this, p, "pictureGraphics");
}

} // namespace vell::hostrt
