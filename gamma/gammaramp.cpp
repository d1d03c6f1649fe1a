// GammaRamp. The host hands a method any object as its GammaRamp argument, so
// the instances this class constructed are kept in a list: only those have a
// GammaRampData to read.
#include "gammaramp.h"

#include "hostbinding/alloc.h"
#include "hostbinding/instance.h"
#include "hostbinding/rows.h"

#include <cstdlib>

namespace vell::gamma {
namespace {

HostObject* liveRamps = nullptr;
std::int32_t liveCount = 0;
std::int32_t liveCapacity = 0;

bool addLive(HostObject self) {
    if (liveCount == liveCapacity) {
        const std::int32_t capacity = liveCapacity ? liveCapacity * 2 : 8;
        void* grown =
            heap::reallocate(liveRamps, static_cast<std::size_t>(capacity) * sizeof *liveRamps);
        if (!grown) return false;
        liveRamps = static_cast<HostObject*>(grown);
        liveCapacity = capacity;
    }
    liveRamps[liveCount++] = self;
    return true;
}

void removeLive(HostObject self) {
    for (std::int32_t i = 0; i < liveCount; ++i) {
        if (liveRamps[i] != self) continue;
        liveRamps[i] = liveRamps[--liveCount];
        break;
    }
    if (liveCount == 0) {
        heap::release(liveRamps);
        liveRamps = nullptr;
        liveCapacity = 0;
    }
}

bool isLive(HostObject object) {
    for (std::int32_t i = 0; i < liveCount; ++i)
        if (liveRamps[i] == object) return true;
    return false;
}

GammaRampData* dataOf(HostObject self) {
    return instanceData<GammaRampData>(gammaRampClass, self);
}

// A new ramp holds the identity until something fills it, so that writing it
// as it is leaves the display unchanged.
void construct(HostObject self) {
    GammaRampData* d = dataOf(self);
    d->ramp = nullptr;
    auto block = static_cast<RampBlock>(heap::allocate(kRampBytes));
    if (!block) return;
    if (!addLive(self)) {
        heap::release(block);
        return;
    }
    identityRamp(block);
    d->ramp = block;
}

void destruct(HostObject self) {
    GammaRampData* d = dataOf(self);
    removeLive(self);
    heap::release(d->ramp);
    d->ramp = nullptr;
}

} // namespace

ClassDefinition gammaRampClass = rows::classRecord(
    {5, "GammaRamp", sizeof(GammaRampData), routine(construct), routine(destruct)});

RampBlock rampBlockOf(HostObject object) {
    if (!object || !isLive(object)) return nullptr;
    return dataOf(object)->ramp;
}

} // namespace vell::gamma
