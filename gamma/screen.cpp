// Screen ramp access through GDI.
#include "screen.h"

#include <windows.h>

namespace vell::gamma {
namespace {

// Runs a ramp call on the screen's device context, which is released again.
template <class RampCall>
bool onScreen(RampCall call, RampBlock block) {
    HDC dc = GetDC(nullptr);
    if (!dc) return false;
    const bool ok = call(dc, block) != FALSE;
    ReleaseDC(nullptr, dc);
    return ok;
}

} // namespace

bool readScreenRamp(RampBlock block) {
    return onScreen(GetDeviceGammaRamp, block);
}

bool writeScreenRamp(RampBlock block) {
    return onScreen(SetDeviceGammaRamp, block);
}

} // namespace vell::gamma
