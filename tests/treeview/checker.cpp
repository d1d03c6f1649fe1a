/*
 * Reads the tree view's own data through the host and compares its rows, links, selection and
 * reference counts with a fresh walk of the tree. The walk goes first: it matches the rows in
 * order and gathers the nodes and each parent's children in a shared Check, from which the
 * selection check then takes its nodes. A failed comparison is noted on that Check and the
 * checking goes on, so the answer is read from it at the end. Trees above the caller's node limit
 * are given up on with an empty answer.
 */
#include "checker.h"

#include "checker_parts.h"

#include "treeview/core/data.h"
#include "treeview/core/nodedata.h"

#include <algorithm>
#include <set>

namespace vell::test {
namespace checker {

std::vector<HostObject> Check::items(HostObject array) {
    return heldBy(host, array, "Count() as Integer", "GetAt(n as Integer) as Object");
}

std::vector<HostObject> Check::collected(HostObject set) {
    return heldBy(host, set, "Count() as Integer", "Item(Index as Integer) as Object");
}

bool Check::isMoving(HostObject n) const {
    return std::find(options.moving.begin(), options.moving.end(), n) != options.moving.end();
}

namespace {

// Walks the tree below `parent` in depth-first order, matching the rows from
// `at` on; `shown` says whether the parent's children have rows at all.
void walk(Check& k, HostObject parent, bool shown, const std::vector<HostObject>& rows,
          std::size_t& at) {
    const TreeViewNodeData& p = k.node(parent);
    // This reference stays in use while the recursion below adds more entries to k.children, so
    // that container must not move its values as it grows.
    const std::vector<HostObject>& children = k.children[parent] = k.items(p.children);
    // Index of the first child expected to have a row. With children A, B, C and rows[at] being C
    // it becomes 2, so A and B are expected without rows; if no child matches it becomes 3 and
    // none is expected to have one.
    std::size_t first = 0;
    if (shown && k.isMoving(parent)) {
        // Part-way moved: the rows go on with one of its children, or with
        // none of them.
        while (first < children.size() && !(at < rows.size() && rows[at] == children[first]))
            ++first;
    }
    for (std::size_t i = 0; i < children.size() && !k.tooBig; ++i) {
        HostObject child = children[i];
        if (!child) {
            k.fail("a nil child");
            continue;
        }
        const TreeViewNodeData& c = k.node(child);
        k.all.push_back(child);
        // With a limit of 100 the 101st node sets tooBig, which ends the loop at every level of
        // the recursion.
        if (k.options.nodeLimit && k.all.size() > k.options.nodeLimit) k.tooBig = true;
        if (c.ownerTree != k.tree) k.fail("a node of the tree belongs to another control");
        if (c.parentNode != parent) k.fail("a node's parent link is not its parent");
        if (c.level != p.level + 1) k.fail("a node's level is not its parent's + 1");
        // Only a match moves `at` on. For a tree A, B, C with rows A, C, the missing B is reported
        // and C still matches.
        const bool hasRow = shown && i >= first;
        if (hasRow) {
            if (at < rows.size() && rows[at] == child)
                ++at;
            else
                k.fail("the rows are not the expanded tree in depth-first order");
        }
        // A child without a row is walked too, with `shown` false, so links and levels are checked
        // inside collapsed branches.
        walk(k, child, hasRow && (c.isExpanded || k.isMoving(child)), rows, at);
    }
}

void checkSelection(Check& k, const std::vector<HostObject>& rows) {
    const TreeViewData& d = k.view();
    const std::set<HostObject> withRow(rows.begin(), rows.end());
    std::vector<HostObject> selected;
    for (HostObject n : k.all) {
        if (!k.node(n).isSelected) continue;
        selected.push_back(n);
        if (!withRow.count(n)) k.fail("a node without a row is selected");
    }
    const std::vector<HostObject> set = k.collected(d.selectedNodeSet);
    const auto count = static_cast<std::int32_t>(rows.size());
    const bool indexIsRow = d.selectedIndex >= 0 && d.selectedIndex < count;
    if (!d.multiSelection) {
        if (selected.size() > 1) k.fail("several nodes selected in the single model");
        // indexIsRow has to be tested first, since it keeps rows[] from being read out of range.
        if (selected.size() == 1 && !(indexIsRow && rows[d.selectedIndex] == selected[0]))
            k.fail("the selected node is not in row SelectedIndex");
        if (selected.empty() && d.selectedIndex != -1)
            k.fail("SelectedIndex names a row while nothing is selected");
        if (!set.empty()) k.fail("the collection holds nodes in the single model");
    } else {
        std::set<HostObject> a(selected.begin(), selected.end()), b(set.begin(), set.end());
        // The size comparison catches duplicates: a collection of A, A gives a set of one but a
        // list of two.
        if (a != b || b.size() != set.size()) k.fail("the selected nodes are not the collection's");
        if (d.selectedIndex != -1 && !(indexIsRow && k.node(rows[d.selectedIndex]).isSelected))
            k.fail("SelectedIndex is neither -1 nor a selected row");
    }

    const std::set<HostObject> inSet(set.begin(), set.end());
    // Renaming a node in place: an edit's node has a row.
    const RenameHolds record = renameHolds(k);
    if (record.edited && !withRow.count(record.edited)) k.fail("an edit's node has no row");
    // Node drag: what the drag holds, as the control's own record keeps it.
    std::map<HostObject, int> dragHolds;
    using DragHolds = std::int32_t (*)(HostControl, HostObject*, std::int32_t);
    if (auto holds =
            reinterpret_cast<DragHolds>(probeFunction(k.host, "VellTreeViewNodeDragHolds"))) {
        // The first call, without a buffer, gives the count and the second fills the list. A node
        // listed twice counts as two holds.
        std::vector<HostObject> held(static_cast<std::size_t>(holds(k.tree, nullptr, 0)));
        holds(k.tree, held.data(), static_cast<std::int32_t>(held.size()));
        for (HostObject n : held) ++dragHolds[n];
        if (!held.empty() && !k.view().isOpen) k.fail("a closed control still holds a node drag");
    }
    for (HostObject n : k.all) {
        auto h = k.options.heldByTest.find(n);
        auto dh = dragHolds.find(n);
        // A node with a row that is also in the collection is owed 1 + 1 + 2 = 4, before any drag
        // or edit holds; one more held by the test makes `want` 5.
        const int owed = 1 + (withRow.count(n) ? 1 : 0) + (inSet.count(n) ? 2 : 0) +
                         (dh == dragHolds.end() ? 0 : dh->second) + record.of(n);
        const int want = owed + (h == k.options.heldByTest.end() ? 0 : h->second);
        const int held = k.host.refCount(n);
        if (k.options.exactReferences ? held != want : held < owed)
            k.fail("a node is held " + std::to_string(held) + " times, not " +
                   std::to_string(want));
    }
}

} // namespace
} // namespace checker

using checker::TreeViewData;
using checker::TreeViewNodeData;

std::vector<HostObject> heldBy(hostrt::Host& host, HostObject list, const char* count,
                               const char* at) {
    std::vector<HostObject> out;
    const std::int32_t n = list ? host.call<std::int32_t>(list, count) : 0;
    for (std::int32_t i = 0; i < n; ++i) {
        HostObject o = host.call<HostObject>(list, at, i);
        out.push_back(o);
        // Returning the getter's reference at once keeps the later reference counts exact, but the
        // pointers in `out` are then only borrowed from the list.
        if (o) host.unlock(o); // the list holds it
    }
    return out;
}

std::string brokenInvariant(hostrt::Host& host, HostControl tree,
                            const std::map<HostObject, int>& held) {
    CheckOptions options;
    options.heldByTest = held;
    return brokenInvariant(host, tree, options);
}

std::string brokenInvariant(hostrt::Host& host, HostControl tree, const CheckOptions& options) {
    checker::Check k{host, tree, options, {}, {}, {}};
    const TreeViewData& d = k.view();
    if (!d.rootNode) return k.items(d.visibleNodes).empty() ? "" : "rows without a root";
    const TreeViewNodeData& root = k.node(d.rootNode);
    if (root.level != 1 || !root.isExpanded || root.parentNode || root.ownerTree != tree)
        k.fail("the hidden root is not level 1, expanded, parentless and the control's");

    // The row count is asked for before the rows are copied, so an oversized control costs one
    // call.
    if (options.nodeLimit && d.visibleNodes &&
        static_cast<std::size_t>(host.call<std::int32_t>(d.visibleNodes, "Count() as Integer")) >
            options.nodeLimit)
        return "";
    const std::vector<HostObject> rows = k.items(d.visibleNodes);
    std::size_t at = 0;
    checker::walk(k, d.rootNode, true, rows, at);
    // The walk stopped early, so k.all is incomplete and failures noted so far are dropped.
    if (k.tooBig) return "";
    // Rows left over after the walk belong to no expected node: A, B, X against a tree A, B leaves
    // `at` at 2 of 3.
    if (at != rows.size()) k.fail("the rows are not the expanded tree in depth-first order");
    checker::checkSelection(k, rows);
    checker::checkCache(k);
    checker::checkCheckCounts(k);
    checker::checkRecord(k);
    checker::checkView(k, static_cast<std::int32_t>(rows.size()));
    return k.broken;
}

} // namespace vell::test
