// The model's tree, rows and selection: linking, giving rows, expanding and
// collapsing with their events, removal, and the selection operations.
#include "tree_model.h"

#include <algorithm>

namespace vell::test {

TreeModel::TreeModel(bool multiSelection, bool runtime, std::int32_t width, std::int32_t height)
    : multi_(multiSelection), runtime_(runtime), width_(width), height_(height) {
    newRoot();
}

// The root has no row. Its level of 1 puts top-level nodes at level 2, and being expanded and
// owned lets their rows be shown.
void TreeModel::newRoot() {
    root_ = newNode("");
    ModelNode& r = nodes_[root_];
    r.userRefs = 0; // the control holds it
    r.level = 1;
    r.expanded = true;
    r.owned = true;
}

// A node's id is its index in nodes_. Adding a node may move the others in memory, so look nodes
// up by id again after an event, whose handler may have made some.
int TreeModel::newNode(const std::string& text) {
    ModelNode n;
    n.text = text;
    n.userRefs = 1;
    nodes_.push_back(n);
    return static_cast<int>(nodes_.size()) - 1;
}

int TreeModel::rowOf(int id) const {
    auto it = std::find(rows_.begin(), rows_.end(), id);
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

// Lists the nodes in row order, parents before children, with a stack in place of recursion.
// Children are pushed in reverse so that the first is popped first: for a (a1), b the stack starts
// as b, a and gives a, a1, b. With onlyShown a collapsed node is listed but its children are not.
std::vector<int> TreeModel::walk(bool onlyShown) const {
    std::vector<int> out;
    std::vector<int> todo(nodes_[root_].children.rbegin(), nodes_[root_].children.rend());
    while (!todo.empty()) {
        const int id = todo.back();
        todo.pop_back();
        out.push_back(id);
        if (onlyShown && !nodes_[id].expanded) continue;
        const auto& c = nodes_[id].children;
        todo.insert(todo.end(), c.rbegin(), c.rend());
    }
    return out;
}

// Counts the control's own holds first, then adds the user's and the parent's. A shown node in a
// multiple selection, released by the user and not edited, pressed or dragged, comes to 4: 1 for
// its row, 2 for the selection and 1 for its parent.
std::vector<int> TreeModel::expectedRefs() const {
    std::vector<int> refs(nodes_.size(), 0), done(nodes_.size(), 0);
    for (int id : rows_) ++refs[id];
    for (int id : selectionOrder_) refs[id] += 2; // the collection holds it as item and key
    refs[root_] += 1;                             // the control holds its root
    // An edit's node and a press's are held by the control's record.
    if (edit_ >= 0) ++refs[edit_];
    if (armed_ >= 0) ++refs[armed_];
    // Node drag: the control holds the node pressed, the dragged ones, the
    // target and the node the pointer rests on.
    for (int id : {drag_.pressed, drag_.target, drag_.hover})
        if (id >= 0) ++refs[id];
    for (int id : drag_.nodes) ++refs[id];
    // A node's parent holds it while the parent lives.
    auto resolve = [&](int id, auto& self) -> int {
        // The parent is settled before the node, since a parent without references holds nothing.
        // The done mark makes each node count once, however many children lead to it.
        if (done[id]) return refs[id];
        done[id] = 1;
        refs[id] += nodes_[id].userRefs;
        const int parent = nodes_[id].parent;
        if (parent >= 0 && self(parent, self) > 0) ++refs[id];
        return refs[id];
    };
    for (int id = 0; id < static_cast<int>(nodes_.size()); ++id) resolve(id, resolve);
    return refs;
}

// ---- events ---------------------------------------------------------------

void TreeModel::event(const std::string& name, int id, std::int32_t index, bool moving,
                      const std::string& args) {
    // An event raised inside a busy operation counts as moving even if its own argument says
    // otherwise. For a moving event busy_ is raised around the handler, so that the operations
    // that test busy() refuse what it tries.
    ModelEvent e{name, id, index, moving || busy(), args.empty() ? name : name + " " + args};
    if (cancelIn == name) cancel_ = true;
    if (moving) ++busy_;
    if (raise) raise(e);
    if (moving) --busy_;
}

void TreeModel::nodeEvent(const std::string& name, int id, std::int32_t index, bool moving) {
    // Built word for word as the fixture's nodeEvent builds its line, such as "NodeExpanded a 0",
    // so that the two records can be compared.
    event(name, id, index, moving,
          (id < 0 ? std::string("nil") : nodes_[id].text) + " " + std::to_string(index));
}

void TreeModel::beforeEvent(const std::string& name, int id, std::int32_t index, bool moving) {
    // The former value is put back, not false, as a handler may expand another node and so raise a
    // "Before" event within this one.
    const bool saved = lock_;
    lock_ = true;
    nodeEvent(name, id, index, moving);
    lock_ = saved;
}

// ---- linking and rows -------------------------------------------------------

bool TreeModel::link(int parent, int child, std::int32_t position) {
    // A level other than 0 marks a node already linked. removeNode leaves the level alone, so a
    // node it took out is still refused here.
    if (child < 0 || nodes_[child].level != 0) return false;
    ModelNode& p = nodes_[parent];
    p.hasChildren = true;
    // With three children, position 1 inserts before the second, while -1, 3 or 9 appends.
    if (position < 0 || position >= static_cast<std::int32_t>(p.children.size()))
        p.children.push_back(child);
    else
        p.children.insert(p.children.begin() + position, child);
    // The child may bring a subtree whose levels were counted from itself. A loose x at level 0
    // with y at level 1, put under the root, become levels 2 and 3.
    std::vector<int> todo{child};
    nodes_[child].level = p.level + 1;
    while (!todo.empty()) {
        const int id = todo.back();
        todo.pop_back();
        for (int c : nodes_[id].children) {
            nodes_[c].level = nodes_[id].level + 1;
            todo.push_back(c);
        }
    }
    nodes_[child].parent = parent;
    return true;
}

// Counts the rows taken by the first k children and what is shown beneath them, without the node
// itself. If a has a1, expanded with one child, and then a2, k = 1 gives 2 and k = 2 gives 3.
std::int32_t TreeModel::countSubtreeRows(int id, std::size_t k) const {
    const auto& c = nodes_[id].children;
    std::int32_t rows = 0;
    for (std::size_t i = 0; i < k && i < c.size(); ++i)
        rows +=
            1 + (nodes_[c[i]].expanded ? countSubtreeRows(c[i], nodes_[c[i]].children.size()) : 0);
    return rows;
}

void TreeModel::insertRow(int id, std::int32_t row) {
    // The row now at this place moves down, hence >= and not >. With row 2 selected, an insertion
    // at 2 makes it 3 and one at 3 leaves it. No selection, -1, is below every row and stays.
    if (selectedIndex_ >= row) ++selectedIndex_;
    if (row >= rowCount())
        rows_.push_back(id);
    else
        rows_.insert(rows_.begin() + row, id);
}

void TreeModel::removeRow(int id, std::int32_t row) {
    // Deselecting comes first, while row still names this node, and its event is raised as moving
    // so that a handler cannot shift the rows before the erase.
    if (nodes_[id].selected) {
        deselectNode(id, row);
        event("SelectionChanged", -1, -1, true, "");
    }
    if (selectedIndex_ > row) --selectedIndex_;
    rows_.erase(rows_.begin() + row);
}

// Takes the last row used so far and answers the new last one, so that each sibling follows the
// whole subtree before it. An expanded node with two collapsed children after row 3 gets rows 4 to
// 6 and answers 6. Hidden nodes become owned but leave the row unchanged.
std::int32_t TreeModel::attachSubtree(int id, bool shown, std::int32_t rowBefore) {
    nodes_[id].owned = true;
    nodes_[id].selected = false;
    std::int32_t row = rowBefore;
    if (shown) insertRow(id, ++row);
    for (int c : std::vector<int>(nodes_[id].children))
        row = attachSubtree(c, shown && nodes_[id].expanded, row);
    return row;
}

void TreeModel::giveRowsAppended(int parent, int child, std::int32_t parentRow) {
    const ModelNode& p = nodes_[parent];
    // Under a parent outside the tree nothing gets rows yet; attachSubtree reaches the child when
    // that parent's own tree is attached.
    if (!p.owned) return;
    const std::int32_t row = parent == root_ ? -1 : rowOf(parent);
    const bool shown = (parent == root_ || row >= 0) && p.expanded;
    const std::int32_t a = parentRow >= 0 ? parentRow : row;
    // The child is linked already, so the count leaves out the last one. A parent at row 2 with
    // two collapsed children before it gives 2 + 1 + 2 = 5.
    const std::int32_t first = a + 1 + countSubtreeRows(parent, p.children.size() - 1);
    attachSubtree(child, shown, first - 1);
    if (autoTri_) settleSubtree(child);
    markLayout();
}

void TreeModel::giveRowsInserted(int parent, int child, std::int32_t position,
                                 std::int32_t parentRow) {
    const ModelNode& p = nodes_[parent];
    if (!p.owned) return;
    const std::int32_t row = parent == root_ ? -1 : rowOf(parent);
    const bool shown = (parent == root_ || row >= 0) && p.expanded;
    // Limits the position to the number of siblings ahead of the child, to agree with link, which
    // appends when the position is too large: with three children now and position 9, it is 2.
    const auto before = std::min<std::size_t>(position, p.children.size() - 1);
    const std::int32_t first = std::max(parentRow, -1) + 1 + countSubtreeRows(parent, before);
    attachSubtree(child, shown, first - 1);
    if (autoTri_) settleSubtree(child);
    markLayout();
}

void TreeModel::appendChild(int parent, int child) {
    if (link(parent, child, -1)) giveRowsAppended(parent, child, -1);
}

void TreeModel::appendTop(int id) {
    if (!busy() && link(root_, id, -1)) giveRowsAppended(root_, id, -1);
}

void TreeModel::appendUnder(std::int32_t row, int id) {
    if (busy() || !isRow(row)) return;
    if (link(rows_[row], id, -1)) giveRowsAppended(rows_[row], id, row);
}

void TreeModel::insertTop(std::int32_t position, int id) {
    if (busy() || position < 0) return;
    if (link(root_, id, position)) giveRowsInserted(root_, id, position, -1);
}

void TreeModel::insertUnder(std::int32_t row, std::int32_t position, int id) {
    if (busy() || !isRow(row) || position < 0) return;
    if (link(rows_[row], id, position)) giveRowsInserted(rows_[row], id, position, row);
}

void TreeModel::setHasExpander(int id, bool value) {
    // The mark can be set on a node with no children yet, but cannot be taken from one that has
    // some.
    ModelNode& n = nodes_[id];
    if (value)
        n.hasChildren = true;
    else if (n.children.empty())
        n.hasChildren = false;
}

// ---- expanding and collapsing -------------------------------------------------

void TreeModel::expandNode(int id, std::int32_t row) {
    beforeEvent("BeforeNodeExpanding", id, row, false);
    row = rowOf(id); // the handler may have moved it
    if (row < 0 || nodes_[id].expanded) return;
    // Read after the event, so children that its handler appended are included. They got no rows
    // when appended, as the node's expanded flag is still false until the caller sets it.
    const std::vector<int> children = nodes_[id].children;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Each child starts collapsed and so takes one row: under row 2, three children get rows
        // 3, 4 and 5.
        nodes_[children[i]].expanded = false;
        insertRow(children[i], row + 1 + static_cast<std::int32_t>(i));
    }
    nodeEvent("NodeExpanded", id, row, true);
    layoutDirty_ = true;
}

void TreeModel::collapseNode(int id, std::int32_t row, bool nested) {
    beforeEvent("BeforeNodeCollapsing", id, row, nested);
    // A nested collapse is that of a child within its parent's. Its "Before" event is raised as
    // moving, so its row still holds; an outer one's handler may have moved or removed the node,
    // or collapsed it already.
    if (!nested) {
        row = rowOf(id);
        if (row < 0 || !nodes_[id].expanded) return;
    }
    dropEditUnder(id);
    ++busy_;
    for (int c : std::vector<int>(nodes_[id].children)) {
        // Each child is taken from row + 1, since the next moves up once it has gone. An expanded
        // child collapses first, which leaves it a single row to remove.
        if (nodes_[c].expanded) setExpandedAtRow(c, false, row + 1, true);
        removeRow(c, row + 1);
    }
    --busy_;
    nodeEvent("NodeCollapsed", id, row, true);
    layoutDirty_ = true;
}

void TreeModel::setExpandedAtRow(int id, bool value, std::int32_t row, bool nested) {
    if (nodes_[id].expanded == value) return;
    if (nodes_[id].owned) {
        if (value) {
            expandNode(id, row);
        } else {
            collapseNode(id, row, nested);
            if (!nested) checkNodeDrag();
        }
    }
    // Set after the events, and also when the expansion or collapse turned back because a handler
    // had removed the row.
    nodes_[id].expanded = value;
}

void TreeModel::setExpanded(int id, bool value, bool refresh) {
    ModelNode& n = nodes_[id];
    if (n.expanded == value) return;
    const std::int32_t row = rowOf(id);
    // A loose node or one under a collapsed parent takes the flag alone, with no events or rows.
    // For a hidden child it lasts until expandNode shows it, which clears the flag again.
    if (!n.owned || (id != root_ && row < 0)) {
        n.expanded = value;
        return;
    }
    if (value) {
        expandNode(id, row);
    } else {
        collapseNode(id, row, false);
        checkNodeDrag();
    }
    // Looked up again rather than through n, as the handlers may have added nodes since.
    nodes_[id].expanded = value;
    if (refresh) markLayout();
}

void TreeModel::toggleRow(std::int32_t row) {
    if (!isRow(row)) return;
    const int id = rows_[row];
    const bool value = !nodes_[id].expanded;
    setExpandedAtRow(id, value, row, false);
    requestRedraw();
}

// ---- removal ------------------------------------------------------------------

void TreeModel::removeNode(std::int32_t row) {
    if (busy() || !isRow(row)) return;
    const int id = rows_[row];
    const bool wasSelected = nodes_[id].selected;
    if (nodes_[id].expanded) {
        // The removal is under way from here: its collapse events cannot
        // change rows or selection.
        ++busy_;
        setExpandedAtRow(id, false, row, false);
        --busy_;
    }
    if (selectedIndex_ > row)
        --selectedIndex_;
    else if (selectedIndex_ == row)
        selectedIndex_ = -1;
    if (multi_ && wasSelected) dropFromSet(id);
    // The collapse above has removed the rows beneath, so one erase is enough and row still names
    // this node.
    rows_.erase(rows_.begin() + row);
    ModelNode& n = nodes_[id];
    if (n.parent >= 0) {
        auto& siblings = nodes_[n.parent].children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), id));
        if (autoTri_) followChildren(n.parent);
    }
    n.parent = -1;
    n.owned = false;
    markLayout();
    checkNodeDrag();
    // Raised last and not as moving: rows, links and selection are settled, so a handler may
    // change the tree in turn.
    if (wasSelected) event("SelectionChanged", -1, -1, false, "");
}

