/*
 * Converts between typed characters, virtual-key codes and the names shown in the log. The
 * functions keep no state and work on numbers alone, relying on letters and digits having their
 * upper-case ASCII values as key codes.
 */
#include "keys.h"

namespace vell::showcase {

std::int32_t firstKeyValue(std::int32_t keyCode, std::int32_t typed) {
    // Typing "a" on key 65 gives 97; Delete gives its code 46 whether it typed 127 or nothing.
    return typed >= 32 && typed != 127 ? typed : keyCode;
}

std::int32_t keyCodeOf(char c) {
    // Both cases share one key: "q" (113) and "Q" both give 81, so Shift is left to the caller.
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') return c;
    return 0;
}

std::string keyName(std::int32_t keyCode, std::int32_t modifiers) {
    std::string name;
    switch (keyCode) {
    case vk::kBack:
        name = "Backspace";
        break;
    case vk::kTab:
        name = "Tab";
        break;
    case vk::kReturn:
        name = "Return";
        break;
    case vk::kEscape:
        name = "Escape";
        break;
    case vk::kSpace:
        name = "Space";
        break;
    case vk::kPageUp:
        name = "PageUp";
        break;
    case vk::kPageDown:
        name = "PageDown";
        break;
    case vk::kEnd:
        name = "End";
        break;
    case vk::kHome:
        name = "Home";
        break;
    case vk::kLeft:
        name = "Left";
        break;
    case vk::kUp:
        name = "Up";
        break;
    case vk::kRight:
        name = "Right";
        break;
    case vk::kDown:
        name = "Down";
        break;
    case vk::kInsert:
        name = "Insert";
        break;
    case vk::kDelete:
        name = "Delete";
        break;
    case vk::kAdd:
        name = "Keypad +";
        break;
    case vk::kSubtract:
        name = "Keypad -";
        break;
    default:
        // F1 to F12 are codes 112 to 123, so 123 gives 123 - 112 + 1 = 12. Keys without a name
        // here keep their number, such as "key 186".
        if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9'))
            name = std::string(1, static_cast<char>(keyCode));
        else if (keyCode >= vk::kF1 && keyCode < vk::kF1 + 12)
            name = "F" + std::to_string(keyCode - vk::kF1 + 1);
        else
            name = "key " + std::to_string(keyCode);
    }
    // Shift is put in front first, so with both held Control leads: "Ctrl+Shift+A".
    if (modifiers & kShiftBit) name = "Shift+" + name;
    if (modifiers & kControlBit) name = "Ctrl+" + name;
    return name;
}

} // namespace vell::showcase
