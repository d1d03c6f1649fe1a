// The text of a rename while it is edited: Windows-1252 bytes, a caret and
// the anchor of a selection, the editing keys, the clipboard's cuts and
// pastes, word bounds for a double click and the scroll that keeps the
// caret shown in the editor's box. It calls no host and no system: the
// caller measures the text (TextMeasure), talks to the clipboard and draws.
//
// Positions are byte offsets from 0 to length(), the caret's places between
// characters; the selection runs between the anchor and the caret, either
// way round. Every call takes any value: positions outside the text are
// brought to its nearer end.
#pragma once

#include "treeview/core/growbuffer.h"

#include <cstdint>

namespace vell::tree {

// A run of bytes of the text (not NUL-terminated).
struct EditText {
    const char* bytes;
    std::int32_t length;
};

// How many pixels wide the caller's font draws a run of bytes. Widths of
// longer runs from the same start are never smaller.
struct TextMeasure {
    std::int32_t (*width)(void* context, const char* bytes, std::int32_t length);
    void* context;

    // Any callable taking (const char*, std::int32_t), used for the call.
    template <class F>
    static TextMeasure of(F& f) {
        return {[](void* c, const char* b, std::int32_t n) -> std::int32_t {
                    return (*static_cast<F*>(c))(b, n);
                },
                &f};
    }
};

class EditBuffer {
  public:
    EditBuffer() = default;

    // Starts over with the text (a nil text is empty): all of it selected,
    // the caret at its end, nothing scrolled. False, and empty, when there
    // is no room for it.
    bool start(const char* text, std::int32_t length);
    // Empty, with its heap block given back.
    void reset();

    EditText text() const { return {bytes(), text_.size()}; }
    std::int32_t length() const { return text_.size(); }
    std::int32_t caret() const { return caret_; }
    std::int32_t anchor() const { return anchor_; }
    std::int32_t selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::int32_t selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool hasSelection() const { return caret_ != anchor_; }
    // What a copy puts on the clipboard.
    EditText selected() const {
        return {bytes() + selectionStart(), selectionEnd() - selectionStart()};
    }

    // Editing. Each answers whether the text changed; when it did not
    // (nothing to do, a character that is not typed, no room) nothing else
    // changed either. After a change no text is selected.
    //
    // A typed character replaces the selection or goes in at the caret; the
    // control characters (below 32, and 127) are not typed.
    bool type(unsigned char character);
    // The selection goes, or else the character before (Backspace) or
    // after (Delete) the caret.
    bool backspace();
    bool deleteForward();
    // The selection goes (the caller has copied it first).
    bool cut();
    // The bytes replace the selection, up to a NUL or `limit` bytes, each
    // line break (CR, LF or CR LF) becoming one space. The bytes must not
    // lie in this buffer.
    bool paste(const char* bytes, std::int32_t limit);

    // The caret. Left and Right go by one character; Home and End to the
    // text's ends. With extend (Shift) the anchor stays and the selection
    // grows or shrinks; without, a selection ends: Left and Right then put
    // the caret at its start or its end.
    enum class Move : std::uint8_t { Left, Right, Home, End };
    void move(Move move, bool extend);
    void selectAll();
    // A press (or, with extend, a drag) puts the caret at the position.
    void place(std::int32_t position, bool extend);
    // A double click on the character at index selects the run it is part
    // of: a word (letters, digits and _ of Windows-1252), spaces, or other
    // signs.
    void selectWord(std::int32_t index);

    // Pixels of the text scrolled out of the box on the left. Coordinates x
    // below are pixels from the box's left edge of text.
    std::int32_t scroll() const { return scroll_; }
    // Scrolls as little as shows the caret (one pixel wide) inside a box
    // `width` pixels wide, and no further than leaves the text's end (and
    // the caret after it) at the box's right edge.
    void keepCaretShown(std::int32_t width, TextMeasure measure);
    // The caret position nearest to x, for a press; the character under x,
    // for a double click (0 in an empty text).
    std::int32_t positionAt(std::int32_t x, TextMeasure measure) const;
    std::int32_t characterAt(std::int32_t x, TextMeasure measure) const;

  private:
    // The bytes through a const buffer: GrowBuffer hands out its items
    // writable only, and they are only read here.
    const char* bytes() const { return const_cast<Text&>(text_).data(); }
    std::int32_t clamped(std::int32_t position) const;
    bool splice(std::int32_t from, std::int32_t to, std::int32_t count);
    bool removeSelection();
    std::int32_t widthTo(std::int32_t position, TextMeasure measure) const;

    using Text = GrowBuffer<char, 64>;
    Text text_;
    std::int32_t caret_ = 0;
    std::int32_t anchor_ = 0;
    std::int32_t scroll_ = 0;
};

} // namespace vell::tree
