// The model's MoveNode: the node with its subtree to another place of the
// tree, the rows following the tree, the moved node selected and the anchor,
// scrolled into view.
#include "tree_model.h"

#include <algorithm>

namespace vell::test {

bool TreeModel::hasRow(int id) const {
    return id >= 0 && id < nodeCount() && id != root_ && nodes_[id].owned &&
           nodes_[id].parent >= 0 && rowOf(id) >= 0;
}

bool TreeModel::onOrBelow(int id, int top) const {
    for (int x = id; x >= 0; x = nodes_[x].parent)
        if (x == top) return true;
    return false;
}

void TreeModel::setLevels(int id, int level) {
    nodes_[id].level = level;
    for (int c : nodes_[id].children) setLevels(c, level + 1);
}

bool TreeModel::movePlace(int id, int target, std::int32_t position, int& parent,
                          std::size_t& index) const {
    if (position < 0 || position > 2 || !hasRow(id)) return false;
    if (target < 0) {
        if (position != 2) return false;
        parent = root_;
    } else {
        if (!hasRow(target) || onOrBelow(target, id)) return false;
        parent = position == 1 ? target : nodes_[target].parent;
    }
    std::vector<int> others;
    for (int c : nodes_[parent].children)
        if (c != id) others.push_back(c);
    if (target < 0 || position == 1)
        index = others.size();
    else
        index = static_cast<std::size_t>(std::find(others.begin(), others.end(), target) -
                                         others.begin()) +
                (position == 2 ? 1 : 0);
    if (nodes_[id].parent == parent) {
        const auto& c = nodes_[parent].children;
        if (static_cast<std::size_t>(std::find(c.begin(), c.end(), id) - c.begin()) == index)
            return false; // where it is already
    }
    return true;
}

bool TreeModel::moveNode(int id, int target, std::int32_t position) {
    int parent = -1;
    std::size_t index = 0;
    if (busy() || !movePlace(id, target, position, parent, index)) return false;
    if (position == 1 && !nodes_[target].expanded) {
        setExpandedAtRow(target, true, rowOf(target), false);
        requestRedraw();
        if (busy() || !nodes_[target].expanded || !movePlace(id, target, position, parent, index))
            return false;
    }
    const int previous = !multi_ && isRow(selectedIndex_) ? rows_[selectedIndex_] : -1;
    auto& from = nodes_[nodes_[id].parent].children;
    from.erase(std::find(from.begin(), from.end(), id));
    auto& to = nodes_[parent].children;
    to.insert(to.begin() + static_cast<std::ptrdiff_t>(index), id);
    nodes_[id].parent = parent;
    nodes_[parent].hasChildren = true;
    setLevels(id, nodes_[parent].level + 1);
    rows_ = walk(true);
    bool changed = false;
    if (!multi_) {
        if (previous >= 0 && previous != id && nodes_[previous].selected) {
            nodes_[previous].selected = false;
            changed = true;
        }
    } else {
        for (int s : std::vector<int>(selectionOrder_)) {
            if (onOrBelow(s, id)) continue;
            nodes_[s].selected = false;
            dropFromSet(s);
            changed = true;
        }
    }
    if (!nodes_[id].selected) {
        if (multi_) selectionOrder_.push_back(id);
        nodes_[id].selected = true;
        changed = true;
    }
    selectedIndex_ = rowOf(id);
    layoutDirty_ = true;
    scrollNodeToView(selectedIndex_);
    requestRedraw();
    if (changed) event("SelectionChanged", -1, -1, false, "");
    return true;
}

} // namespace vell::test
