// The model's check boxes: states set by the user's code and by the user,
// with AutoTriState giving a state to the descendants and each ancestor
// following its children, and the events that tell the user's handlers.
#include "tree_model.h"

#include <algorithm>

namespace vell::test {

void TreeModel::setCheckBoxes(bool on) {
    if (checkBoxes_ == on) return;
    checkBoxes_ = on;
    markLayout();
}

// The state of a parent from its children, or -1 when it keeps its own.
namespace {
int fromChildren(const std::vector<ModelNode>& nodes, int id) {
    const ModelNode& n = nodes[id];
    if (n.children.empty() || n.level <= 1) return -1;
    int checked = 0, mixed = 0;
    for (int c : n.children) {
        checked += nodes[c].checkState == 1;
        mixed += nodes[c].checkState == 2;
    }
    if (checked == static_cast<int>(n.children.size())) return 1;
    return checked == 0 && mixed == 0 ? 0 : 2;
}
} // namespace

void TreeModel::followChildren(int parent) {
    for (int p = parent; p >= 0;) {
        const int s = fromChildren(nodes_, p);
        if (s < 0 || s == nodes_[p].checkState) return;
        nodes_[p].checkState = s;
        p = nodes_[p].parent;
    }
}

void TreeModel::settleSubtree(int top) {
    // The deepest first: each child's subtree before its parent.
    auto settle = [&](int id, auto& self) -> void {
        for (int c : nodes_[id].children) self(c, self);
        const int s = fromChildren(nodes_, id);
        if (s >= 0) nodes_[id].checkState = s;
    };
    settle(top, settle);
    followChildren(nodes_[top].parent);
}

bool TreeModel::applyCheckState(int id, int state) {
    ModelNode& n = nodes_[id];
    if (n.checkState == state) return false;
    n.checkState = state;
    if (n.owned && autoTri_) {
        if (state != 2) {
            std::vector<int> todo(n.children);
            while (!todo.empty()) {
                const int c = todo.back();
                todo.pop_back();
                nodes_[c].checkState = state;
                todo.insert(todo.end(), nodes_[c].children.begin(), nodes_[c].children.end());
            }
        }
        followChildren(n.parent);
    }
    return true;
}

void TreeModel::setCheckState(int id, std::int32_t state) {
    if (state < 0 || state > 2) return;
    const bool changed = applyCheckState(id, state);
    if (!changed || !nodes_[id].owned) return;
    if (checkBoxes_) requestRedraw();
    event("NodeCheckChanged", id, -1, false,
          nodes_[id].text + " " + std::to_string(nodes_[id].checkState));
}

bool TreeModel::toggleByUser(int id, bool alsoSelected) {
    if (busy() || !nodes_[id].owned) return false;
    const int state = nodes_[id].checkState == 1 ? 0 : 1;
    // The handler runs as while rows move: no changes of rows or selection.
    event("NodeCheckChanging", id, state, true, nodes_[id].text + " " + std::to_string(state));
    if (keepCheckState || !nodes_[id].owned) return true;
    std::vector<std::pair<int, int>> targets; // node, state before
    if (alsoSelected && multi_)
        for (int r : rows_)
            if (r == id || nodes_[r].selected) targets.push_back({r, nodes_[r].checkState});
    if (std::none_of(targets.begin(), targets.end(), [&](auto& t) { return t.first == id; }))
        targets = {{id, nodes_[id].checkState}};
    for (const auto& t : targets) applyCheckState(t.first, state);
    if (checkBoxes_) requestRedraw();
    for (const auto& [n, before] : targets)
        if (nodes_[n].owned && nodes_[n].checkState != before)
            event("NodeCheckChanged", n, -1, false,
                  nodes_[n].text + " " + std::to_string(nodes_[n].checkState));
    return true;
}

void TreeModel::pressBox(int id, std::int32_t row) {
    pressedBox_ = id;
    pressedBoxRow_ = row;
    lastClickRow_ = -1;
    requestRedraw();
}

void TreeModel::endBoxPress() {
    if (pressedBox_ < 0) return;
    pressedBox_ = pressedBoxRow_ = -1;
    requestRedraw();
}

void TreeModel::boxMouseUp(std::int32_t x, std::int32_t y) {
    if (pressedBox_ < 0) return;
    const int id = pressedBox_;
    const std::int32_t r = hitRow(y);
    const bool onBox =
        r >= 0 && r == pressedBoxRow_ && rows_[r] == id && nodePart(id, x, y, r) == 3;
    endBoxPress();
    if (onBox) toggleByUser(id, false);
}

} // namespace vell::test
