// The further column texts of a node, head to tail.
#include "treeview/model/subitems.h"

#include "treeview/core/nodedata.h"

#include "hostbinding/alloc.h"
#include "hostbinding/refs.h"

#include <utility>

namespace vell::tree {
namespace {

// The cell of column c >= 1, or null.
SubItemCell* cellOf(HostObject n, std::int32_t column) {
    SubItemCell* cell = node(n).subItemHead;
    // Column 1 is the head, so column 3 takes two steps; the walk stops at null when the list is
    // shorter.
    for (std::int32_t i = 1; cell && i < column; ++i) cell = cell->next;
    // For column 0 or below the loop never runs and cell is still the head, so the range is tested
    // here.
    return column >= 1 ? cell : nullptr;
}

} // namespace

void addSubItem(HostObject n, HostString text) {
    auto* cell = static_cast<SubItemCell*>(heap::allocate(sizeof(SubItemCell)));
    if (!cell) return;
    // The cell owns a reference of its own, taken only once the allocation has succeeded, so a
    // failure leaves nothing to undo.
    lockRef(text);
    *cell = SubItemCell{text, nullptr};
    TreeViewNodeData& d = node(n);
    if (d.subItemTail)
        d.subItemTail->next = cell;
    else
        d.subItemHead = cell;
    d.subItemTail = cell;
}

HostString subItemText(HostObject n, std::int32_t column) {
    SubItemCell* cell = cellOf(n, column);
    if (!cell) return nullptr;
    lockRef(cell->text);
    return cell->text;
}

void setSubItemText(HostObject n, std::int32_t column, HostString text) {
    if (SubItemCell* cell = cellOf(n, column)) replaceRef(cell->text, text);
}

void freeSubItems(HostObject n) {
    TreeViewNodeData& d = node(n);
    // Detaching the head first leaves the node with no cells to reach while their texts are
    // released.
    for (SubItemCell* cell = std::exchange(d.subItemHead, nullptr); cell;) {
        SubItemCell* next = cell->next;
        unlockRef(cell->text);
        heap::release(cell);
        cell = next;
    }
    d.subItemTail = nullptr;
}

} // namespace vell::tree
