#include "keys.h"

namespace vell::showcase {

std::int32_t charCodeFor(std::int32_t keyCode, bool shift) {
    if (keyCode >= 'A' && keyCode <= 'Z') return shift ? keyCode : keyCode - 'A' + 'a';
    return keyCode; // digits and space type their own codes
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
    default:
        if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9'))
            name = std::string(1, static_cast<char>(keyCode));
        else if (keyCode >= vk::kF1 && keyCode < vk::kF1 + 12)
            name = "F" + std::to_string(keyCode - vk::kF1 + 1);
        else
            name = "key " + std::to_string(keyCode);
    }
    if (modifiers & kShiftBit) name = "Shift+" + name;
    if (modifiers & kControlBit) name = "Ctrl+" + name;
    return name;
}

} // namespace vell::showcase
