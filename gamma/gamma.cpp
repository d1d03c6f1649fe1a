// Gamma. Only display 1 exists: the whole screen.
#include "gamma.h"

#include "gammaramp.h"
#include "screen.h"

#include "hostbinding/alloc.h"
#include "hostbinding/entries.h"
#include "hostbinding/instance.h"
#include "hostbinding/refs.h"
#include "hostbinding/rows.h"

#include <cstdlib>

namespace vell::gamma {
namespace {

// The one display number the setters accept; displayCount returns 1 to match.
constexpr std::int32_t kMainDisplay = 1;

GammaData* dataOf(HostObject self) {
    return instanceData<GammaData>(gammaClass, self);
}

// Loads the curves of a Color into the display; the ramp lives only for the write.
bool applyColor(std::uint32_t color) {
    std::uint16_t ramp[kRampEntries];
    rampFromColor(color, ramp);
    return writeScreenRamp(ramp);
}

// Does nothing unless construction proved that the captured ramp can be written. The result of the
// write is dropped, so successful keeps telling of the last set.
void restoreCaptured(GammaData* d) {
    if (d->canSetGamma == 1 && d->savedRamp) writeScreenRamp(d->savedRamp);
}

void construct(HostObject self) {
    GammaData* d = dataOf(self);
    d->successful = 1;
    d->canSetGamma = 0;
    d->savedRamp = static_cast<RampBlock>(heap::allocate(kRampBytes));
    // The steps run in order and stop at the first failure. Writing back the ramp just read leaves
    // the curves as they were and shows whether the screen accepts a write; only then does
    // canSetGamma become 1.
    if (d->savedRamp && readScreenRamp(d->savedRamp) && writeScreenRamp(d->savedRamp))
        d->canSetGamma = 1;
}

// The captured ramp goes back to the screen before its block is released, because the write reads
// from that block.
void destruct(HostObject self) {
    GammaData* d = dataOf(self);
    restoreCaptured(d);
    heap::release(d->savedRamp);
    d->savedRamp = nullptr;
    d->canSetGamma = 0;
}

// The write is tried whatever canSetGamma holds, and successful records its outcome.
void setValue(HostObject self, std::uint32_t, std::uint32_t color) {
    dataOf(self)->successful = applyColor(color) ? 1 : 0;
}

std::int32_t mainDisplayNumber(HostObject, std::uint32_t) {
    return kMainDisplay;
}

std::int32_t displayCount(HostObject, std::uint32_t) {
    return 1;
}

// The captured block is kept, so this can be called again after later changes.
void restore(HostObject self) {
    restoreCaptured(dataOf(self));
}

// Every display number reads the one screen.
HostObject getDisplayGammaRamp(HostObject, std::int32_t) {
    HostObject ramp = host::PluginNewInstance("GammaRamp");
    if (!ramp) return nullptr;
    // The block is null if the new ramp's constructor could not allocate or register it. On that
    // path, or when the read fails, the new reference is given up here; on success it passes to
    // the caller.
    RampBlock block = rampBlockOf(ramp);
    if (block && readScreenRamp(block)) return ramp;
    unlockRef(ramp);
    return nullptr;
}

// A display other than the main one, or anything but a GammaRamp with its
// block, writes nothing and counts as a refused write.
void setDisplayGammaRamp(HostObject self, std::int32_t displayNumber, HostObject ramp) {
    RampBlock block = displayNumber == kMainDisplay ? rampBlockOf(ramp) : nullptr;
    dataOf(self)->successful = block && writeScreenRamp(block) ? 1 : 0;
}

void setDisplayGammaValue(HostObject self, std::int32_t displayNumber, std::uint32_t color) {
    // With displayNumber 2 the && stops before applyColor, so the screen is untouched and
    // successful becomes 0.
    dataOf(self)->successful = displayNumber == kMainDisplay && applyColor(color) ? 1 : 0;
}

using rows::none;

// Value has a setter and no getter, the display numbers a getter and no setter. The two flags are
// read at their offsets in GammaData, without a routine.
const PropertyEntry properties[] = {
    rows::accessed("Value", "Color", none, routine(setValue)),
    rows::storedReadOnly("CanSetGamma", "Boolean", offsetof(GammaData, canSetGamma)),
    rows::storedReadOnly("Successful", "Boolean", offsetof(GammaData, successful)),
    rows::accessed("MainDisplayNumber", "Integer", routine(mainDisplayNumber), none),
    rows::accessed("DisplayCount", "Integer", routine(displayCount), none),
};

// Each declaration's parameters must match its routine's, in order, after self.
const MethodEntry methods[] = {
    rows::method(routine(restore), "Restore"),
    rows::method(routine(getDisplayGammaRamp),
                 "GetDisplayGammaRamp(displayNumber as Integer) as GammaRamp"),
    rows::method(routine(setDisplayGammaRamp),
                 "SetDisplayGammaRamp(displayNumber as Integer,ramp as GammaRamp)"),
    rows::method(routine(setDisplayGammaValue),
                 "SetDisplayGammaValue(displayNumber as Integer,value as Color)"),
};

} // namespace

ClassDefinition gammaClass = rows::classRecord(
    {5, "Gamma", sizeof(GammaData), routine(construct), routine(destruct)}, properties, methods);

} // namespace vell::gamma
