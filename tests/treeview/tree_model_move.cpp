// The model's MoveNode and the drop's move of several nodes: the nodes with
// their subtrees to another place of the tree, the rows following the tree,
// the moved nodes selected, the first the anchor, scrolled into view.
#include "tree_model.h"

#include <algorithm>

namespace vell::test {

bool TreeModel::hasRow(int id) const {
    return id >= 0 && id < nodeCount() && id != root_ && nodes_[id].owned &&
           nodes_[id].parent >= 0 && rowOf(id) >= 0;
}

bool TreeModel::onOrBelowAny(int id, const std::vector<int>& tops) const {
    for (int x = id; x >= 0; x = nodes_[x].parent)
        if (std::find(tops.begin(), tops.end(), x) != tops.end()) return true;
    return false;
}

void TreeModel::setLevels(int id, int level) {
    nodes_[id].level = level;
    for (int c : nodes_[id].children) setLevels(c, level + 1);
}

bool TreeModel::movePlace(const std::vector<int>& ids, int target, std::int32_t position,
                          int& parent, std::size_t& index) const {
    if (ids.empty() || position < 0 || position > 2) return false;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!hasRow(ids[i])) return false;
        if (std::count(ids.begin(), ids.end(), ids[i]) > 1) return false;
        if (onOrBelowAny(nodes_[ids[i]].parent, ids)) return false; // below another
    }
    if (target < 0) {
        if (position != 2) return false;
        parent = root_;
    } else {
        if (!hasRow(target) || onOrBelowAny(target, ids)) return false;
        parent = position == 1 ? target : nodes_[target].parent;
    }
    const auto& children = nodes_[parent].children;
    std::vector<int> others;
    for (int c : children)
        if (std::find(ids.begin(), ids.end(), c) == ids.end()) others.push_back(c);
    if (target < 0 || position == 1)
        index = others.size();
    else
        index = static_cast<std::size_t>(std::find(others.begin(), others.end(), target) -
                                         others.begin()) +
                (position == 2 ? 1 : 0);
    // Where they are already: side by side in their order from there.
    const auto first = std::find(children.begin(), children.end(), ids[0]);
    const auto at = static_cast<std::size_t>(first - children.begin());
    const bool same = first != children.end() && at == index &&
                      children.size() - at >= ids.size() &&
                      std::equal(ids.begin(), ids.end(), first);
    return !same;
}

bool TreeModel::moveNodes(const std::vector<int>& ids, int target, std::int32_t position) {
    int parent = -1;
    std::size_t index = 0;
    if (busy() || !movePlace(ids, target, position, parent, index)) return false;
    if (position == 1 && !nodes_[target].expanded) {
        setExpandedAtRow(target, true, rowOf(target), false);
        requestRedraw();
        if (busy() || !nodes_[target].expanded || !movePlace(ids, target, position, parent, index))
            return false;
    }
    const int previous = !multi_ && isRow(selectedIndex_) ? rows_[selectedIndex_] : -1;
    for (int id : ids) {
        auto& from = nodes_[nodes_[id].parent].children;
        from.erase(std::find(from.begin(), from.end(), id));
    }
    auto& to = nodes_[parent].children;
    to.insert(to.begin() + static_cast<std::ptrdiff_t>(index), ids.begin(), ids.end());
    nodes_[parent].hasChildren = true;
    for (int id : ids) {
        nodes_[id].parent = parent;
        setLevels(id, nodes_[parent].level + 1);
    }
    rows_ = walk(true);
    bool changed = false;
    if (!multi_) {
        if (previous >= 0 && previous != ids[0] && nodes_[previous].selected) {
            nodes_[previous].selected = false;
            changed = true;
        }
    } else {
        for (int s : std::vector<int>(selectionOrder_)) {
            if (onOrBelowAny(s, ids)) continue;
            nodes_[s].selected = false;
            dropFromSet(s);
            changed = true;
        }
    }
    for (int id : ids) {
        if (nodes_[id].selected) continue;
        if (multi_) selectionOrder_.push_back(id);
        nodes_[id].selected = true;
        changed = true;
    }
    selectedIndex_ = rowOf(ids[0]);
    layoutDirty_ = true;
    scrollNodeToView(selectedIndex_);
    requestRedraw();
    if (changed) event("SelectionChanged", -1, -1, false, "");
    return true;
}

} // namespace vell::test
