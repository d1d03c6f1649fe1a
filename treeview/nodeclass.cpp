// The TreeViewNode class: its record and one-line handlers; the work is in
// node.cpp (the tree) and rowlist.cpp (rows that follow from linking).
#include "events.h"
#include "node.h"
#include "rowlist.h"

#include "hostbinding/alloc.h"
#include "hostbinding/entries.h"
#include "hostbinding/instance.h"
#include "hostbinding/refs.h"
#include "hostbinding/rows.h"

#include <cstdlib>
#include <iterator>
#include <utility>

namespace vell::tree {
namespace {

using namespace rows;

// The cell of column c >= 1, or null.
SubItemCell* cellOf(HostObject self, std::int32_t column) {
    SubItemCell* cell = node(self).subItemHead;
    for (std::int32_t i = 1; cell && i < column; ++i) cell = cell->next;
    // Column 0 is the node's Text, not a cell; without this test it and negative columns would
    // yield the head.
    return column >= 1 ? cell : nullptr;
}

void constructor(HostObject self) {
    TreeViewNodeData& d = node(self);
    // Every field starts empty; the picture's size bytes keep what the host gave.
    const std::uint8_t w = d.imageWidth, h = d.imageHeight;
    d = TreeViewNodeData{};
    d.imageWidth = w;
    d.imageHeight = h;
    // Until addNode has filed the node, isNode is false for it and linkChild refuses it.
    addNode(self);
}

// Child lists of dead nodes wait here to be released, so that a long chain
// of nodes dies in a loop instead of one nested release per level.
HostObject* dying = nullptr;
std::int32_t dyingCount = 0, dyingRoom = 0;
bool releasing = false;

void releaseChildren(HostObject children) {
    if (!children) return;
    if (dyingCount == dyingRoom) {
        const std::int32_t bigger = dyingRoom ? dyingRoom * 2 : 64;
        auto* more = static_cast<HostObject*>(heap::reallocate(dying, sizeof(HostObject) * bigger));
        if (!more) {
            host::REALUnlockObject(children); // no room: at once, nested
            return;
        }
        dying = more;
        dyingRoom = bigger;
    }
    dying[dyingCount++] = children;
    // Releasing an array can end its nodes, whose destructors call back into here. Such a nested
    // call only queues its array and returns, and the outermost call's loop releases it. For a
    // chain A, B, C, releasing A's array ends B, which queues B's array, and the loop takes that
    // one next.
    if (releasing) return;
    releasing = true;
    while (dyingCount > 0) host::REALUnlockObject(dying[--dyingCount]);
    releasing = false;
    // The queue is empty by now; with the pointer null and the room 0, the next call starts again
    // from a fresh block.
    heap::release(dying);
    dying = nullptr;
    dyingRoom = 0;
}

void destructor(HostObject self) {
    TreeViewNodeData& d = node(self);
    // Children that outlive their parent must not keep a link to it.
    const std::int32_t count = childCount(self);
    for (std::int32_t i = 0; i < count; ++i) {
        HostObject child = childAt(self, i);
        if (child && node(child).parentNode == self) node(child).parentNode = nullptr;
        unlockRef(child);
    }
    // The node leaves the table before its references are dropped, so whatever those releases set
    // off no longer finds it as a node.
    dropNode(self);
    dropRef(d.text);
    dropRef(d.image);
    dropRef(d.itemData);
    releaseChildren(std::exchange(d.children, nullptr));
    for (SubItemCell* cell = std::exchange(d.subItemHead, nullptr); cell;) {
        SubItemCell* next = cell->next;
        unlockRef(cell->text);
        heap::release(cell);
        cell = next;
    }
    d.subItemTail = nullptr;
}

HostString getText(HostObject self, std::uint32_t) {
    // The caller gets a reference of its own beside the node's; getItemData and getImage do the
    // same.
    lockRef(node(self).text);
    return node(self).text;
}
void setText(HostObject self, std::uint32_t, HostString s) {
    replaceRef(node(self).text, s);
}
HostObject getItemData(HostObject self, std::uint32_t) {
    lockRef(node(self).itemData);
    return node(self).itemData;
}
void setItemData(HostObject self, std::uint32_t, HostObject v) {
    replaceRef(node(self).itemData, v);
}
HostPicture getImage(HostObject self, std::uint32_t) {
    lockRef(node(self).image);
    return node(self).image;
}
void setImage(HostObject self, std::uint32_t, HostPicture p) {
    setPicture(self, p);
}

// The expander depends on the array existing, not on what it holds: an empty array gives one to a
// node without children.
HostBool hasExpander(HostObject self, std::uint32_t) {
    return node(self).children ? 1 : 0;
}
// Turning it off takes effect only without children, since dropping the array would drop them too;
// a node that has some keeps its expander.
void setHasExpander(HostObject self, std::uint32_t, HostBool on) {
    if (on)
        ensureChildren(self);
    else if (childCount(self) == 0)
        dropRef(node(self).children);
}

template <std::uint8_t Bit>
HostBool styleBit(HostObject self, std::uint32_t) {
    return node(self).styleBits & Bit ? 1 : 0;
}
// With Bit 4 and styleBits 5, off gives 5 & ~4 = 1 and on leaves 5; the other bits stay, and the
// cast brings the int result back to a byte.
template <std::uint8_t Bit>
void setStyleBit(HostObject self, std::uint32_t, HostBool on) {
    std::uint8_t& bits = node(self).styleBits;
    bits = static_cast<std::uint8_t>(on ? bits | Bit : bits & ~Bit);
}

void withText(HostObject self, HostString text) {
    setText(self, 0, text);
}
void withTextAndImage(HostObject self, HostString text, HostPicture image) {
    setText(self, 0, text);
    setPicture(self, image);
}

HostObject child(HostObject self, std::int32_t index) {
    return index < 0 ? nullptr : childAt(self, index);
}
std::int32_t nodeCount(HostObject self) {
    return childCount(self);
}

void appendNode(HostObject self, HostObject n) {
    HostControl owner = node(self).ownerTree;
    // Asked before linking, so that the tree of a busy control stays untouched.
    if (owner && busy(owner)) return;
    if (!linkChild(self, n, -1)) return;
    // Rows follow only from a link that was made, and only for a node in a control; without an
    // owner the link alone is enough.
    if (owner) giveRowsAppended(owner, self, n, -1);
}

void setExpanded(HostObject self, HostBool value, HostBool refresh) {
    setNodeExpanded(self, value != 0, refresh != 0);
}
HostBool expanded(HostObject self) {
    return node(self).isExpanded ? 1 : 0;
}
std::int32_t depth(HostObject self) {
    // A node linked under a level 0 parent has level 1 and so depth 0; a never-linked node, at
    // level 0, answers -1.
    return node(self).level - 1;
}
HostBool selected(HostObject self) {
    return node(self).isSelected ? 1 : 0;
}

void addSubItem(HostObject self, HostString text) {
    auto* cell = static_cast<SubItemCell*>(heap::allocate(sizeof(SubItemCell)));
    if (!cell) return;
    lockRef(text);
    *cell = SubItemCell{text, nullptr};
    // The tail makes appending one step however long the list is, and the new cell takes the next
    // column number after the last.
    TreeViewNodeData& d = node(self);
    if (d.subItemTail)
        d.subItemTail->next = cell;
    else
        d.subItemHead = cell;
    d.subItemTail = cell;
}

HostString itemText(HostObject self, std::int32_t column) {
    if (column == 0) return getText(self, 0);
    SubItemCell* cell = cellOf(self, column);
    if (!cell) return nullptr;
    lockRef(cell->text);
    return cell->text;
}
void setItemText(HostObject self, std::int32_t column, HostString text) {
    if (column == 0) return setText(self, 0, text);
    if (SubItemCell* cell = cellOf(self, column)) replaceRef(cell->text, text);
}

// TextColor is reached in the record itself, by its offset. The others go through routines because
// they count references, make or drop the children array, or touch a single bit.
const PropertyEntry properties[] = {
    accessed("Text", "String", routine(getText), routine(setText)),
    accessed("ItemData", "Variant", routine(getItemData), routine(setItemData)),
    accessed("Image", "Picture", routine(getImage), routine(setImage)),
    accessed("HasExpander", "Boolean", routine(hasExpander), routine(setHasExpander)),
    accessed("FontBold", "Boolean", routine(styleBit<kBold>), routine(setStyleBit<kBold>)),
    accessed("FontUnderline", "Boolean", routine(styleBit<kUnderline>),
             routine(setStyleBit<kUnderline>)),
    accessed("FontItalic", "Boolean", routine(styleBit<kItalic>), routine(setStyleBit<kItalic>)),
    stored("TextColor", "Color", offsetof(TreeViewNodeData, textColor)),
};

// Each signature string has to agree with the routine beside it, which takes the node itself
// first: AppendNode(node) is appendNode(self, n).
const MethodEntry methods[] = {
    method(routine(withText), "TreeViewNode(text as String)"),
    method(routine(withTextAndImage), "TreeViewNode(text as String,image as Picture)"),
    method(routine(child), "Node(index as Integer) as TreeViewNode"),
    method(routine(nodeCount), "NodeCount() as Integer"),
    method(routine(appendNode), "AppendNode(node as TreeViewNode)"),
    method(routine(setExpanded), "SetExpanded(value as Boolean,refresh as Boolean)"),
    method(routine(expanded), "Expanded() as Boolean"),
    method(routine(depth), "Depth() as Integer"),
    method(routine(selected), "Selected() as Boolean"),
    method(routine(addSubItem), "AddSubItem(text as String)"),
    assignable(routine(itemText), routine(setItemText),
               "ItemText(columnIndex as Integer) as String"),
};

// An entry added to or taken from either table needs its number changed here as well.
static_assert(std::size(properties) == 8);
static_assert(std::size(methods) == 11);

} // namespace

ClassDefinition nodeClass =
    classRecord({6, "TreeViewNode", kNodeDataSize, routine(constructor), routine(destructor)},
                properties, methods);

} // namespace vell::tree
