// The control's life: construct, open, close, destroy.
#pragma once

#include "hostbinding/records.h"

namespace vell::tree {

void construct(HostControl c);
void open(HostControl c);
void close(HostControl c);
void destroy(HostControl c);

} // namespace vell::tree
