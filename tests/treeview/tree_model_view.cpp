// The model's view and input: layout, the scroll range and the bar window,
// paints and redraws, the getters and setters of the scroll position, the
// wheel and the bar's messages, focus, the hit test, clicks and arrow keys.
#include "tree_model.h"

#include "treeview/view/geometry.h"

#include <algorithm>

namespace vell::test {

// ---- layout and painting ------------------------------------------------------

void TreeModel::setMaximum(int m) {
    bar_.min = 1;
    bar_.max = std::max(m, 1);
    // The position is set again only after min and max, so that it meets the new range.
    bar_.setScrollPos(bar_.pos);
    bar_.enabled = m > 1;
}

// Answers whether the rows need a bar, and brings scrollValue_ and the bar into the new range.
// With 18 for kRow, 10 rows take 180; in a rowsHeight_ of 146 that gives a maximum of 34.
bool TreeModel::updateScrollRange() {
    layoutDirty_ = false;
    const std::int32_t total = rowCount() * kRow;
    const bool needed = total > rowsHeight_;
    // Before the first paint makes a bar, only the maximum is noted; scrollValue_ stays as it is,
    // even beyond it.
    if (!bar_.exists) {
        scrollMaxWithoutBar_ = needed ? total - rowsHeight_ : 1;
        return needed;
    }
    if (needed) {
        const std::int32_t m = total - rowsHeight_;
        if (scrollValue_ > m) {
            bar_.setScrollPos(m);
            scrollValue_ = m;
        }
        setMaximum(m);
        if (!bar_.shown) showBar(true);
        if (scrollValue_ != bar_.pos) setPosition(scrollValue_);
        return true;
    }
    if (bar_.shown) showBar(false);
    // Without need of a bar the rest position is 1, the bar's minimum; a scrollValue_ of 0 is left
    // alone.
    if (scrollValue_ > 1) {
        bar_.setScrollPos(1);
        scrollValue_ = 1;
    }
    setMaximum(1);
    return false;
}

// A rowsWidth_ of 0 marks that there is nothing to draw, which paintWhole and settled test. These
// early returns leave layoutDirty_ set, so a later paint tries again.
void TreeModel::layout() {
    if (width_ <= 0 || height_ <= 0) {
        rowsWidth_ = 0;
        return;
    }
    rowsHeight_ = height_ - 4;
    if (rowsHeight_ <= 0) {
        rowsWidth_ = 0;
        return;
    }
    const bool needed = updateScrollRange();
    // A width of 200 leaves 196 for the rows, or 178 beside a bar; a width of 20 with a bar would
    // give -2 and is held at 0.
    rowsWidth_ = std::max(0, width_ - 4 - (needed ? 18 : 0));
}

// With a bar and drawing not locked, readers get the numbers of the last layout, even if it is out
// of date. Otherwise the layout is done now, and marked dirty again so that the next paint repeats
// it.
void TreeModel::layoutForReading() {
    if (bar_.exists && !lock_) return;
    layout();
    layoutDirty_ = true;
}

void TreeModel::paintWhole() {
    // Runs before the dirty check, so changes made by the callback can still enter this paint's
    // layout.
    if (onPaint) onPaint();
    if (layoutDirty_) layout();
    if (rowsWidth_ == 0) return;
    firstVisibleRow_ = scrollValue_ / kRow;
    // Zero or negative: with 18 for kRow, a scrollValue_ of 40 gives first row 2 and offset 36 -
    // 40 = -4.
    firstRowOffset_ = firstVisibleRow_ * kRow - scrollValue_;
}

void TreeModel::redraw() {
    if (painted_) paintWhole();
}

void TreeModel::paint() {
    if (!bar_.exists && runtime_) {
        bar_ = ModelBar{};
        bar_.exists = true;
        bar_.shown = true;
        // The new bar takes over what was scrolled while there was none.
        bar_.setScrollPos(scrollValue_);
    }
    painted_ = true;
    paintWhole();
    // Read only after painting, because the layout in there may show or hide the bar.
    if (bar_.exists && bar_.shown) bar_.visible = true;
}

// hitRow goes by the rows as last painted, nodePart by the current scrollValue_; the two agree on
// a point only while this holds.
bool TreeModel::settled() const {
    return painted_ && rowsWidth_ > 0 && firstVisibleRow_ == scrollValue_ / kRow &&
           firstRowOffset_ == firstVisibleRow_ * kRow - scrollValue_;
}

void TreeModel::resize(std::int32_t width, std::int32_t height) {
    width_ = width;
    height_ = height;
    layout();
}

void TreeModel::setLockDrawing(bool value) {
    lock_ = value;
    if (!value) requestRedraw();
}

// ---- the scroll position ------------------------------------------------------

std::int32_t TreeModel::scrollbarMax() {
    layoutForReading();
    return bar_.exists ? bar_.max : scrollMaxWithoutBar_;
}

std::int32_t TreeModel::scrollbarValue() {
    layoutForReading();
    return bar_.exists ? bar_.pos : scrollValue_;
}

void TreeModel::setScrollbarValue(std::int32_t value) {
    layoutForReading();
    if (bar_.exists) {
        // With a bar the lowest value is its min, so 0 becomes 1 after setMaximum; without one, 0
        // is kept.
        value = std::clamp(value, bar_.min, bar_.max);
        scrolledTo(value);
        setPosition(value);
        if (bar_.shown) redraw();
        return;
    }
    scrolledTo(value > scrollMaxWithoutBar_ ? scrollMaxWithoutBar_ : value < 0 ? 0 : value);
}

std::int32_t TreeModel::measure(std::int32_t part) {
    switch (part) {
    case 0:
    case 3:
    case 4:
        return kRow;
    case 1:
        layoutForReading();
        return rowsHeight_;
    case 2:
        layoutForReading();
        return rowsWidth_;
    default:
        return 0;
    }
}

// The row is not checked here: one out of range gives a position that setScrollbarValue limits.
void TreeModel::scrollNodeToView(std::int32_t row) {
    const std::int32_t top = row * kRow, bottom = top + kRow;
    // Must come before scrollValue_ is read, since measuring may lay out and so change it.
    const std::int32_t h = measure(1);
    // The rows as drawn: the bar reads 1 at the top, where they are drawn
    // unscrolled.
    const std::int32_t v = scrollValue_;
    if (bottom > v + h)
        setScrollbarValue(bottom - h);
    else if (top < v)
        setScrollbarValue(top);
}

// The size of delta does not matter, only its sign: 480 moves one row down just as 1 does.
bool TreeModel::wheel(std::int32_t delta) {
    if (!bar_.exists || !bar_.shown || delta == 0) return true;
    const int p = bar_.pos;
    if (delta > 0)
        setPosition(std::min(p + kRow, bar_.max));
    else
        setPosition(p - kRow > 0 ? p - kRow : 0);
    syncFromBar();
    return true;
}

void TreeModel::vscroll(int code, int trackPos) {
    const int p = bar_.pos;
    switch (code) {
    case 0: // line up
    case 2: // page up
        // At the end of the range nothing is redrawn, while an unknown code still reaches the
        // redraw below.
        if (p <= bar_.min) return;
        bar_.setScrollPos(p - (code == 0 ? kRow : 30));
        break;
    case 1: // line down
    case 3: // page down
        if (p >= bar_.max) return;
        bar_.setScrollPos(p + (code == 1 ? kRow : 30));
        break;
    case 4: // thumb position
    case 5: // thumb track
        bar_.setScrollPos(trackPos);
        break;
    default:
        break;
    }
    // Takes the position the bar holds now, not the one asked for.
    scrolledTo(bar_.pos);
    redraw();
}

void TreeModel::thumbDragged(int pos) {
    bar_.pos = pos;
    scrolledTo(pos);
    redraw();
}

// ---- focus, hit test and clicks -----------------------------------------------

void TreeModel::setFocus(bool focus) {
    // No change means no event, so mouseDown can ask for the focus on every press.
    if (hasFocus_ == focus) return;
    if (!focus) endNodeDrag();
    hasFocus_ = focus;
    if (!focus) {
        armed_ = -1;
        // Comes after hasFocus_ is cleared and before LostFocus, so a changed text raises
        // AfterNodeRename first.
        endRename(true);
    }
    redraw();
    event(focus ? "GotFocus" : "LostFocus", -1, -1, false, "");
}

std::int32_t TreeModel::hitRow(std::int32_t y) const {
    const std::int32_t y1 = y - rowsTop();
    std::int32_t o = firstRowOffset_;
    // A row's lower edge belongs to the next one: with first row 2, offset -4 and 18 for kRow, y1
    // of 13 is row 2 and 14 is row 3.
    for (std::int32_t r = firstVisibleRow_; r < rowCount(); ++r, o += kRow)
        if (o <= y1 && y1 < o + kRow) return r;
    return -1;
}

// Where a row's parts lie is the control's own rule (its tests pin the
// numbers), so the model follows a new part of a row as the control does.
std::int32_t TreeModel::nodePart(int id, std::int32_t x, std::int32_t y, std::int32_t row) const {
    const ModelNode& n = nodes_[id];
    tree::RowTraits traits;
    traits.level = n.level;
    traits.hasExpander = n.hasChildren;
    traits.fullRow = fullRowHighlight;
    traits.checkBox = checkBoxes_;
    const tree::RowGeometry g = tree::rowGeometryFor(traits);
    const std::int32_t xr = x - 2, yr = y - rowsTop() - (row * kRow - scrollValue_);
    // Expander and box are asked before the hit area, so they win wherever it covers them too.
    if (g.hasExpander && g.expander.contains(xr, yr)) return 1;
    if (g.hasCheckBox && g.checkBox.contains(xr, yr)) return 3;
    return g.hitArea.contains(xr, yr) ? 2 : 0;
}

ModelHit TreeModel::nodeFromPoint(std::int32_t x, std::int32_t y) {
    if (bar_.exists && bar_.shown && x > width_ - 16 - 1) return ModelHit{-1, -1, 6};
    const std::int32_t r = hitRow(y);
    if (r < 0) return ModelHit{-1, -1, 7};
    return ModelHit{rows_[r], r, nodePart(rows_[r], x, y, r)};
}

void TreeModel::clickSelect(int id, std::int32_t row, std::int32_t modifiers) {
    if ((modifiers & kControl) && multi_) {
        if (nodes_[id].selected)
            deselectNode(id, row);
        else
            selectNode(id, row, true);
        requestRedraw();
        event("SelectionChanged", -1, -1, false, "");
    } else if ((modifiers & kShift) && selectedIndex_ >= 0 && multi_) {
        // The row at selectedIndex_ is left out of the range: from 2, a click on row 5 selects 3
        // to 5, one on row 0 selects 0 to 1, and one on row 2 does nothing.
        const std::int32_t s = selectedIndex_;
        if (row > s)
            selectRange(s + 1, row);
        else if (row < s)
            selectRange(row, s - 1);
    } else if (!nodes_[id].selected) {
        if (multi_) clearSelection();
        selectNode(id, row, false);
        requestRedraw();
        event("SelectionChanged", -1, -1, false, "");
    }
}

bool TreeModel::mouseDown(std::int32_t x, std::int32_t y, std::int32_t modifiers,
                          std::uint32_t tick) {
    endBoxPress();
    endNodeDrag(); // a press starts anew
    armed_ = -1;
    // A press ends an edit, keeping its text (the world presses in no box).
    const bool wasRenaming = edit_ >= 0;
    endRename(true);
    // Read before the focus is taken, so a press that only brings the focus cannot arm a rename.
    const bool focused = hasFocus_;
    setFocus(true);
    cancel_ = false;
    event("MouseDown", -1, -1, false, std::to_string(x) + " " + std::to_string(y));
    const bool answer = handlerAnswer;
    if (cancel_) return answer;
    bool armed = false;
    const std::int32_t r = hitRow(y);
    if (r < 0) {
        nodeEvent("AfterMouseDown", -1, -1, false);
        return answer;
    }
    const int id = rows_[r];
    switch (nodePart(id, x, y, r)) {
    case 3:
        if (!answer) pressBox(id, r);
        return true;
    case 1:
        toggleRow(r);
        break;
    case 2: {
        // Asked before clickSelect, which would select the node itself. With a doubleClickTime of
        // 500, 499 on the same row is a double click, 501 may be a slow one, and exactly 500 is
        // neither.
        const bool slow = !wasRenaming && allowRename && focused && onlySelected(id) &&
                          tick - lastClickTime_ > doubleClickTime;
        const bool twice = r == lastClickRow_ && tick - lastClickTime_ < doubleClickTime;
        nodeEvent(twice ? "NodeDoubleClick" : "NodeMouseDown", id, r, false);
        // Noted before the cancel check, so a cancelled press still counts as the first of a
        // double click.
        lastClickRow_ = r;
        lastClickTime_ = tick;
        if (cancel_) return answer;
        // The handler may have changed the rows, so the node's row is looked up again.
        const std::int32_t now = rowOf(id);
        if (now >= 0) clickSelect(id, now, modifiers);
        if (slow) {
            armed_ = id;
            armedX_ = x;
            armedY_ = y;
        }
        // Node drag: the press may start one, and asks the host for the drags.
        if (allowNodeDrag && rowOf(id) >= 0) {
            nodePressed(id, x, y);
            armed = true;
        }
        break;
    }
    default:
        break;
    }
    const std::int32_t now = rowOf(id);
    nodeEvent("AfterMouseDown", now < 0 ? -1 : id, now, false);
    return armed_ >= 0 || armed ? true : answer;
}

void TreeModel::mouseUp(std::int32_t x, std::int32_t y) {
    if (nodeDragMouseUp()) return;
    if (armed_ >= 0) {
        const int id = armed_;
        armed_ = -1;
        // The press only armed the rename; focus, row and selection may have changed before the
        // release, so they are tested again.
        if (hasFocus_ && rowOf(id) >= 0 && onlySelected(id)) renameNode(id);
        return;
    }
    boxMouseUp(x, y);
}

// ---- keys ---------------------------------------------------------------------

void TreeModel::moveSelection(bool down, bool extend) {
    const std::int32_t s = selectedIndex_;
    // With nothing selected s is -1 and neither direction moves; nor does the last row down or the
    // first row up.
    if (down ? (s < 0 || s >= rowCount() - 1) : s <= 0) return;
    const std::int32_t n = down ? s + 1 : s - 1;
    if (!multi_) {
        selectRow(n);
    } else if (extend) {
        selectNode(rows_[n], n, true);
    } else {
        clearSelection();
        selectRow(n);
    }
    // The least scroll that shows the new row, whichever way it lies.
    const std::int32_t top = selectedIndex_ * kRow, bottom = top + kRow;
    // With 18 for kRow and a rowsHeight_ of 146, row 9 seen from 0 scrolls to 180 - 146 = 34; row
    // 1 seen from 34 scrolls to its top, 18.
    const std::int32_t to = bottom > scrollValue_ + rowsHeight_ ? bottom - rowsHeight_
                            : top < scrollValue_                ? top
                                                                : scrollValue_;
    if (!bar_.exists || to == scrollValue_) {
        requestRedraw();
    } else {
        setPosition(std::clamp(to, 0, std::max(bar_.max, 0)));
        syncFromBar();
    }
    event("SelectionChanged", -1, -1, false, "");
}

bool TreeModel::keyDown(std::int32_t key, std::int32_t modifiers) {
    return keyDown(key, 0, modifiers);
}

bool TreeModel::keyDown(std::int32_t key, std::int32_t second, std::int32_t modifiers) {
    if (editorKey(key, second, modifiers)) return true;
    cancel_ = false;
    event("KeyDown", -1, -1, false,
          std::to_string(key) + " " + std::to_string(second) + " " + std::to_string(modifiers));
    const bool answer = handlerAnswer;
    if (cancel_) return answer;
    // Arrows are handled before the handler's answer is looked at, so only cancel_ stops them; an
    // answer of true stops F2 and Space.
    if ((key == 38 || key == 40) && (second == 0 || second == key)) {
        moveSelection(key == 40, (modifiers & kShift) != 0);
        return true;
    }
    if (answer) return answer;
    // F2 renames the anchor's node.
    if (key == 113 && second == 113 && allowRename && isRow(selectedIndex_)) {
        renameNode(rows_[selectedIndex_]);
        return true;
    }
    // Check boxes: Space toggles the anchor's box, and the selected ones'.
    if (key == 32 && checkBoxes_ && !busy())
        return isRow(selectedIndex_) && toggleByUser(rows_[selectedIndex_], true);
    return answer;
}

} // namespace vell::test
