// The TreeViewNode class: its record and one-line handlers; the work is in
// model/nodelife.cpp (start and end), model/node.cpp (the tree),
// model/subitems.cpp (further column texts) and rows/rowlist.cpp and
// rows/expansion.cpp (rows that follow).
#include "treeview/core/events.h"
#include "treeview/model/checkstate.h"
#include "treeview/model/node.h"
#include "treeview/model/nodelife.h"
#include "treeview/model/subitems.h"
#include "treeview/rows/checks.h"
#include "treeview/rows/expansion.h"
#include "treeview/rows/rowlist.h"

#include "hostbinding/refs.h"
#include "hostbinding/rows.h"

#include <cstddef>
#include <iterator>

namespace vell::tree {
namespace {

using namespace rows;

// Connects the host's TreeViewNode class to handlers that take the node as their first argument.
// They read or change its record through node(self), or pass the call on to the model and row
// functions. The properties and methods tables pair each host name with its handler, and nodeClass
// joins both tables with the record size, constructor and destructor. Getters that give out a
// string, object or picture take a reference first, since the node's field keeps its own.
void constructor(HostObject self) {
    startNode(self);
}
void destructor(HostObject self) {
    endNode(self);
}

HostString getText(HostObject self, std::uint32_t) {
    lockRef(node(self).text);
    return node(self).text;
}
// Changes the record and asks for no redraw. withText, withTextAndImage and column 0 of ItemText
// come through here too.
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

// Tells whether a children array exists, not whether it holds anything, so an empty node can have
// an expander.
HostBool hasExpander(HostObject self, std::uint32_t) {
    return node(self).children ? 1 : 0;
}
// On makes the array that hasExpander looks for. Off drops it only when it is empty: a node with
// two children keeps both, and the property still reads true.
void setHasExpander(HostObject self, std::uint32_t, HostBool on) {
    if (on)
        ensureChildren(self);
    else if (childCount(self) == 0)
        dropRef(node(self).children);
}

// The bit is a template argument, so one pair of handlers serves bold, underline and italic, each
// with a routine address of its own for the table.
template <std::uint8_t Bit>
HostBool styleBit(HostObject self, std::uint32_t) {
    // & binds tighter than ?:, so the masked bit is tested and the host gets 1 or 0, not the bit's
    // value.
    return node(self).styleBits & Bit ? 1 : 0;
}
template <std::uint8_t Bit>
void setStyleBit(HostObject self, std::uint32_t, HostBool on) {
    std::uint8_t& bits = node(self).styleBits;
    // Only Bit changes: with bits 101 and Bit 010, on gives 111 and off leaves 101. The cast is
    // needed because the operators work in int.
    bits = static_cast<std::uint8_t>(on ? bits | Bit : bits & ~Bit);
}

std::int32_t checkState(HostObject self, std::uint32_t) {
    return checkStateOf(self);
}
void setCheckState(HostObject self, std::uint32_t, std::int32_t state) {
    assignCheckState(self, state);
}

void withText(HostObject self, HostString text) {
    setText(self, 0, text);
}
void withTextAndImage(HostObject self, HostString text, HostPicture image) {
    setText(self, 0, text);
    setPicture(self, image);
}

// A negative index gives null without reaching childAt; the upper end is not tested here.
HostObject child(HostObject self, std::int32_t index) {
    return index < 0 ? nullptr : childAt(self, index);
}
std::int32_t nodeCount(HostObject self) {
    return childCount(self);
}

// The order matters: the busy test comes before any change, and rows are given only once the link
// has been made.
void appendNode(HostObject self, HostObject n) {
    HostControl owner = node(self).ownerTree;
    if (owner && busy(owner)) return;
    if (!linkChild(self, n, -1)) return;
    // A node outside any tree view has no rows to add to, so there the link is all that happens.
    if (owner) giveRowsAppended(owner, self, n, -1);
}

void setExpanded(HostObject self, HostBool value, HostBool refresh) {
    setNodeExpanded(self, value != 0, refresh != 0);
}
HostBool expanded(HostObject self) {
    return node(self).isExpanded ? 1 : 0;
}
// The stored level is one higher than the depth reported: level 1 gives 0, level 3 gives 2.
std::int32_t depth(HostObject self) {
    return node(self).level - 1;
}
HostBool selected(HostObject self) {
    return node(self).isSelected ? 1 : 0;
}

void withSubItem(HostObject self, HostString text) {
    addSubItem(self, text);
}
// Column 0 is the node's own text; any other number goes to the sub-items. setItemText splits the
// same way, so both reach the same text.
HostString itemText(HostObject self, std::int32_t column) {
    return column == 0 ? getText(self, 0) : subItemText(self, column);
}
void setItemText(HostObject self, std::int32_t column, HostString text) {
    if (column == 0)
        setText(self, 0, text);
    else
        setSubItemText(self, column, text);
}

// TextColor is given by its offset in the record and has no handler, so no code here runs when it
// changes. The other entries go through a getter and a setter.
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
    // Check boxes.
    accessed("CheckState", "Integer", routine(checkState), routine(setCheckState)),
};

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
    method(routine(withSubItem), "AddSubItem(text as String)"),
    assignable(routine(itemText), routine(setItemText),
               "ItemText(columnIndex as Integer) as String"),
};

// Adding or losing a table entry stops the build until the count here is changed too.
static_assert(std::size(properties) == 9);
static_assert(std::size(methods) == 11);

} // namespace

// Outside the unnamed namespace because startUp hands its address to the host.
ClassDefinition nodeClass =
    classRecord({6, "TreeViewNode", kNodeDataSize, routine(constructor), routine(destructor)},
                properties, methods);

} // namespace vell::tree
