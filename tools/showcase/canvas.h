// Drawing as the user's code draws into a Picture: the host's graphics
// routines ("RuntimeGraphicsFillRect", "graphicsForeColorSetter", ...),
// found by name once, over a picture of the host's.
#pragma once

#include "host/host.h"

#include <cstdint>
#include <string>

namespace vell::showcase {

using hostrt::Host;

// The host's graphics routines, as the host's resolver answers them.
struct GraphicsRoutines {
    void (*fillRect)(HostGraphics, std::int32_t, std::int32_t, std::int32_t, std::int32_t);
    void (*drawRect)(HostGraphics, std::int32_t, std::int32_t, std::int32_t, std::int32_t);
    void (*drawLine)(HostGraphics, std::int32_t, std::int32_t, std::int32_t, std::int32_t);
    void (*drawString)(HostGraphics, HostString, std::int32_t, std::int32_t, std::int32_t);
    std::int32_t (*stringWidth)(HostGraphics, HostString);
    std::int32_t (*textAscent)(HostGraphics);
    void (*foreColor)(HostGraphics, std::int32_t, std::uint32_t);
    void (*bold)(HostGraphics, std::int32_t, HostBool);
    void (*italic)(HostGraphics, std::int32_t, HostBool);
    void (*textSize)(HostGraphics, std::int32_t, std::int32_t);
    void (*pixel)(HostGraphics, std::int32_t, std::int32_t, std::uint32_t);

    // False when the host lacks any of them.
    bool find(Host& host);
};

// A new picture and its graphics, released together. Coordinates are the
// picture's; colours 0x00RRGGBB.
class Canvas {
  public:
    Canvas(Host& host, const GraphicsRoutines& g, std::int32_t width, std::int32_t height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ok() const { return graphics_ != nullptr; }
    HostPicture picture() const { return picture_; }
    HostGraphics graphics() const { return graphics_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }

    void color(std::uint32_t rgb);
    void fill(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    void frame(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void dot(std::int32_t x, std::int32_t y, std::uint32_t rgb);
    void font(std::int32_t size, bool bold, bool italic = false);
    // Text with its baseline at y.
    void text(const std::string& s, std::int32_t x, std::int32_t y);
    std::int32_t textWidth(const std::string& s);
    std::int32_t ascent();

    // Hands the picture to the caller with its reference; the canvas keeps
    // nothing afterwards.
    HostPicture takePicture();

  private:
    Host& host_;
    const GraphicsRoutines& g_;
    HostPicture picture_ = nullptr;
    HostGraphics graphics_ = nullptr;
    std::int32_t width_;
    std::int32_t height_;
};

} // namespace vell::showcase
