// The edited text. Every change goes through splice, which makes room for
// the new bytes before anything moves, so a change that finds no room
// leaves the text, the caret and the selection as they were.
#include "treeview/core/editbuffer.h"

#include <cstring>

namespace vell::tree {
namespace {

enum class Kind : std::uint8_t { Space, Word, Sign };

// Windows-1252: the letters and digits (with the superscripts, ª, µ and º)
// form words; the space and the no-break space separate them.
Kind kindOf(unsigned char c) {
    if (c == ' ' || c == 0xA0) return Kind::Space;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
        return Kind::Word;
    switch (c) {
    case 0x83: // ƒ
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
    case 0x9A: // š
    case 0x9C: // œ
    case 0x9E: // ž
    case 0x9F: // Ÿ
    case 0xAA: // ª
    case 0xB2: // ²
    case 0xB3: // ³
    case 0xB5: // µ
    case 0xB9: // ¹
    case 0xBA: // º
        return Kind::Word;
    default:
        return c >= 0xC0 && c != 0xD7 && c != 0xF7 ? Kind::Word : Kind::Sign;
    }
}

// The pasted bytes as the text takes them, to each out(byte): up to a NUL
// or the limit, each line break one space. Answers how many there are.
template <class Out>
std::int32_t pasted(const char* bytes, std::int32_t limit, Out out) {
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < limit && bytes[i] != '\0'; ++i, ++count) {
        const char c = bytes[i];
        if (c == '\r' && i + 1 < limit && bytes[i + 1] == '\n') ++i;
        out(c == '\r' || c == '\n' ? ' ' : c);
    }
    return count;
}

} // namespace

bool EditBuffer::start(const char* text, std::int32_t length) {
    reset();
    if (!text || length <= 0) return true;
    if (!splice(0, 0, length)) return false;
    std::memcpy(text_.data(), text, static_cast<std::size_t>(length));
    anchor_ = 0;
    caret_ = length;
    return true;
}

void EditBuffer::reset() {
    text_.reset();
    caret_ = anchor_ = scroll_ = 0;
}

std::int32_t EditBuffer::clamped(std::int32_t position) const {
    return position < 0 ? 0 : position > length() ? length() : position;
}

// The bytes [from, to) become `count` bytes, not yet written; the rest of
// the text moves along. False, with nothing changed, when there is no room.
bool EditBuffer::splice(std::int32_t from, std::int32_t to, std::int32_t count) {
    const std::int32_t old = length();
    const std::int32_t removed = to - from;
    if (count > removed) {
        const std::int32_t more = count - removed;
        if (more > INT32_MAX - old) return false;
        for (std::int32_t i = 0; i < more; ++i) {
            if (!text_.push('\0')) {
                while (i-- > 0) text_.pop();
                return false;
            }
        }
    }
    char* b = text_.data();
    std::memmove(b + from + count, b + to, static_cast<std::size_t>(old - to));
    for (std::int32_t i = count; i < removed; ++i) text_.pop();
    return true;
}

bool EditBuffer::removeSelection() {
    if (!hasSelection()) return false;
    const std::int32_t from = selectionStart();
    splice(from, selectionEnd(), 0); // shrinking always finds room
    caret_ = anchor_ = from;
    return true;
}

bool EditBuffer::type(unsigned char character) {
    if (character < 0x20 || character == 0x7F) return false;
    const std::int32_t from = selectionStart();
    if (!splice(from, selectionEnd(), 1)) return false;
    text_[from] = static_cast<char>(character);
    caret_ = anchor_ = from + 1;
    return true;
}

bool EditBuffer::backspace() {
    if (hasSelection()) return removeSelection();
    if (caret_ == 0) return false;
    anchor_ = caret_ - 1;
    return removeSelection();
}

bool EditBuffer::deleteForward() {
    if (hasSelection()) return removeSelection();
    if (caret_ == length()) return false;
    anchor_ = caret_ + 1;
    return removeSelection();
}

