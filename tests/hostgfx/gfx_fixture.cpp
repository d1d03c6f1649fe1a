/*
 * Turns drawn pictures into numbers a test can compare and looks after the probe and canvases the
 * tests draw with. SetUp has to run first, because drawing and log reading both go through the
 * probe it creates. Pictures and graphics handed out by canvas are recorded as they are made and
 * released in TearDown, before the base class takes the host down.
 */
#include "gfx_fixture.h"

#include <algorithm>

namespace vell::test {

Ink inkOf(const Image& image, std::uint32_t background, std::int32_t left, std::int32_t top,
          std::int32_t width, std::int32_t height) {
    if (width < 0) width = image.width - left;
    if (height < 0) height = image.height - top;
    Ink ink;
    // Left and top start past the scanned area and right and bottom start at -1, so the first
    // inked pixel sets all four sides.
    ink.left = left + width;
    ink.top = top + height;
    for (std::int32_t y = top; y < top + height; ++y)
        for (std::int32_t x = left; x < left + width; ++x) {
            if (image.at(x, y) == background) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
        }
    // Without ink the sides still hold those starting values, so the default empty box is returned
    // instead.
    if (!ink.any()) ink = Ink{};
    return ink;
}

void GfxTest::SetUp() {
    load("VellTestControl");
    probe_ = host.newInstance("GfxProbe");
    ASSERT_NE(probe_, nullptr);
}

void GfxTest::TearDown() {
    // Going backwards releases each graphics before the picture it draws on.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) host.unlock(*it);
    host.unlock(probe_);
    HostTest::TearDown();
}

std::string GfxTest::takeLog() {
    host.call<void>(probe_, probe::kTakeLog);
    const GfxProbeData* d = host.data<GfxProbeData>(probe_);
    return std::string(d->log, static_cast<std::size_t>(d->logLength));
}

GfxTest::Canvas GfxTest::canvas(std::int32_t width, std::int32_t height) {
    Canvas c{host.newPicture(width, height), nullptr};
    c.graphics = host.pictureGraphics(c.picture);
    owned_.push_back(c.picture);
    owned_.push_back(c.graphics);
    return c;
}

} // namespace vell::test