int TreeModel::removeAll() {
    if (busy()) return root_;
    edit_ = -1;
    // Old nodes keep their ids in nodes_. The old root has no holder left, so expectedRefs no
    // longer counts it as holding its children.
    newRoot(); // the old tree goes with the old root, but for what is held elsewhere
    rows_.clear();
    selectionOrder_.clear();
    selectedIndex_ = -1;
    checkNodeDrag();
    markLayout();
    return root_;
}

// ---- selection ------------------------------------------------------------------

bool TreeModel::inSet(int id) const {
    return std::find(selectionOrder_.begin(), selectionOrder_.end(), id) != selectionOrder_.end();
}

void TreeModel::dropFromSet(int id) {
    auto it = std::find(selectionOrder_.begin(), selectionOrder_.end(), id);
    if (it != selectionOrder_.end()) selectionOrder_.erase(it);
}

void TreeModel::selectNode(int id, std::int32_t row, bool extend) {
    // Only the node at selectedIndex_ is deselected, not the whole set. With rows 1 and 3 selected
    // and the index at 3, selecting row 5 without extend leaves 1 and 5.
    if (selectedIndex_ >= 0 && (!multi_ || !extend)) {
        const int anchor = rows_[selectedIndex_];
        nodes_[anchor].selected = false;
        if (multi_) dropFromSet(anchor);
    }
    if (multi_ && !inSet(id)) selectionOrder_.push_back(id);
    selectedIndex_ = row;
    nodes_[id].selected = true;
}

