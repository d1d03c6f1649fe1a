// Keys and modifier bits as the host hands them to a control: Win32
// virtual-key codes, 0x200 for Shift and 0x1000 for Control.
#pragma once

#include <cstdint>
#include <string>

namespace vell::showcase {

inline constexpr std::int32_t kShiftBit = 0x200;
inline constexpr std::int32_t kControlBit = 0x1000;

namespace vk {
inline constexpr std::int32_t kBack = 8, kTab = 9, kReturn = 13, kEscape = 27, kSpace = 32,
                              kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kLeft = 37,
                              kUp = 38, kRight = 39, kDown = 40, kInsert = 45, kDelete = 46,
                              kF1 = 112;
} // namespace vk

// The first of the two key values: the character a key types (letters,
// digits and space), else its virtual-key code.
std::int32_t charCodeFor(std::int32_t keyCode, bool shift);

// A key as the log names it: "Down", "Shift+Down", "Ctrl+A".
std::string keyName(std::int32_t keyCode, std::int32_t modifiers);

} // namespace vell::showcase
