// GDI32: the display's gamma ramp, read and written through a display device
// context (the screen's or a window's).
#include "objects.h"
#include "state.h"
#include "vell/switches.h"

#include <cstring>

namespace vellwin32 {
namespace {

bool onDisplay(HDC dc) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    return d && d->type != DcType::Memory;
}

} // namespace
} // namespace vellwin32

using namespace vellwin32;

BOOL WINAPI GetDeviceGammaRamp(HDC dc, LPVOID ramp) {
    if (!ramp || !onDisplay(dc) || !switches().gammaReadable) return FALSE;
    std::memcpy(ramp, screenRamp(), 768 * sizeof(std::uint16_t));
    return TRUE;
}

BOOL WINAPI SetDeviceGammaRamp(HDC dc, LPVOID ramp) {
    if (!ramp || !onDisplay(dc) || !switches().gammaWritable) return FALSE;
    std::memcpy(screenRamp(), ramp, 768 * sizeof(std::uint16_t));
    countGammaWrite();
    return TRUE;
}
