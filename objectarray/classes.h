// The two array classes' records.
#pragma once

namespace vell::array {

// Registers ObjectArray, then VariantArray.
void registerClasses();

} // namespace vell::array
