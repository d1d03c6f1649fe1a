// Pixels read back from windows, controls and pictures, and their export as
// PNG files: through libpng on Linux, through a small writer of our own on
// Windows (8-bit RGB, deflate blocks stored without compression).
#include "desktop.h"

#include <algorithm>
#include <array>
#include <cstdio>

#if !defined(_WIN32)
#include <png.h>
#endif

namespace vell::hostrt {

namespace {

// Where the pixels of a window, control or picture are: the surface and the
// rectangle of it that the object covers.
struct Area {
    // Stays null when there is nothing to read, which callers must test before using the
    // rectangle.
    const Surface* surface = nullptr;
    std::int32_t left = 0, top = 0, width = 0, height = 0;
};

// Pictures and windows cover their whole surface; a control is a rectangle on its window's
// surface. An unknown object is reported, while a control without a window just gives an empty
// area.
Area areaOf(Host& host, HostObject what, const char* who) {
    Host::Desktop& d = host.desktop();
    if (auto* p = d.find<PictureNative>(what))
        return Area{&p->surface, 0, 0, p->surface.width(), p->surface.height()};
    if (auto* w = d.find<WindowNative>(what))
        return Area{&w->surface, 0, 0, w->surface.width(), w->surface.height()};
    auto it = d.controls.find(what);
    if (it != d.controls.end()) {
        const ControlRecord& rec = it->second;
        auto* w = rec.window ? d.find<WindowNative>(rec.window) : nullptr;
        if (!w) return Area{};
        return Area{&w->surface, rec.bounds.left, rec.bounds.top, rec.bounds.width,
                    rec.bounds.height};
    }
    d.wrongObject(what, who, "window, control or picture");
    return Area{};
}

#if defined(_WIN32)

// PNG and zlib checksums want the highest byte first: 0x01020304 is appended as 01 02 03 04.
void putWord(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

// The CRC-32 that PNG uses, over the bytes from the given position to the end. The table is built
// once, on the first call.
std::uint32_t crc32(const std::string& bytes, std::size_t from) {
    static const auto table = [] {
        std::uint32_t t[256];
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return std::to_array(t);
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i)
        c = table[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The length counts the data alone, but the checksum also covers the type. The 13 bytes of IHDR
// thus give a length of 13 and a checksum over 17 bytes.
void putChunk(std::string& out, const char* type, const std::string& data) {
    putWord(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    putWord(out, crc32(out, start));
}

// A zlib stream of stored blocks.
std::string zlibStored(const std::string& raw) {
    std::string z = "\x78\x01";
    std::size_t at = 0;
    // The body runs at least once, so empty input still gets the final block that a stream needs.
    do {
        // A stored block's length has 16 bits. 100000 bytes become blocks of 65535 and 34465, and
        // only the second is marked last.
        std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its complement: 300 is written as 2C 01 D3
        // FE.
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    // The stream ends with the Adler-32 checksum of the raw bytes, not of the blocks. The single
    // byte 65 gives a = 66 and b = 66, so 0x00420042.
    std::uint32_t a = 1, b = 0;
    for (char ch : raw) {
        a = (a + static_cast<std::uint8_t>(ch)) % 65521;
        b = (b + a) % 65521;
    }
    putWord(z, (b << 16) | a);
    return z;
}

#else

// libpng reports failure by a long jump back here; nothing in this function
// changes after the jump point.
bool writeRows(std::FILE* f, png_bytep* rows, png_uint_32 width, png_uint_32 height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // When info is null the jump point is never set, and the same branch frees what exists.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

#endif

} // namespace

// Expects width times height pixels, each 0xRRGGBB, and refuses an empty image before touching the
// file.
bool writePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) return false;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(image.width) * image.height * 3);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        rows[i * 3] = static_cast<std::uint8_t>(image.pixels[i] >> 16);
        rows[i * 3 + 1] = static_cast<std::uint8_t>(image.pixels[i] >> 8);
        rows[i * 3 + 2] = static_cast<std::uint8_t>(image.pixels[i]);
    }
    std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
#if defined(_WIN32)
    std::string header;
    putWord(header, static_cast<std::uint32_t>(image.width));
    putWord(header, static_cast<std::uint32_t>(image.height));
    // The length is given because the text holds zero bytes, which would otherwise end it after
    // two.
    header +=
        std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
    std::string raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    // Each row is preceded by its filter byte, so an image 2 wide and 3 high gives (6 + 1) * 3 =
    // 21 raw bytes.
    for (std::int32_t y = 0; y < image.height; ++y) {
        raw.push_back(0); // no filter
        raw.append(reinterpret_cast<const char*>(rows.data() + y * rowBytes), rowBytes);
    }
    std::string file = "\x89PNG\r\n\x1a\n";
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", zlibStored(raw));
    putChunk(file, "IEND", "");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && ok;
#else
    std::vector<png_bytep> rowPointers(static_cast<std::size_t>(image.height));
    // The pointers lead into rows, which must stay alive and unchanged in size until writeRows
    // returns.
    for (std::int32_t y = 0; y < image.height; ++y) rowPointers[y] = rows.data() + y * rowBytes;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = writeRows(f, rowPointers.data(), static_cast<png_uint_32>(image.width),
                        static_cast<png_uint_32>(image.height));
    // fclose comes first so that the file is closed even after a failed write, and its own failure
    // counts too.
    return std::fclose(f) == 0 && ok;
#endif
}

// An object without a surface gives an empty image, which makes savePng return false.
Image Host::snapshot(HostObject what) {
    Area a = areaOf(*this, what, "snapshot");
    return a.surface ? a.surface->read(a.left, a.top, a.width, a.height) : Image{};
}

// Coordinates count from the object's own corner. 0xFFFFFFFF marks a miss and cannot be mistaken
// for a colour, since pixels use only the low 24 bits.
std::uint32_t Host::pixel(HostObject what, std::int32_t x, std::int32_t y) {
    Area a = areaOf(*this, what, "pixel");
    if (!a.surface || x < 0 || y < 0 || x >= a.width || y >= a.height) return 0xFFFFFFFFu;
    // On a window or control this copies the whole window surface for one pixel, so a snapshot is
    // cheaper for reading many.
    return a.surface->read(a.left + x, a.top + y, 1, 1).pixels[0];
}

bool Host::savePng(HostObject what, const std::string& path) {
    return writePng(snapshot(what), path);
}

} // namespace vell::hostrt
