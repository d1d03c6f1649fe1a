// Windows, controls and pictures exported as PNG files and read back.
#include "gfx_fixture.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#if !defined(_WIN32)
#include <png.h>
#endif

namespace vell::test {
namespace {

// A variable that is set but empty counts as missing. TMPDIR comes first, then TEMP on Windows,
// then /tmp.
std::string tempPath(const char* name) {
    const char* dir = std::getenv("TMPDIR");
#if defined(_WIN32)
    if (!dir || !*dir) dir = std::getenv("TEMP");
#endif
    return std::string(dir && *dir ? dir : "/tmp") + "/vell-png-test-" + name + ".png";
}

#if defined(_WIN32)
// Our own writer stores its deflate blocks uncompressed; this reads just that.
std::uint32_t word(const std::string& s, std::size_t at) {
    // PNG stores its numbers with the highest byte first. Each char goes through std::uint8_t
    // because char may be signed: 0x89 would otherwise widen to 0xFFFFFF89 and overwrite the
    // higher bytes.
    return (std::uint32_t(std::uint8_t(s[at])) << 24) |
           (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint8_t(s[at + 3]);
}

// Walks the chunks, joins the IDAT bodies into one zlib stream, takes the stored blocks out of it
// and turns the rows into 0x00RRGGBB pixels. A file with another signature, pixel format or data
// size gives an empty image, which fails the size checks of the test.
Image readPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Image image;
    if (file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return image;
    std::string z;
    // A chunk has 4 bytes of length, 4 of type, its body and a 4-byte checksum, so 12 bytes
    // surround each body.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        std::uint32_t length = word(file, at);
        std::string type = file.substr(at + 4, 4);
        std::string body = file.substr(at + 8, length);
        if (type == "IHDR") {
            image.width = static_cast<std::int32_t>(word(body, 0));
            image.height = static_cast<std::int32_t>(word(body, 4));
            // Only 8 bits per channel in colour type 2, RGB without alpha, fit the three bytes per
            // pixel read below.
            if (body[8] != 8 || body[9] != 2) return Image{};
        } else if (type == "IDAT") {
            z += body;
        }
        at += 12 + length;
    }
    std::string raw;
    // The first two bytes are the zlib header. Each stored block opens with a flag byte, whose
    // lowest bit marks the last block, then its length and the length's complement in two bytes
    // each, low byte first. A block holds at most 65535 bytes, so larger pictures take several.
    for (std::size_t at = 2; at + 5 <= z.size();) {
        bool last = z[at] & 1;
        std::size_t n = std::uint8_t(z[at + 1]) | (std::size_t(std::uint8_t(z[at + 2])) << 8);
        raw += z.substr(at + 5, n);
        at += 5 + n;
        if (last) break;
    }
    // Each row starts with one filter byte, which the pixel loop steps over. For 300 x 250 pixels
    // a row is 901 bytes and the whole 225250.
    std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3 + 1;
    if (raw.size() != rowBytes * static_cast<std::size_t>(image.height)) return Image{};
    for (std::int32_t y = 0; y < image.height; ++y)
        for (std::int32_t x = 0; x < image.width; ++x) {
            const char* p = raw.data() + y * rowBytes + 1 + x * 3;
            image.pixels.push_back((std::uint32_t(std::uint8_t(p[0])) << 16) |
                                   (std::uint32_t(std::uint8_t(p[1])) << 8) | std::uint8_t(p[2]));
        }
    return image;
}
#else
Image readPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    Image image;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    // The format has to be set between the two read calls: it decides both the buffer size and
    // what the pixels are converted to.
    png.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) return image;
    image.width = static_cast<std::int32_t>(png.width);
    image.height = static_cast<std::int32_t>(png.height);
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        image.pixels.push_back((std::uint32_t(rgb[i]) << 16) | (std::uint32_t(rgb[i + 1]) << 8) |
                               rgb[i + 2]);
    return image;
}
#endif

using Export = GfxTest;

TEST_F(Export, PicturesWindowsAndControlsReadBackAsTheyAre) {
    Canvas cv = canvas(300, 250); // more than one stored block of pixels
    for (std::int32_t i = 0; i < 25; ++i) {
        // Each of the 25 rectangles down the diagonal gets a different colour, so a swapped
        // channel or a shifted row shows up in the comparison.
        setColor(cv.graphics, 0x0A0B0Cu * static_cast<std::uint32_t>(i) ^ 0x3060C0u);
        draw(probe::kFill, cv.graphics, i * 12, i * 10, 12, 10);
    }
    // The last pixel of the last row shows that the file is complete to its end.
    draw(probe::kPixel, cv.graphics, 299, 249, Color{0x010203});

    HostObject window = host.newWindow(60, 40);
    HostControl c = host.placeControl(window, "TestControl", Rect{5, 6, 30, 20});
    host.set<Color>(c, "FillColor", Color{0x336699});
    // Painting after the colour is set puts it into the pixels that are exported below.
    host.paintControl(c);

    struct Case {
        const char* name;
        HostObject what;
        std::int32_t width, height;
    };
    for (const Case& k : {Case{"picture", cv.picture, 300, 250}, Case{"window", window, 60, 40},
                          Case{"control", c, 30, 20}}) {
        std::string path = tempPath(k.name);
        ASSERT_TRUE(host.savePng(k.what, path)) << k.name;
        Image back = readPng(path);
        Image now = host.snapshot(k.what);
        EXPECT_EQ(back.width, k.width) << k.name;
        EXPECT_EQ(back.height, k.height) << k.name;
        EXPECT_TRUE(back.pixels == now.pixels) << k.name;
        std::remove(path.c_str());
    }
    EXPECT_EQ(host.pixel(c, 15, 15), 0x336699u);

    EXPECT_FALSE(host.savePng(probe_, tempPath("probe")));
    EXPECT_EQ(host.takeViolations().size(), 1u) << "only windows, controls and pictures";
    host.unlock(window);
    // Releasing the window can add the control's last callbacks to the log, so it is emptied
    // afterwards.
    takeLog();
}

} // namespace
} // namespace vell::test
