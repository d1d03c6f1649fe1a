/*
 * Fills a tree control with groups of nodes and makes the tree again in another order. Building
 * creates a group with its children and links it when it is complete. Sorting first records the
 * open groups and the selected node's text, empties the tree and builds it anew, then looks both
 * up by number and text, since the old node objects are not reused. Group texts therefore serve as
 * label and as key. Drawing is locked while the tree changes.
 */
#include "bigtree.h"

#include "nodes.h"

#include <chrono>
#include <string>

namespace vell::showcase {

namespace {

constexpr const char* kGroupWord = "Group ";

// The number a group's text carries ("Group 1,234" is 1234); 0 for a node
// that is no group.
std::int64_t groupNumber(const std::string& text) {
    // Searching backwards from position 0 is a prefix test. Groups count from 1, so the 0 answered
    // for another node matches none of them when the open groups are looked up.
    if (text.rfind(kGroupWord, 0) != 0) return 0;
    std::int64_t n = 0;
    for (char ch : text.substr(std::char_traits<char>::length(kGroupWord)))
        if (ch >= '0' && ch <= '9') n = n * 10 + (ch - '0');
    return n;
}

// The row showing the node of this text, -1 for none.
std::int32_t rowOfText(Host& host, HostControl tree, const std::string& text) {
    HostObject rows = host.call<HostObject>(tree, "NodesOnScreen() as ObjectArray");
    const std::int32_t count = rows ? host.call<std::int32_t>(rows, "Count() as Integer") : 0;
    std::int32_t found = -1;
    for (std::int32_t r = 0; r < count && found < 0; ++r) {
        HostObject n = host.call<HostObject>(rows, "GetAt(n as Integer) as Object", r);
        if (nodeText(host, n) == text) found = r;
        host.unlock(n);
    }
    if (rows) host.unlock(rows);
    return found;
}

} // namespace

BigTreeBuilt buildBigTree(Host& host, HostControl tree, std::int64_t nodes, const Icons& icons,
                          bool ascending, const std::set<std::int64_t>& open) {
    const auto start = std::chrono::steady_clock::now();
    BigTreeBuilt built;
    // Rounds up to whole groups: 2,500 nodes give (2,500 + 999) / 1,000 = 3 groups.
    const std::int64_t groups = nodes < kGroupSize ? 1 : (nodes + kGroupSize - 1) / kGroupSize;
    // The lock keeps the control from drawing after each group.
    host.set(tree, "LockDrawing", true);
    for (std::int64_t k = 0; k < groups; ++k) {
        const std::int64_t g = ascending ? k : groups - 1 - k;
        const std::int64_t first = g * kGroupSize + 1; // the group's own number
        // Group k is in row k while every group is closed.
        HostObject group =
            newNode(host, kGroupWord + grouped(g + 1), icons.forRow(Icon::Folder, k));
        addColumns(host, group, {std::to_string(kGroupSize - 1).c_str(), grouped(first).c_str()});
        // Starts at 1 because the group node itself is the first of the 1,000. Descending, i runs
        // from 999 down to 1.
        for (std::int32_t j = 1; j < kGroupSize; ++j) {
            const std::int32_t i = ascending ? j : kGroupSize - j;
            adopt(host, group, newNode(host, "Node " + grouped(g + 1) + "." + std::to_string(i)));
        }
        built.nodes += kGroupSize;
        // Not yet in the tree: only the flag changes, no event is raised.
        if (open.count(g + 1))
            host.call(group, "SetExpanded(value as Boolean,refresh as Boolean)", true, false);
        host.call(tree, "AppendNode(node as TreeViewNode)", group);
        host.unlock(group);
    }
    // The pictures above were chosen for closed groups; open ones push later groups down by their
    // children, so the rows have to be counted again.
    if (!open.empty()) matchGroups(host, tree, icons);
    host.set(tree, "LockDrawing", false);
    built.groups = static_cast<std::int32_t>(groups);
    built.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return built;
}

BigTreeBuilt sortBigTree(Host& host, HostControl tree, std::int64_t nodes, const Icons& icons,
                         bool ascending) {
    const auto start = std::chrono::steady_clock::now();
    // What the user sees now: the open groups and the selected node.
    std::set<std::int64_t> open;
    const std::int32_t groups = host.get<std::int32_t>(tree, "RootNodeCount");
    for (std::int32_t g = 0; g < groups; ++g) {
        HostObject group =
            host.call<HostObject>(tree, "RootNodes(index as Integer) as TreeViewNode", g);
        // Kept by number, since a group's index changes with the order.
        if (host.call<bool>(group, "Expanded() as Boolean"))
            open.insert(groupNumber(nodeText(host, group)));
        host.unlock(group);
    }
    std::string selected;
    if (HostObject n = host.call<HostObject>(tree, "SelectedNode() as TreeViewNode")) {
        selected = nodeText(host, n);
        host.unlock(n);
    }

    host.set(tree, "LockDrawing", true);
    host.call(tree, "RemoveAllNodes()");
    BigTreeBuilt built = buildBigTree(host, tree, nodes, icons, ascending, open);
    // buildBigTree has switched the lock off, so it is set again to cover the scrolling and
    // selecting.
    host.set(tree, "LockDrawing", true);
    host.set(tree, "VerticalScrollbarValue", std::int32_t{0});
    if (const std::int32_t r = selected.empty() ? -1 : rowOfText(host, tree, selected); r >= 0) {
        host.set(tree, "SelectedIndex", r);
        host.call(tree, "ScrollNodeToView(index as Integer)", r);
    }
    host.set(tree, "LockDrawing", false);
    // Replaces the build's own time with one that also covers reading the old state and restoring
    // it.
    built.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return built;
}

void matchGroups(Host& host, HostControl tree, const Icons& icons, HostObject toggled, bool open) {
    const std::int32_t groups = host.get<std::int32_t>(tree, "RootNodeCount");
    std::int64_t row = 0;
    for (std::int32_t g = 0; g < groups; ++g) {
        HostObject group =
            host.call<HostObject>(tree, "RootNodes(index as Integer) as TreeViewNode", g);
        const bool opened =
            group == toggled ? open : host.call<bool>(group, "Expanded() as Boolean");
        HostPicture want = icons.forRow(opened ? Icon::OpenFolder : Icon::Folder, row);
        HostPicture has = host.get<HostPicture>(group, "Image");
        // The picture is set only where it differs, so groups that already match are left alone.
        if (has != want) host.set(group, "Image", want);
        if (has) host.unlock(has);
        // A closed group takes one row, an open one its children's as well: after an open first
        // group with 999 children the next group is in row 1,000.
        row += 1 + (opened ? childCount(host, group) : 0);
        host.unlock(group);
    }
}

} // namespace vell::showcase
