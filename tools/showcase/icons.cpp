/*
 * Paints each icon with lines and filled boxes on a small canvas, once per row colour, and keeps
 * the results as host pictures until the Icons object goes. The constructor lays the row colour
 * down first and then calls draw, which picks the painter for the icon; most painters start from
 * the same sheet of paper and add a mark to it.
 */
#include "icons.h"

namespace vell::showcase {

namespace {

// The painters' coordinates are plain numbers for this size, so changing it alone would not scale
// the drawings.
constexpr std::int32_t kSide = 16;
constexpr std::uint32_t kPageEdge = 0x7F8DA3;
constexpr std::uint32_t kFolderBack = 0xD9A22B;
constexpr std::uint32_t kFolderFace = 0xF4C453;
constexpr std::uint32_t kFolderEdge = 0xA87718;

// A sheet with a folded corner, white inside.
void page(Canvas& c) {
    c.color(0xFFFFFF);
    c.fill(3, 1, 10, 14);
    c.color(kPageEdge);
    c.line(3, 1, 9, 1);
    c.line(3, 1, 3, 14);
    c.line(3, 14, 12, 14);
    c.line(12, 5, 12, 14);
    c.line(9, 1, 12, 4);
    c.line(9, 1, 9, 4);
    c.line(9, 4, 12, 4);
}

// A coloured label across a sheet, as source files carry their kind.
void band(Canvas& c, std::uint32_t rgb) {
    page(c);
    c.color(rgb);
    c.fill(5, 8, 6, 5);
}

void ruled(Canvas& c, std::uint32_t rgb) {
    page(c);
    c.color(rgb);
    // Lines at y 6, 8, 10 and 12; the last stops at x 8 instead of 10, like the end of a
    // paragraph.
    for (std::int32_t y = 6; y <= 12; y += 2) c.line(5, y, y == 12 ? 8 : 10, y);
}

void folder(Canvas& c, bool open) {
    c.color(kFolderBack);
    c.fill(1, 3, 6, 2);
    c.fill(1, 4, 14, 10);
    c.color(kFolderEdge);
    c.line(1, 3, 6, 3);
    c.line(1, 3, 1, 13);
    c.line(1, 13, 14, 13);
    c.line(14, 5, 14, 13);
    c.line(7, 4, 14, 4);
    c.color(open ? 0xFBDB86 : kFolderFace);
    // Either front is painted after the edges. The open flap overlaps the right edge and widens
    // downwards, from x 5 to 14 at y 7 to x 3 to 15 at y 12; the closed one stays inside the
    // outline.
    if (open) {
        // The front flap tilted down and out.
        for (std::int32_t y = 7; y <= 12; ++y) c.line(3 + (12 - y) / 2, y, 15 - (12 - y) / 3, y);
    } else {
        c.fill(2, 6, 12, 7);
    }
}

void picture(Canvas& c) {
    page(c);
    c.color(0xFFD23F);
    c.fill(9, 6, 2, 2);
    c.color(0x3E9B4F);
    for (std::int32_t x = 4; x <= 11; ++x) {
        // The top of a hill, column by column: 13, 12, 11, 10 going up, then 10, 10, 11, 11
        // sloping down more gently.
        std::int32_t top = x < 8 ? 13 - (x - 4) : 10 + (x - 8) / 2;
        c.line(x, top, x, 13);
    }
}

void braces(Canvas& c) {
    page(c);
    c.color(0xC8741A);
    // Each brace is a stem, a point outwards at half height and two tips inwards; the single dots
    // are lines that end where they start.
    c.line(6, 6, 6, 12);
    c.line(5, 9, 5, 9);
    c.line(7, 6, 7, 6);
    c.line(7, 12, 7, 12);
    c.line(9, 6, 9, 12);
    c.line(10, 9, 10, 9);
    c.line(8, 6, 8, 6);
    c.line(8, 12, 8, 12);
}

void binary(Canvas& c) {
    c.color(0x5B6B82);
    c.fill(2, 2, 12, 12);
    c.color(0xDCE3EC);
    for (std::int32_t y = 4; y <= 10; y += 3)
        for (std::int32_t x = 4; x <= 10; x += 3) c.fill(x, y, 2, 2);
}

void draw(Canvas& c, Icon i) {
    switch (i) {
    case Icon::Folder:
        return folder(c, false);
    case Icon::OpenFolder:
        return folder(c, true);
    case Icon::Source:
        return band(c, 0x2F6FD0);
    case Icon::Header:
        return band(c, 0x8A4FC4);
    case Icon::Build:
        return band(c, 0xD0453B);
    case Icon::Markdown:
        return ruled(c, 0x2F6FD0);
    case Icon::Image:
        return picture(c);
    case Icon::Json:
        return braces(c);
    case Icon::Text:
        return ruled(c, 0x9AA3AE);
    case Icon::Binary:
        return binary(c);
    case Icon::Count:
        return;
    }
}

} // namespace

Icons::Icons(Host& host, const GraphicsRoutines& g) : host_(host) {
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        for (std::size_t shade = 0; shade < 2; ++shade) {
            Canvas c(host, g, kSide, kSide);
            // The slot keeps its initial null, which forRow hands out as nil.
            if (!c.ok()) continue;
            // The shade index must agree with forRow: row 2 takes shade 0 and kOddRows, row 3
            // takes shade 1 and kEvenRows.
            c.color(shade == 0 ? kOddRows : kEvenRows);
            c.fill(0, 0, kSide, kSide);
            draw(c, static_cast<Icon>(i));
            pictures_[i][shade] = c.takePicture();
        }
    }
}

// Gives back the pictures taken over from the canvases. This goes through host_, so the host has
// to outlive the icons.
Icons::~Icons() {
    for (const auto& pair : pictures_)
        for (HostPicture p : pair)
            if (p) host_.unlock(p);
}

} // namespace vell::showcase
