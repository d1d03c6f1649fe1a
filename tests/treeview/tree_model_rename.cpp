// The model's renaming in place: an edit of a node's text as the control
// keeps it (text, caret, anchor), started by RenameNode, F2 and the slow
// second click, fed by the keys, and ended keeping or dropping the text.
#include "tree_model.h"

#include <algorithm>

namespace vell::test {

// With multi_ off the node's own flag is enough; with it on, selectionOrder_ must also hold a
// single entry.
bool TreeModel::onlySelected(int id) const {
    if (!nodes_[id].selected) return false;
    return !multi_ || selectionOrder_.size() == 1;
}

// Walks up from the edited node's parent, so an edit of id itself goes on. An edit below id is
// dropped without storing its text and without an event, unlike in endRename.
void TreeModel::dropEditUnder(int id) {
    if (edit_ < 0) return;
    for (int p = nodes_[edit_].parent; p >= 0; p = nodes_[p].parent)
        if (p == id) {
            edit_ = -1;
            return;
        }
}

void TreeModel::renameNode(int id) {
    if (!allowRename || busy() || id < 0 || !nodes_[id].owned || rowOf(id) < 0) return;
    if (edit_ >= 0) {
        if (edit_ == id) return;
        endRename(true);
    }
    event("BeforeNodeRename", id, -1, false, nodes_[id].text);
    if (!hasFocus_) setFocus(true);
    // The event and the focus change lie between the first checks and the edit, so another edit, a
    // busy model or a lost row is looked for again.
    if (edit_ >= 0 || busy() || rowOf(id) < 0) return;
    scrollNodeToView(rowOf(id));
    edit_ = id;
    editText_ = nodes_[id].text;
    // Caret at the end and anchor at 0 select the whole text: for "n12" they are 3 and 0, and
    // typing Q leaves "Q".
    caret_ = static_cast<std::int32_t>(editText_.size());
    anchor_ = 0;
    requestRedraw();
}

void TreeModel::endRename(bool keep) {
    if (edit_ < 0) return;
    const int id = edit_;
    // Cleared before the event, so that an endRename reached from there returns at once.
    edit_ = -1;
    const std::string text = editText_;
    const bool changed = keep && text != nodes_[id].text;
    requestRedraw();
    if (!changed) return;
    // Raised before the text is stored, so it can carry the old text and then the new one, as in
    // "n1 n2".
    event("AfterNodeRename", id, -1, false, nodes_[id].text + " " + text);
    nodes_[id].text = text;
    if (nodes_[id].owned) requestRedraw();
}

bool TreeModel::editorKey(std::int32_t first, std::int32_t second, std::int32_t modifiers) {
    if (edit_ < 0) return false;
    const bool extend = (modifiers & kShift) != 0;
    const bool control = (modifiers & kControl) != 0;
    const auto length = static_cast<std::int32_t>(editText_.size());
    const std::int32_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    // 37, 39, 46, 36 and 35 are also the characters % ' . $ and #, so both codes must agree to
    // mean the key; 46 with another second code types a dot.
    auto named = [&](std::int32_t code) { return first == code && second == code; };
    auto place = [&](std::int32_t at) {
        caret_ = std::clamp(at, 0, length);
        if (!extend) anchor_ = caret_;
    };
    auto replace = [&](std::int32_t a, std::int32_t b, const std::string& with) {
        editText_.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a), with);
        caret_ = anchor_ = a + static_cast<std::int32_t>(with.size());
    };
    if (first == 13 || first == 9) {
        endRename(true);
    } else if (first == 27) {
        endRename(false);
    } else if (first == 8) {
        if (from < to)
            replace(from, to, "");
        else if (caret_ > 0)
            replace(caret_ - 1, caret_, "");
    } else if (named(46) || first == 127) {
        if (from < to)
            replace(from, to, "");
        else if (caret_ < length)
            replace(caret_, caret_ + 1, "");
    } else if (named(37)) {
        place(!extend && from < to ? from : caret_ - 1);
    } else if (named(39)) {
        place(!extend && from < to ? to : caret_ + 1);
    } else if (named(36)) {
        place(0);
    } else if (named(35)) {
        place(length);
    } else if (first == 1 || (control && (first == 'A' || first == 'a'))) {
        anchor_ = 0;
        caret_ = length;
    } else if (first == 24 || (control && (first == 'X' || first == 'x'))) {
        if (from < to) replace(from, to, ""); // cut: what goes to the clipboard is not modelled
    } else if (first == 3 || first == 22 ||
               (control && (first == 'C' || first == 'c' || first == 'V' || first == 'v'))) {
        // copy, and paste (the world sends none)
    } else if (!control && first >= 32 && first <= 255 && first != 127 &&
               (first != second || first == ' ' || (first >= '0' && first <= '9') ||
                (first >= 'A' && first <= 'Z'))) {
        replace(from, to, std::string(1, static_cast<char>(first)));
    }
    if (edit_ >= 0) requestRedraw();
    // True even for a key that changed nothing, so keyDown raises no KeyDown for keys that reach
    // an open edit.
    return true;
}

} // namespace vell::test
