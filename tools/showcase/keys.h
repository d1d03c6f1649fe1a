// Keys and modifier bits as the host hands them to a control: two key
// values, the first the character the key types (or, for a key that types
// none, its Win32 virtual-key code again), the second the key's virtual-key
// code; 0x200 for Shift and 0x1000 for Control.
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
                              kNumpad0 = 96, kMultiply = 106, kAdd = 107, kSubtract = 109,
                              kDecimal = 110, kDivide = 111, kF1 = 112;
inline constexpr std::int32_t kF2 = 113; // renames the selected node
// The punctuation keys of a US keyboard: ";", "=", ",", "-", ".", "/", "`",
// "[", "\", "]" and "'".
inline constexpr std::int32_t kOem1 = 186, kOemPlus = 187, kOemComma = 188, kOemMinus = 189,
                              kOemPeriod = 190, kOem2 = 191, kOem3 = 192, kOem4 = 219, kOem5 = 220,
                              kOem6 = 221, kOem7 = 222;
} // namespace vk

// The first key value of a key with that code that typed `typed` (0 for
// nothing): the character when it is one that can be seen (32 and above,
// but not 127), else the code.
std::int32_t firstKeyValue(std::int32_t keyCode, std::int32_t typed);

// The code of the key that types an ASCII letter (either case), digit or
// space, for the script's typing; 0 for any other character.
std::int32_t keyCodeOf(char c);

// A key as the log names it: "Down", "Shift+Down", "Ctrl+A", "Keypad +".
std::string keyName(std::int32_t keyCode, std::int32_t modifiers);

} // namespace vell::showcase
