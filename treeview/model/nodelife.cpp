// A node's start and end.
#include "treeview/model/nodelife.h"

#include "treeview/core/growbuffer.h"
#include "treeview/model/childlinks.h"
#include "treeview/model/node.h"
#include "treeview/model/subitems.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <utility>

namespace vell::tree {
namespace {

// Child lists of dead nodes wait here to be released.
GrowBuffer<HostObject> dying;
bool releasing = false;

void releaseChildren(HostObject children) {
    if (!children) return;
    if (!dying.push(children)) {
        host::REALUnlockObject(children); // no room: at once, nested
        return;
    }
    if (releasing) return;
    releasing = true;
    while (!dying.empty()) {
        HostObject next = dying.back();
        dying.pop();
        host::REALUnlockObject(next);
    }
    releasing = false;
    dying.reset();
}

} // namespace

void startNode(HostObject self) {
    TreeViewNodeData& d = node(self);
    // Every field starts empty; the picture's size bytes keep what the host gave.
    const std::uint8_t w = d.imageWidth, h = d.imageHeight;
    d = TreeViewNodeData{};
    d.imageWidth = w;
    d.imageHeight = h;
    addNode(self);
}

void endNode(HostObject self) {
    TreeViewNodeData& d = node(self);
    // Children that outlive their parent must not keep a link to it.
    forgetChildren(self);
    dropNode(self);
    dropRef(d.text);
    dropRef(d.image);
    dropRef(d.itemData);
    releaseChildren(std::exchange(d.children, nullptr));
    freeSubItems(self);
}

} // namespace vell::tree
