// The invariant checker's shared state and its parts: the tree and the
// selection (checker.cpp), the cached counts, the control's own record and the
// view (checker_view.cpp).
#pragma once

#include "checker.h"

#include "treeview/core/data.h"
#include "treeview/core/nodedata.h"

#include <map>
#include <string>
#include <vector>

namespace vell::test::checker {

using hostrt::Host;
using tree::TreeViewData;
using tree::TreeViewNodeData;

struct Check {
    Host& host;
    HostControl tree;
    const CheckOptions& options;
    std::string broken;
    std::vector<HostObject> all; // every node of the tree, in depth-first order
    std::map<HostObject, std::vector<HostObject>> children; // of each node walked
    bool tooBig = false;                                    // more nodes than options.nodeLimit

    void fail(const std::string& what) {
        if (broken.empty()) broken = what;
    }
    TreeViewData& view() { return *host.data<TreeViewData>(tree); }
    TreeViewNodeData& node(HostObject n) { return *host.data<TreeViewNodeData>(n); }
    std::vector<HostObject> items(HostObject array);
    std::vector<HostObject> collected(HostObject set);
    bool isMoving(HostObject n) const;
};

// A function the tree view's test build exports, found in the module that
// holds the control's record; null for the deliverable.
void* probeFunction(Host& host, const char* name);

void checkCache(Check& k);
void checkCheckCounts(Check& k);
void checkRecord(Check& k);
// Renaming a node in place: the nodes the control's record holds a
// reference on, nil for none.
struct RenameHolds {
    HostObject edited = nullptr; // the node an edit goes on in
    HostObject armed = nullptr;  // the node a press is to start an edit of
    int of(HostObject n) const { return (n == edited ? 1 : 0) + (n == armed ? 1 : 0); }
};
RenameHolds renameHolds(Check& k);
void checkView(Check& k, std::int32_t rowCount);

} // namespace vell::test::checker
