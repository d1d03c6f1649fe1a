// Taking and dropping host references. Nil is allowed everywhere and does
// nothing, so a field that may be empty is released without a test first.
#pragma once

#include "entries.h"

namespace vell {

inline void lockRef(HostObject o) {
    if (o) host::REALLockObject(o);
}
inline void unlockRef(HostObject o) {
    if (o) host::REALUnlockObject(o);
}
inline void lockRef(HostString s) {
    if (s) host::REALLockString(s);
}
inline void unlockRef(HostString s) {
    if (s) host::REALUnlockString(s);
}

// Keeps a new value in a field: the new reference is taken before the old one
// is dropped, so storing the value the field already holds is safe.
template <class Ref>
void replaceRef(Ref& field, Ref value) {
    lockRef(value);
    Ref old = field;
    field = value;
    unlockRef(old);
}

// Empties a field and drops what it held. The field is cleared first, since
// dropping the last reference may run code that reads it.
template <class Ref>
void dropRef(Ref& field) {
    Ref old = field;
    field = nullptr;
    unlockRef(old);
}

// A new reference a call handed over (an item of a list, the control's
// graphics): held to the end of the scope and dropped there. It reads as
// the reference itself.
template <class Ref>
class NewRef {
  public:
    explicit NewRef(Ref r) : ref_(r) {}
    ~NewRef() { unlockRef(ref_); }
    NewRef(const NewRef&) = delete;
    NewRef& operator=(const NewRef&) = delete;
    operator Ref() const { return ref_; }
    Ref get() const { return ref_; }

  private:
    Ref ref_;
};

} // namespace vell
