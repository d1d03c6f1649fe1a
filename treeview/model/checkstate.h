// A node's check box state, and the states of parents that follow their
// children: each node keeps how many of its children are checked and how
// many mixed, so that a parent's state is known without a look at each child.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

inline constexpr std::uint8_t kUnchecked = 0;
inline constexpr std::uint8_t kChecked = 1;
inline constexpr std::uint8_t kMixed = 2;

// The node's state; unchecked for anything that is not a node.
std::uint8_t checkStateOf(HostObject n);

// What a child's state adds to its parent's counts (sign -1: takes away);
// linking and detaching a child go through here.
void countCheck(HostObject parent, HostObject child, std::int32_t sign);

// Sets the node's own state, its parent's counts following; whether it
// changed.
bool setOwnCheckState(HostObject n, std::uint8_t state);

// Every descendant of the node takes the state (checked or unchecked), and
// each of them that has children counts them so.
void giveToDescendants(HostObject n, std::uint8_t state);

// The parent's state follows its children's (checked when all are, unchecked
// when none is checked or mixed, mixed otherwise), and so on up, each
// ancestor in turn, until one keeps its state; a node without children keeps
// its own, and the hidden root (level 1) is left alone.
void followChildren(HostObject parent);

// Every node of the subtree that has children takes the state they give it,
// the deepest first, and then the top's ancestors follow it.
void settleSubtree(HostObject top);

} // namespace vell::tree