void TreeModel::deselectNode(int id, std::int32_t row) {
    nodes_[id].selected = false;
    // In a multiple selection the index may become -1 while other nodes stay selected.
    if (selectedIndex_ == row) selectedIndex_ = -1;
    if (multi_) dropFromSet(id);
}

// Leaves selectedIndex_ as it is. With single selection the set stays empty, so this changes
// nothing.
void TreeModel::clearSelection() {
    for (int id : selectionOrder_) nodes_[id].selected = false;
    selectionOrder_.clear();
}

// Both ends are included and must be existing rows. One event covers the whole range, and none is
// raised if all were selected. The index ends on the last row newly selected: for 1 to 3 with 3
// selected before, it is 2.
void TreeModel::selectRange(std::int32_t first, std::int32_t last) {
    bool any = false;
    for (std::int32_t r = first; r <= last; ++r) {
        if (nodes_[rows_[r]].selected) continue;
        selectNode(rows_[r], r, true);
        any = true;
    }
    if (!any) return;
    requestRedraw();
    event("SelectionChanged", -1, -1, false, "");
}

void TreeModel::addToSelection(std::int32_t row) {
    if (busy() || !isRow(row)) return;
    selectNode(rows_[row], row, true);
    // Raised even if the row was selected already, unlike in selectRange; removeFromSelection
    // likewise raises it for a row that was not selected.
    event("SelectionChanged", -1, -1, false, "");
}

void TreeModel::removeFromSelection(std::int32_t row) {
    if (busy() || !isRow(row)) return;
    deselectNode(rows_[row], row);
    event("SelectionChanged", -1, -1, false, "");
}

void TreeModel::setSelectedIndex(std::int32_t row) {
    if (busy() || !isRow(row)) return;
    selectRow(row);
    event("SelectionChanged", -1, -1, false, "");
    requestRedraw();
}

} // namespace vell::test
