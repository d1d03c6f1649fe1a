// Each control's record in a block of the plug-in's own heap, with its
// further handler slots behind it, found through a table from the control's
// address.
#include "treeview/core/controltable.h"

#include "treeview/core/addresstable.h"
#include "treeview/core/data.h"

#include "treeview/core/nodedata.h"

#include "hostbinding/alloc.h"
#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <new>

namespace vell::tree {
namespace {

// Holds the table that leads from a control's address to its record. makeExtras files a record,
// openExtras fills its handler slots, closeExtras ends what was going on but keeps the record, and
// destroyExtras removes it. The rename functions reach the edit through this record and do nothing
// for a control without one.
AddressTable<ControlExtras*, nullptr> records;

// The events registered after the host record's.
std::int32_t furtherEvents() {
    return treeViewControl.eventCount > kEventCount ? treeViewControl.eventCount - kEventCount : 0;
}

// With no record left the table's block goes back too.
void releaseIfEmpty() {
    if (records.size() == 0) records.reset();
}

} // namespace

void forgetNodeDrag(NodeDrag& drag) {
    dropRef(drag.pressed);
    dropRef(drag.target);
    dropRef(drag.hover);
    // The references go one by one before reset() empties the list that names them.
    for (std::int32_t i = 0; i < drag.nodes.size(); ++i) unlockRef(drag.nodes[i]);
    drag.nodes.reset();
    drag.dragging = false;
    drag.position = -1;
    drag.allowed = false;
}

ControlExtras* findControl(HostControl c) {
    return records.find(c);
}

void makeExtras(HostControl c) {
    if (!records.fileable(c) || records.find(c)) return;
    const std::int32_t further = furtherEvents();
    // Room in the table is reserved first, so the add below cannot fail once the block is made.
    void* block = records.reserve()
                      ? heap::allocate(sizeof(ControlExtras) + sizeof(Routine) * further)
                      : nullptr;
    if (!block) {
        // reserve() may have given an empty table its first block.
        releaseIfEmpty();
        return;
    }
    auto* x = new (block) ControlExtras;
    x->self = c;
    // The slots lie in the same block, right behind the record, so one release frees both.
    x->furtherHandlers = reinterpret_cast<Routine*>(x + 1);
    x->furtherCount = further;
    for (std::int32_t i = 0; i < further; ++i) x->furtherHandlers[i] = nullptr;
    records.add(c, x);
}

void openExtras(HostControl c) {
    ControlExtras* x = findControl(c);
    if (!x || !hostVersionAtLeast(5.5)) return;
    for (std::int32_t i = 0; i < x->furtherCount; ++i)
        x->furtherHandlers[i] =
            host::GetEventInstance(c, treeViewControl.events[kEventCount + i].hostWord);
}

// Settings such as rename.allowed, checks.shown and allowNodeDrag stay, as do the bound handlers.
void closeExtras(HostControl c) {
    ControlExtras* x = findControl(c);
    if (!x) return;
    x->typing.keys.reset();
    x->typing.lost = false;
    x->edgeDrag = EdgeDrag{};
    dropRename(c);
    disarmRename(c);
    x->checks.pressedNode = nullptr;
    x->checks.pressedRow = -1;
    x->checks.hotNode = nullptr;
    x->checks.pressedInside = false;
    forgetNodeDrag(x->nodeDrag);
}

void destroyExtras(HostControl c) {
    // Both calls find the record through the table, so they must run before it is taken out.
    dropRename(c);
    disarmRename(c);
    ControlExtras* x = records.remove(c);
    if (!x) return;
    forgetNodeDrag(x->nodeDrag);
    // The record was built by placement new, so its destructor is called by hand before the block
    // is released.
    x->~ControlExtras();
    heap::release(x);
    releaseIfEmpty();
}

// Renaming a node in place

RenameEdit* activeRename(HostControl c) {
    ControlExtras* x = findControl(c);
    return x && x->rename.node ? &x->rename : nullptr;
}

// Only ancestors are tested: the node itself may be collapsed. The root is recognised before its
// isExpanded would be read, so that flag does not count.
bool nodeShownIn(HostControl c, HostObject n) {
    if (!n || !c || node(n).ownerTree != c) return false;
    const HostObject root = view(c).rootNode;
    for (HostObject p = node(n).parentNode; p; p = node(p).parentNode) {
        if (p == root) return true;
        if (!node(p).isExpanded) return false;
    }
    return false;
}

void dropRename(HostControl c) {
    RenameEdit* e = activeRename(c);
    if (!e) return;
    e->buffer.reset();
    e->selecting = false;
    e->pressedBefore = false;
    // Clearing the node is what ends the edit, since activeRename goes by it. An armed press is
    // left alone.
    dropRef(e->node);
}

void dropRenameIfHidden(HostControl c) {
    if (RenameEdit* e = activeRename(c); e && !nodeShownIn(c, e->node)) dropRename(c);
}

// The walk starts at the edited node's parent, so an edit of top itself goes on: a collapse leaves
// that row in place.
void dropRenameUnder(HostControl c, HostObject top) {
    RenameEdit* e = activeRename(c);
    if (!e) return;
    for (HostObject p = node(e->node).parentNode; p; p = node(p).parentNode)
        if (p == top) {
            dropRename(c);
            return;
        }
}

void disarmRename(HostControl c) {
    if (ControlExtras* x = findControl(c)) dropRef(x->rename.armed);
}

} // namespace vell::tree
