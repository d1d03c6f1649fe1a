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

} // namespace vell
