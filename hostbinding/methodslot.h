// Slots for routines of other classes, interfaces and modules found at run
// time. A slot that holds nothing is never called: the caller gets the neutral
// result it names.
#pragma once

#include "records.h"

#include <type_traits>

namespace vell {

template <class Signature>
class MethodSlot;

template <class R, class... A>
class MethodSlot<R(A...)> {
  public:
    MethodSlot() = default;
    explicit MethodSlot(Routine r) : routine_(r) {}

    void set(Routine r) { routine_ = r; }
    void clear() { routine_ = nullptr; }
    bool bound() const { return routine_ != nullptr; }

    R call(R neutral, A... args) const requires(!std::is_void_v<R>) {
        if (!routine_) return neutral;
        return reinterpret_cast<R (*)(A...)>(routine_)(args...);
    }

    void call(A... args) const requires std::is_void_v<R> {
        if (routine_) reinterpret_cast<void (*)(A...)>(routine_)(args...);
    }

  private:
    Routine routine_ = nullptr;
};

} // namespace vell
