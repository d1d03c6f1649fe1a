/*
 * Reads and writes the screen's gamma ramp through one shared device-context helper, so tests can
 * look at the ramp, ask whether the screen takes one, and undo what they changed. On Windows the
 * values come from GDI; elsewhere they come straight from the simulated layer's state.
 */
#include "screen.h"

#include <windows.h>

#ifndef _WIN32
#include "vell/switches.h"
#endif

namespace vell::test {
namespace {

template <class RampCall>
bool onScreen(RampCall call, Ramp& ramp) {
    HDC dc = GetDC(nullptr);
    // Without a context there is nothing to release, so this counts as a refusal.
    if (!dc) return false;
    const bool ok = call(dc, ramp.data()) != FALSE;
    ReleaseDC(nullptr, dc);
    return ok;
}

std::optional<Ramp> readThroughGdi() {
    Ramp ramp(768);
    if (!onScreen(GetDeviceGammaRamp, ramp)) return std::nullopt;
    return ramp;
}

bool writeThroughGdi(Ramp& ramp) {
    return onScreen(SetDeviceGammaRamp, ramp);
}

#ifdef _WIN32
// The ramp the real screen had when the test program started.
std::optional<Ramp>& startingRamp() {
    static std::optional<Ramp> ramp = readThroughGdi();
    return ramp;
}
#endif

} // namespace

std::optional<Ramp> screenRamp() {
#ifdef _WIN32
    return readThroughGdi();
#else
    // The switch is checked before the pointer is fetched, so a refused read never touches the
    // ramp.
    if (!vellwin32::switches().gammaReadable) return std::nullopt;
    const std::uint16_t* r = vellwin32::screenGammaRamp();
    return Ramp(r, r + 768);
#endif
}

bool screenTakesRamps() {
    std::optional<Ramp> ramp = readThroughGdi();
    // Writing back the values just read tests the write without changing the picture.
    return ramp && writeThroughGdi(*ramp);
}

void resetScreen() {
#ifdef _WIN32
    if (startingRamp()) writeThroughGdi(*startingRamp());
#else
    vellwin32::reset();
#endif
}

} // namespace vell::test