bool EditBuffer::cut() {
    return removeSelection();
}

bool EditBuffer::paste(const char* bytes, std::int32_t limit) {
    if (!bytes || limit < 0) return false;
    const std::int32_t count = pasted(bytes, limit, [](char) {});
    if (count == 0) return removeSelection();
    const std::int32_t from = selectionStart();
    if (!splice(from, selectionEnd(), count)) return false;
    char* at = text_.data() + from;
    pasted(bytes, limit, [&at](char c) { *at++ = c; });
    caret_ = anchor_ = from + count;
    return true;
}

void EditBuffer::move(Move move, bool extend) {
    std::int32_t to = caret_;
    switch (move) {
    case Move::Left:
        to = !extend && hasSelection() ? selectionStart() : caret_ - 1;
        break;
    case Move::Right:
        to = !extend && hasSelection() ? selectionEnd() : caret_ + 1;
        break;
    case Move::Home:
        to = 0;
        break;
    case Move::End:
        to = length();
        break;
    }
    place(to, extend);
}

void EditBuffer::selectAll() {
    anchor_ = 0;
    caret_ = length();
}

void EditBuffer::place(std::int32_t position, bool extend) {
    caret_ = clamped(position);
    if (!extend) anchor_ = caret_;
}

void EditBuffer::selectWord(std::int32_t index) {
    const std::int32_t n = length();
    if (n == 0) return place(0, false);
    const std::int32_t at = index < 0 ? 0 : index >= n ? n - 1 : index;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes());
    const Kind kind = kindOf(b[at]);
    std::int32_t from = at;
    std::int32_t to = at + 1;
    while (from > 0 && kindOf(b[from - 1]) == kind) --from;
    while (to < n && kindOf(b[to]) == kind) ++to;
    anchor_ = from;
    caret_ = to;
}

std::int32_t EditBuffer::widthTo(std::int32_t position, TextMeasure measure) const {
    return position > 0 ? measure.width(measure.context, bytes(), position) : 0;
}

void EditBuffer::keepCaretShown(std::int32_t width, TextMeasure measure) {
    const std::int32_t caretX = widthTo(caret_, measure);
    const std::int64_t fullest = std::int64_t{widthTo(length(), measure)} + 1 - width;
    if (scroll_ > fullest) scroll_ = fullest > 0 ? static_cast<std::int32_t>(fullest) : 0;
    if (caretX < scroll_) scroll_ = caretX;
    const std::int64_t right = std::int64_t{scroll_} + width;
    if (caretX >= right) scroll_ = static_cast<std::int32_t>(std::int64_t{caretX} - width + 1);
}

// Widths grow with the position, so a binary search finds the first
// position whose width reaches x.
std::int32_t EditBuffer::positionAt(std::int32_t x, TextMeasure measure) const {
    const std::int64_t target = std::int64_t{x} + scroll_;
    std::int32_t low = 0;
    std::int32_t high = length();
    while (low < high) {
        const std::int32_t mid = low + (high - low) / 2;
        if (widthTo(mid, measure) < target)
            low = mid + 1;
        else
            high = mid;
    }
    if (low == 0) return 0;
    // x lies in the character before low: the nearer of its two edges.
    const std::int64_t after = widthTo(low, measure) - target;
    const std::int64_t before = target - widthTo(low - 1, measure);
    return after <= before ? low : low - 1;
}

std::int32_t EditBuffer::characterAt(std::int32_t x, TextMeasure measure) const {
    const std::int64_t target = std::int64_t{x} + scroll_;
    // The last character whose left edge is at or before x.
    std::int32_t low = 0;
    std::int32_t high = length() - 1;
    while (low < high) {
        const std::int32_t mid = low + (high - low + 1) / 2;
        if (widthTo(mid, measure) <= target)
            low = mid;
        else
            high = mid - 1;
    }
    return low > 0 ? low : 0;
}

} // namespace vell::tree
