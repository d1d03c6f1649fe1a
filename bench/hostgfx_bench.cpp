// Host drawing as a row-by-row control paints: for each of 40 rows, fill an
// off-screen row picture, draw a text into it and copy it into the control's
// graphics in its window. Through the host's entries, beside the same GDI
// calls made straight on the same device contexts (the host's own cost on
// top of GDI: finding the objects, setting origin and clip, restoring them).
#include "host/host.h"

#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

using vell::HostObject;
using vell::HostString;
using vell::hostrt::Host;
using vell::hostrt::Rect;

// Row size and count shared by both benchmarks. The window and the control are made 304 by 724, 4
// more each way than the 300 by 720 block of rows, and the rows start at 2, 2, so a margin of 2 is
// left on every side.
constexpr int kRows = 40;
constexpr int kRowWidth = 300;
constexpr int kRowHeight = 18;

using ColorFn = void (*)(HostObject, std::int32_t, std::uint32_t);
using RectFn = void (*)(HostObject, std::int32_t, std::int32_t, std::int32_t, std::int32_t);
using TextFn = void (*)(HostObject, HostString, std::int32_t, std::int32_t, std::int32_t);
using PictureFn = void (*)(HostObject, HostObject, std::int32_t, std::int32_t, std::int32_t,
                           std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t);

// One host with a window, a control's graphics in it and a row picture.
struct World {
    Host host;
    HostObject window = nullptr;
    HostObject controlGraphics = nullptr;
    HostObject row = nullptr;
    HostObject rowGraphics = nullptr;
    HostString text = nullptr;
    ColorFn foreColor = nullptr;
    RectFn fill = nullptr;
    TextFn drawString = nullptr;
    PictureFn drawPicture = nullptr;

    // The test control is loaded first because placeControl asks for it by class name. Graphics,
    // text and entries are obtained once here, so the timed loops only draw. The casts check
    // nothing: each function type must match the entry it is resolved for.
    World() {
        if (!host.load("VellTestControl")) {
            std::fprintf(stderr, "the test control did not load\n");
            std::exit(1);
        }
        window = host.newWindow(kRowWidth + 4, kRows * kRowHeight + 4);
        HostObject control = host.placeControl(window, "TestControl",
                                               Rect{0, 0, kRowWidth + 4, kRows * kRowHeight + 4});
        controlGraphics = host.controlGraphics(control);
        row = host.newPicture(kRowWidth, kRowHeight);
        rowGraphics = host.pictureGraphics(row);
        text = host.newString("A node of the tree, row text");
        foreColor = reinterpret_cast<ColorFn>(host.resolve("graphicsForeColorSetter"));
        fill = reinterpret_cast<RectFn>(host.resolve("RuntimeGraphicsFillRect"));
        drawString = reinterpret_cast<TextFn>(host.resolve("RuntimeGraphicsDrawString"));
        drawPicture = reinterpret_cast<PictureFn>(host.resolve("RuntimeGraphicsDrawPicture"));
    }
};

// Built on the first call, which both benchmarks make before their timed loop, and then shared, so
// both draw into the same picture and window.
World& world() {
    static World w;
    return w;
}

void BM_RowsThroughTheHost(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        for (int r = 0; r < kRows; ++r) {
            // The fill takes no colour argument, so the colour is set before it, and again before
            // the text. Even rows get 0xF0F0F0 and odd rows white, the same as RGB(240, 240, 240)
            // and RGB(255, 255, 255) on the GDI side.
            w.foreColor(w.rowGraphics, 0, r % 2 ? 0xFFFFFF : 0xF0F0F0);
            w.fill(w.rowGraphics, 0, 0, kRowWidth, kRowHeight);
            w.foreColor(w.rowGraphics, 0, 0x000000);
            w.drawString(w.rowGraphics, w.text, 30, 13, 0);
            // Row 0 lands at y = 2 and row 39 at 2 + 39 * 18 = 704, ending at 722. The BitBlt
            // below copies to the same places.
            w.drawPicture(w.controlGraphics, w.row, 2, 2 + r * kRowHeight, kRowWidth, kRowHeight, 0,
                          0, kRowWidth, kRowHeight);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RowsThroughTheHost);

// Device contexts, font and text modes are set up once outside the loop, so an iteration times
// only the brush, fill, text and copy calls.
void BM_RowsStraightThroughGdi(benchmark::State& state) {
    World& w = world();
    HDC rowDc = static_cast<HDC>(w.host.graphicsDC(w.rowGraphics));
    HDC windowDc = static_cast<HDC>(w.host.graphicsDC(w.controlGraphics));
    // A negative height asks for a character height of 12 rather than a cell height.
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, "DejaVu Sans");
    HGDIOBJ previous = SelectObject(rowDc, font);
    // Without this, TextOutA would paint the background colour behind the letters, over the row's
    // fill.
    SetBkMode(rowDc, TRANSPARENT);
    // Makes the 13 passed to TextOutA the baseline, not the top of the text.
    SetTextAlign(rowDc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    const char* text = vell::stringText(w.text);
    int length = vell::stringLength(w.text);
    for (auto _ : state) {
        for (int r = 0; r < kRows; ++r) {
            RECT all{0, 0, kRowWidth, kRowHeight};
            // A brush is made and deleted for each row, so its cost is part of the measured time.
            HBRUSH brush = CreateSolidBrush(r % 2 ? RGB(255, 255, 255) : RGB(240, 240, 240));
            FillRect(rowDc, &all, brush);
            DeleteObject(brush);
            SetTextColor(rowDc, RGB(0, 0, 0));
            TextOutA(rowDc, 30, 13, text, length);
            BitBlt(windowDc, 2, 2 + r * kRowHeight, kRowWidth, kRowHeight, rowDc, 0, 0, SRCCOPY);
        }
    }
    // The font must be out of the device context before it is deleted.
    SelectObject(rowDc, previous);
    DeleteObject(font);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RowsStraightThroughGdi);

} // namespace

BENCHMARK_MAIN();
