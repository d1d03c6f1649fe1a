// Slots for routines of other classes, interfaces and modules found at run
// time. A slot that holds nothing is never called: the caller gets the neutral
// result it names (or, for a routine without result, nothing happens).
#pragma once

#include "records.h"

namespace vell {

class MethodSlotBase {
  public:
    MethodSlotBase() = default;
    explicit MethodSlotBase(Routine r) : routine_(r) {}

    void set(Routine r) { routine_ = r; }
    void clear() { routine_ = nullptr; }
    bool bound() const { return routine_ != nullptr; }

  protected:
    Routine routine_ = nullptr;
};

template <class Signature>
class MethodSlot;

template <class R, class... A>
class MethodSlot<R(A...)> : public MethodSlotBase {
  public:
    using MethodSlotBase::MethodSlotBase;

    R call(R neutral, A... args) const {
        if (!routine_) return neutral;
        return reinterpret_cast<R (*)(A...)>(routine_)(args...);
    }
};

template <class... A>
class MethodSlot<void(A...)> : public MethodSlotBase {
  public:
    using MethodSlotBase::MethodSlotBase;

    void call(A... args) const {
        if (routine_) reinterpret_cast<void (*)(A...)>(routine_)(args...);
    }
};

} // namespace vell
