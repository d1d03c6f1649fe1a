#include "checker.h"

#include "treeview/data.h"
#include "treeview/nodedata.h"

#include <set>
#include <vector>

namespace vell::test {
namespace {

using hostrt::Host;
using tree::TreeViewData;
using tree::TreeViewNodeData;

struct Check {
    Host& host;
    HostControl tree;
    std::string broken;

    void fail(const std::string& what) {
        if (broken.empty()) broken = what;
    }
    TreeViewNodeData& node(HostObject n) { return *host.data<TreeViewNodeData>(n); }
    std::vector<HostObject> items(HostObject array) {
        std::vector<HostObject> out;
        if (!array) return out;
        const std::int32_t n = host.call<std::int32_t>(array, "Count() as Integer");
        for (std::int32_t i = 0; i < n; ++i) {
            HostObject o = host.call<HostObject>(array, "GetAt(n as Integer) as Object", i);
            out.push_back(o);
            if (o) host.unlock(o);
        }
        return out;
    }
    std::vector<HostObject> collected(HostObject set) {
        std::vector<HostObject> out;
        if (!set) return out;
        const std::int32_t n = host.call<std::int32_t>(set, "Count() as Integer");
        for (std::int32_t i = 0; i < n; ++i) {
            HostObject o = host.call<HostObject>(set, "Item(Index as Integer) as Object", i);
            out.push_back(o);
            if (o) host.unlock(o);
        }
        return out;
    }
};

void walk(Check& k, HostObject parent, bool shown, std::vector<HostObject>& rows,
          std::vector<HostObject>& all) {
    const TreeViewNodeData& p = k.node(parent);
    for (HostObject child : k.items(p.children)) {
        if (!child) {
            k.fail("a nil child");
            continue;
        }
        const TreeViewNodeData& c = k.node(child);
        all.push_back(child);
        if (c.ownerTree != k.tree) k.fail("a node of the tree belongs to another control");
        if (c.parentNode != parent) k.fail("a node's parent link is not its parent");
        if (c.level != p.level + 1) k.fail("a node's level is not its parent's + 1");
        if (shown) rows.push_back(child);
        walk(k, child, shown && c.isExpanded, rows, all);
    }
}

} // namespace

std::string brokenInvariant(Host& host, HostControl tree, const std::map<HostObject, int>& held) {
    Check k{host, tree, {}};
    const TreeViewData& d = *host.data<TreeViewData>(tree);
    if (!d.rootNode) return k.items(d.visibleNodes).empty() ? "" : "rows without a root";
    const TreeViewNodeData& root = k.node(d.rootNode);
    if (root.level != 1 || !root.isExpanded || root.parentNode || root.ownerTree != tree)
        k.fail("the hidden root is not level 1, expanded, parentless and the control's");

    std::vector<HostObject> expected, all;
    walk(k, d.rootNode, true, expected, all);
    const std::vector<HostObject> rows = k.items(d.visibleNodes);
    if (rows != expected) k.fail("the rows are not the expanded tree in depth-first order");

    std::set<HostObject> withRow(rows.begin(), rows.end());
    std::vector<HostObject> selected;
    for (HostObject n : all) {
        if (!k.node(n).isSelected) continue;
        selected.push_back(n);
        if (!withRow.count(n)) k.fail("a node without a row is selected");
    }
    const std::vector<HostObject> set = k.collected(d.selectedNodeSet);
    auto rowIs = [&](std::int32_t r, HostObject n) {
        return r >= 0 && r < static_cast<std::int32_t>(rows.size()) && rows[r] == n;
    };
    if (!d.multiSelection) {
        if (selected.size() > 1) k.fail("several nodes selected in the single model");
        if (selected.size() == 1 && !rowIs(d.selectedIndex, selected[0]))
            k.fail("the selected node is not in row SelectedIndex");
        if (selected.empty() && d.selectedIndex != -1)
            k.fail("SelectedIndex names a row while nothing is selected");
        if (!set.empty()) k.fail("the collection holds nodes in the single model");
    } else {
        std::set<HostObject> a(selected.begin(), selected.end()), b(set.begin(), set.end());
        if (a != b || b.size() != set.size()) k.fail("the selected nodes are not the collection's");
        if (d.selectedIndex != -1 &&
            !(d.selectedIndex >= 0 && d.selectedIndex < static_cast<std::int32_t>(rows.size()) &&
              k.node(rows[d.selectedIndex]).isSelected))
            k.fail("SelectedIndex is neither -1 nor a selected row");
    }

    std::set<HostObject> inSet(set.begin(), set.end());
    for (HostObject n : all) {
        auto h = held.find(n);
        const int want = 1 + (withRow.count(n) ? 1 : 0) + (inSet.count(n) ? 2 : 0) +
                         (h == held.end() ? 0 : h->second);
        if (host.refCount(n) != want)
            k.fail("a node is held " + std::to_string(host.refCount(n)) + " times, not " +
                   std::to_string(want));
    }
    return k.broken;
}

} // namespace vell::test
