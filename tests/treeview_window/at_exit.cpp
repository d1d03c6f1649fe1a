// A tree view still alive as the process ends. Its host is kept by a static
// object made before the plug-ins load, so its destructor runs after theirs
// (a process ends its libraries' statics and the program's in one order,
// the last made first): the window ends first while a reference to the
// control is kept, so the control is closed and ends after its window,
// with nodes nested three deep, some expanded, some selected, and one kept
// by the program past the control. Every node must then end cleanly and
// leave the host's reference account empty; under the sanitizers any read
// or write outside a live block ends the program with their report.
// Exit 0: clean.
#include "host/host.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using vell::HostObject;
using vell::hostrt::Host;
using vell::hostrt::Rect;

struct Late {
    std::unique_ptr<Host> host;
    HostObject window = nullptr;
    HostObject tree = nullptr;
    HostObject kept = nullptr; // a node the program holds past the control

    ~Late() {
        if (!host) return;
        host->unlock(window);
        host->unlock(tree);
        host->unlock(kept);
        std::vector<std::string> wrong = host->account();
        for (const std::string& v : host->violations()) wrong.push_back(v);
        host.reset();
        if (wrong.empty()) return;
        std::fprintf(stderr, "after the process's end the host holds:\n");
        for (const std::string& w : wrong) std::fprintf(stderr, "  %s\n", w.c_str());
        std::_Exit(1);
    }
};

HostObject newNode(Host& host, const std::string& text) {
    vell::HostString s = host.newString(text);
    HostObject n = host.construct("TreeViewNode", "TreeViewNode(text as String)", s);
    host.unlock(s);
    return n;
}

} // namespace

int main() {
    // Made before the plug-ins load: ended after their static destructors.
    static Late late;
    late.host = std::make_unique<Host>();
    Host& host = *late.host;
    for (const char* p :
         {"VellInterfaces", "VellObjectArray", "VellObjectCollection", "VellTreeView"}) {
        if (!host.load(p)) {
            std::fprintf(stderr, "%s did not load\n", p);
            return 1;
        }
    }
    late.window = host.newWindow(340, 260);
    late.tree = host.placeControl(late.window, "TreeView", Rect{10, 10, 320, 240});
    host.lock(late.tree);
    host.openControl(late.tree);
    host.set(late.tree, "MultiSelection", true);
    for (int i = 0; i < 40; ++i) {
        HostObject top = newNode(host, "top " + std::to_string(i));
        host.call(late.tree, "AppendNode(node as TreeViewNode)", top);
        for (int j = 0; j < 5; ++j) {
            HostObject child = newNode(host, "child " + std::to_string(j));
            host.call(top, "AppendNode(node as TreeViewNode)", child);
            for (int k = 0; k < 3; ++k) {
                HostObject leaf = newNode(host, "leaf " + std::to_string(k));
                host.call(child, "AppendNode(node as TreeViewNode)", leaf);
                if (i == 7 && j == 2 && k == 1)
                    late.kept = leaf;
                else
                    host.unlock(leaf);
            }
            if (j % 2 == 0)
                host.call(child, "SetExpanded(value as Boolean,refresh as Boolean)", true, false);
            host.unlock(child);
        }
        if (i % 3 == 0)
            host.call(top, "SetExpanded(value as Boolean,refresh as Boolean)", true, false);
        host.unlock(top);
    }
    for (std::int32_t row : {0, 5, 12, 30, 77})
        host.call(late.tree, "AddToSelection(index as Integer)", row);
    host.paintControl(late.tree);
    if (!host.violations().empty()) {
        std::fprintf(stderr, "the tree was not built cleanly: %s\n", host.violations()[0].c_str());
        return 1;
    }
    return 0;
}
