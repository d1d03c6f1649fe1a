// The switches, the simulated screen's gamma ramp and the counts tests read.
#include "vell/switches.h"
#include "cursorstate.h"
#include "objects.h"
#include "state.h"

namespace vellwin32 {
namespace {

// Holds the process-wide switches and the simulated screen, whose ramp is three runs of 256
// entries, and counts live objects by passing a test for each kind to countObjects. Both states
// are created on first use, and reset puts them and the cursor back to their starting values.
struct Screen {
    std::uint16_t ramp[768];
    int writes = 0;
    Screen() { identity(); }
    void identity() {
        // Multiplying by 257 spreads a byte over the full 16 bits: 0 stays 0 and 255 becomes
        // 65535.
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i) ramp[c * 256 + i] = static_cast<std::uint16_t>(i * 257);
    }
};

Screen& screen() {
    static Screen s;
    return s;
}

bool isScreenDc(const Object& o) {
    return o.kind == Kind::Dc && static_cast<const DcObj&>(o).type == DcType::Screen;
}
bool isWindowDc(const Object& o) {
    return o.kind == Kind::Dc && static_cast<const DcObj&>(o).type == DcType::Window;
}
bool isGdiObject(const Object& o) {
    // Stock objects are left out, and of the device contexts only memory ones count here; screen
    // and window ones have their own counts.
    if (o.stock) return false;
    switch (o.kind) {
    case Kind::Pen:
    case Kind::Brush:
    case Kind::Font:
    case Kind::Bitmap:
    case Kind::Region:
        return true;
    case Kind::Dc:
        return static_cast<const DcObj&>(o).type == DcType::Memory;
    default:
        return false;
    }
}
bool isWindow(const Object& o) {
    return o.kind == Kind::Window;
}

} // namespace

Switches& switches() {
    static Switches s;
    return s;
}

void reset() {
    // Assigned in place, so references handed out earlier stay valid.
    switches() = Switches{};
    screen().identity();
    screen().writes = 0;
    resetCursor();
}

const std::uint16_t* screenGammaRamp() {
    return screen().ramp;
}
int gammaWrites() {
    return screen().writes;
}

std::uint16_t* screenRamp() {
    return screen().ramp;
}
void countGammaWrite() {
    ++screen().writes;
}

int outstandingDCs() {
    return countObjects(isScreenDc);
}
int outstandingWindowDCs() {
    return countObjects(isWindowDc);
}
int liveGdiObjects() {
    return countObjects(isGdiObject);
}
int liveWindows() {
    return countObjects(isWindow);
}

std::uint32_t sysPixel(int index) {
    // Indexes outside 0 to 30 give the pixel for colour value 0.
    return toPixel(index >= 0 && index < 31 ? switches().sysColors[index] : 0);
}

} // namespace vellwin32
