/*
 * Draws into a host picture through function pointers that are looked up by name once and then
 * shared by the canvases. A canvas makes the picture first and then asks for its graphics; without
 * graphics its drawing calls do nothing and its measurements are 0. The table of routines is held
 * by reference, so it must outlive the canvas, and find() must have succeeded before anything is
 * drawn.
 */
#include "canvas.h"

namespace vell::showcase {

namespace {

// F is deduced from the slot, so the resolved address takes the signature declared for that slot;
// nothing checks that the host's routine really has it.
template <class F>
bool found(Host& host, const char* name, F& slot) {
    slot = reinterpret_cast<F>(host.resolve(name));
    return slot != nullptr;
}

} // namespace

bool GraphicsRoutines::find(Host& host) {
    // `&=` does not short-circuit, so a missing routine does not stop the later lookups and no
    // slot is left unset.
    bool ok = true;
    ok &= found(host, "RuntimeGraphicsFillRect", fillRect);
    ok &= found(host, "RuntimeGraphicsDrawRect", drawRect);
    ok &= found(host, "RuntimeGraphicsDrawLine", drawLine);
    ok &= found(host, "RuntimeGraphicsDrawString", drawString);
    ok &= found(host, "RuntimeGraphicsStringWidth", stringWidth);
    ok &= found(host, "RuntimeGraphicsTextAscent", textAscent);
    ok &= found(host, "graphicsForeColorSetter", foreColor);
    ok &= found(host, "graphicsBoldSetter", bold);
    ok &= found(host, "graphicsItalicSetter", italic);
    ok &= found(host, "graphicsTextSizeSetter", textSize);
    ok &= found(host, "graphicsPixelSetter", pixel);
    return ok;
}

Canvas::Canvas(Host& host, const GraphicsRoutines& g, std::int32_t width, std::int32_t height)
    : host_(host), g_(g), width_(width), height_(height) {
    picture_ = host_.newPicture(width, height);
    if (picture_) graphics_ = host_.pictureGraphics(picture_);
}

Canvas::~Canvas() {
    // Both are null after takePicture(), which leaves nothing to release here.
    if (graphics_) host_.unlock(graphics_);
    if (picture_) host_.unlock(picture_);
}

void Canvas::color(std::uint32_t rgb) {
    if (graphics_) g_.foreColor(graphics_, 0, rgb);
}

void Canvas::fill(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    if (graphics_) g_.fillRect(graphics_, x, y, w, h);
}

void Canvas::frame(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    if (graphics_) g_.drawRect(graphics_, x, y, w, h);
}

void Canvas::line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (graphics_) g_.drawLine(graphics_, x1, y1, x2, y2);
}

void Canvas::dot(std::int32_t x, std::int32_t y, std::uint32_t rgb) {
    if (graphics_) g_.pixel(graphics_, x, y, rgb);
}

void Canvas::font(std::int32_t size, bool bold, bool italic) {
    if (!graphics_) return;
    g_.textSize(graphics_, 0, size);
    g_.bold(graphics_, 0, bold ? 1 : 0);
    g_.italic(graphics_, 0, italic ? 1 : 0);
}

void Canvas::text(const std::string& s, std::int32_t x, std::int32_t y) {
    if (!graphics_) return;
    // The host string lives just for this call and is unlocked right after drawing.
    HostString hs = host_.newString(s);
    g_.drawString(graphics_, hs, x, y, 0);
    host_.unlock(hs);
}

std::int32_t Canvas::textWidth(const std::string& s) {
    if (!graphics_) return 0;
    HostString hs = host_.newString(s);
    std::int32_t w = g_.stringWidth(graphics_, hs);
    host_.unlock(hs);
    return w;
}

std::int32_t Canvas::ascent() {
    return graphics_ ? g_.textAscent(graphics_) : 0;
}

HostPicture Canvas::takePicture() {
    // The graphics are given up before the picture leaves; from here on ok() is false and further
    // drawing is ignored.
    if (graphics_) host_.unlock(graphics_);
    graphics_ = nullptr;
    HostPicture p = picture_;
    picture_ = nullptr;
    return p;
}

} // namespace vell::showcase
