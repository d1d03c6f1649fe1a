// The InstanceData of a TreeViewNode and what a node owns. The host reads
// TextColor at its offset itself, so the record keeps this layout exactly.
#pragma once

#include "hostbinding/records.h"

#include <cstddef>
#include <cstdint>

namespace vell::tree {

// One further column text of a node, in the plug-in's own heap.
struct SubItemCell {
    HostString text; // one reference held
    SubItemCell* next;
};

// Bits of StyleBits.
inline constexpr std::uint8_t kBold = 1;
inline constexpr std::uint8_t kItalic = 2;
inline constexpr std::uint8_t kUnderline = 4;

struct TreeViewNodeData {
    HostString text;          // one reference held, nil when unset
    HostObject itemData;      // the user's Variant, one reference held
    HostPicture image;        // one reference held
    std::uint8_t imageWidth;  // low 8 bits of the picture's width
    std::uint8_t imageHeight; // low 8 bits of its height
    std::int16_t level;       // 0 never linked, 1 a hidden root, else parent's + 1
    std::uint8_t isExpanded;
    std::uint8_t isSelected;
    std::uint8_t reserved18;
    HostObject parentNode; // no reference held
    HostObject children;   // an ObjectArray holding one reference on each child
    HostObject ownerTree;  // the TreeView the node belongs to; no reference held
    std::uint8_t styleBits;
    std::uint32_t textColor; // 0x00RRGGBB
    SubItemCell* subItemHead;
    SubItemCell* subItemTail;
};

inline constexpr std::int32_t kNodeDataSize = 48;

#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(TreeViewNodeData) == kNodeDataSize);
static_assert(offsetof(TreeViewNodeData, text) == 0);
static_assert(offsetof(TreeViewNodeData, itemData) == 4);
static_assert(offsetof(TreeViewNodeData, image) == 8);
static_assert(offsetof(TreeViewNodeData, imageWidth) == 12);
static_assert(offsetof(TreeViewNodeData, imageHeight) == 13);
static_assert(offsetof(TreeViewNodeData, level) == 14);
static_assert(offsetof(TreeViewNodeData, isExpanded) == 16);
static_assert(offsetof(TreeViewNodeData, isSelected) == 17);
static_assert(offsetof(TreeViewNodeData, reserved18) == 18);
static_assert(offsetof(TreeViewNodeData, parentNode) == 20);
static_assert(offsetof(TreeViewNodeData, children) == 24);
static_assert(offsetof(TreeViewNodeData, ownerTree) == 28);
static_assert(offsetof(TreeViewNodeData, styleBits) == 32);
static_assert(offsetof(TreeViewNodeData, textColor) == 36);
static_assert(offsetof(TreeViewNodeData, subItemHead) == 40);
static_assert(offsetof(TreeViewNodeData, subItemTail) == 44);
#endif

// The node class's record; the host writes its InstanceData offset.
extern ClassDefinition nodeClass;

// The data of a node. Only for objects known to be live nodes (isNode).
TreeViewNodeData& node(HostObject n);

} // namespace vell::tree
