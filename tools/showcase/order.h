// The explorer's order: a class of the user's program, defined through the
// host runtime as a REALbasic program defines a class in its project, that
// implements the IComparer interface. ObjectArray's Sort calls its
// "Compare(a as Object,b as Object) as Integer" for two TreeViewNodes:
// folders before files in either direction, then by the chosen column (names and kinds as text
// without regard to case, sizes by the number of bytes they stand for),
// then by name.
#pragma once

#include "host/host.h"

#include <cstdint>

namespace vell::showcase {

using hostrt::Host;

inline constexpr const char* kOrderClass = "ExplorerOrder";

// Defines the class; the host must have loaded VellInterfaces.
void defineOrderClass(Host& host);

// A new comparer for a column (0 name, 1 size, 2 kind) and the direction
// of the Sort it is given to, which it needs to keep folders first; one
// reference.
HostObject newOrder(Host& host, std::int32_t column, bool ascending);

// What a size column's text stands for in bytes ("3.9 KB" is 3993.6); 0
// for an empty text.
double sizeInBytes(const std::string& text);

} // namespace vell::showcase
