// Process-wide state shared between the parts of the layer.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace vellwin32 {

std::uint16_t* screenRamp();
void countGammaWrite();

// Case-blind comparison of ASCII names.
bool sameName(const std::string& a, const std::string& b);

} // namespace vellwin32
