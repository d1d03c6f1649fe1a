// The model's node drag through the mouse callbacks, as the control's rules
// give it: a press on a node arms it (and answers True), a drag past 4
// pixels starts it, each drag callback scrolls near an edge, expands a
// collapsed node the pointer rested on for 800 ms, and finds the place by
// the quarters of the row under the pointer; the release drops. The drag's
// own events have no handler in the worlds, so they raise nothing; a mark
// shown or taken away costs a redraw.
#include "tree_model.h"

#include <algorithm>
#include <cstdlib>

namespace vell::test {

void TreeModel::nodePressed(int id, std::int32_t x, std::int32_t y) {
    drag_ = NodeDrag{};
    drag_.pressed = id;
    drag_.x = x;
    drag_.y = y;
}

void TreeModel::endNodeDrag() {
    const bool marked = drag_.dragging && drag_.allowed;
    drag_ = NodeDrag{};
    if (marked) requestRedraw();
}

void TreeModel::checkNodeDrag() {
    if (drag_.pressed >= 0 && !hasRow(drag_.pressed)) drag_.pressed = -1;
    if (!drag_.dragging) return;
    bool gone = drag_.target >= 0 && !hasRow(drag_.target);
    for (int id : drag_.nodes) gone = gone || !hasRow(id);
    if (gone) endNodeDrag();
}

void TreeModel::mouseDrag(std::int32_t x, std::int32_t y, std::uint32_t tick) {
    // A press that may start an edit at its release no longer does once the
    // mouse moved.
    if (armed_ >= 0 && (x != armedX_ || y != armedY_)) armed_ = -1;
    if (drag_.pressed < 0 && !drag_.dragging) return;
    if (!drag_.dragging) {
        if (std::abs(x - drag_.x) <= 4 && std::abs(y - drag_.y) <= 4) return;
        const int pressed = drag_.pressed;
        drag_.pressed = -1;
        if (!hasRow(pressed)) {
            drag_ = NodeDrag{};
            return;
        }
        if (multi_ && nodes_[pressed].selected) {
            for (int s : selectionOrder_) {
                bool ancestorSelected = false;
                for (int p = nodes_[s].parent; p >= 0; p = nodes_[p].parent)
                    ancestorSelected = ancestorSelected || nodes_[p].selected;
                if (hasRow(s) && !ancestorSelected) drag_.nodes.push_back(s);
            }
            std::sort(drag_.nodes.begin(), drag_.nodes.end(),
                      [this](int a, int b) { return rowOf(a) < rowOf(b); });
        } else {
            drag_.nodes.push_back(pressed);
        }
        drag_.dragging = !drag_.nodes.empty();
        if (!drag_.dragging) return;
    }
    followDrag(x, y, tick);
}

void TreeModel::followDrag(std::int32_t x, std::int32_t y, std::uint32_t tick) {
    // Near an edge: one row that way, within the bar's range.
    const int step = y < rowsTop() + kRow ? -1 : y >= rowsTop() + rowsHeight_ - kRow ? 1 : 0;
    if (step != 0 && bar_.exists && bar_.shown) {
        const int hi = std::max(bar_.min, bar_.max);
        const int to = std::clamp(bar_.pos + step * kRow, bar_.min, hi);
        if (to != bar_.pos) setScrollbarValue(to);
    }
    // The place, from the rows as the last paint placed them.
    auto placeAt = [&](int& target, std::int32_t& position, std::int32_t& row) {
        target = -1;
        position = -1;
        row = -1;
        const int scroll =
            std::max(painted_ && firstVisibleRow_ >= 0 ? firstVisibleRow_ * kRow - firstRowOffset_
                                                       : scrollValue_,
                     0);
        const int offset = (scroll / kRow) * kRow - scroll;
        const int fromTop = y - rowsTop();
        if (x < 2 || x >= 2 + rowsWidth_ || fromTop < 0 || fromTop >= rowsHeight_) return;
        if (fromTop < offset) return;
        const int r = (fromTop + scroll) / kRow;
        if (r < rowCount()) {
            row = r;
            target = rows_[r];
            const int within = fromTop - (r * kRow - scroll);
            position = within <= 4 ? 0 : within >= 13 ? 2 : 1;
        } else if (!nodes_[root_].children.empty()) {
            target = nodes_[root_].children.back();
            position = 2;
        }
    };
    int target = -1, row = -1;
    std::int32_t position = -1;
    placeAt(target, position, row);
    // Resting on a collapsed node with an expander.
    const bool candidate = target >= 0 && row >= 0 && nodes_[target].hasChildren &&
                           !nodes_[target].expanded && !onOrBelowAny(target, drag_.nodes);
    if (!candidate) {
        drag_.hover = -1;
    } else if (drag_.hover != target) {
        drag_.hover = target;
        drag_.hoverSince = tick;
    } else if (tick - drag_.hoverSince >= 800) {
        drag_.hover = -1;
        if (!busy() && !nodes_[target].expanded) {
            setExpandedAtRow(target, true, row, false);
            requestRedraw();
        }
    }
    checkNodeDrag();
    if (!drag_.dragging) return;
    if (row >= 0 && !hasRow(target)) placeAt(target, position, row);
    if (target == drag_.target && position == drag_.position) return;
    const bool wasMarked = drag_.allowed;
    int parent = -1;
    std::size_t index = 0;
    drag_.target = target;
    drag_.position = position;
    drag_.allowed = target >= 0 && movePlace(drag_.nodes, target, position, parent, index);
    if (wasMarked || drag_.allowed) requestRedraw();
}

bool TreeModel::nodeDragMouseUp() {
    if (drag_.pressed < 0 && !drag_.dragging) return false;
    if (!drag_.dragging) {
        endNodeDrag();
        return false;
    }
    checkNodeDrag();
    if (!drag_.dragging) return true;
    if (!drag_.allowed) {
        endNodeDrag();
        return true;
    }
    const std::vector<int> nodes = drag_.nodes;
    const int target = drag_.target;
    const std::int32_t position = drag_.position;
    endNodeDrag();
    moveNodes(nodes, target, position);
    return true;
}

} // namespace vell::test
