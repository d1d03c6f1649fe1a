// A small counted base object: created with a count of 1, destroyed through
// its virtual destructor by the release that brings the count below 1.
#pragma once

#include <cstdint>

namespace vell {

class RefCountedObject {
  public:
    RefCountedObject() = default;
    RefCountedObject(const RefCountedObject&) = delete;
    RefCountedObject& operator=(const RefCountedObject&) = delete;

    std::int32_t refCount() const { return refCount_; }

    void release() {
        if (--refCount_ < 1) delete this;
    }

  protected:
    virtual ~RefCountedObject() = default;

  private:
    std::int32_t refCount_ = 1;
};

} // namespace vell
