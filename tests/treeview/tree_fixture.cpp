#include "tree_fixture.h"

#include "checker.h"

namespace vell::test {

std::vector<std::string> events;
std::function<void(const std::string&, HostObject, std::int32_t)> onEvent;

namespace {

std::string nodeText(HostObject n) {
    if (!n) return "nil";
    Host& h = Host::current();
    HostString s = h.get<HostString>(n, "Text");
    std::string t = h.text(s);
    h.unlock(s);
    return t;
}

void note(const std::string& what, HostObject n = nullptr, std::int32_t index = -1,
          bool withNode = false) {
    std::string line = what;
    if (withNode) line += " " + nodeText(n) + " " + std::to_string(index);
    events.push_back(line);
    if (onEvent) onEvent(what, n, index);
}

template <int Row>
void nodeEvent(HostControl, HostObject n, std::int32_t index) {
    static const char* const names[] = {"",
                                        "",
                                        "",
                                        "BeforeNodeCollapsing",
                                        "BeforeNodeExpanding",
                                        "NodeCollapsed",
                                        "NodeExpanded",
                                        "NodeMouseDown",
                                        "NodeDoubleClick",
                                        "",
                                        "AfterMouseDown"};
    note(names[Row], n, index, true);
}

void selectionChanged(HostControl) {
    note("SelectionChanged");
}

} // namespace

void TreeTest::SetUp() {
    events.clear();
    onEvent = nullptr;
}

void TreeTest::TearDown() {
    onEvent = nullptr;
    if (window) host.unlock(window);
    window = nullptr;
    HostTest::TearDown();
}

void TreeTest::loadPlugins(bool withContainers) {
    load("VellInterfaces");
    if (withContainers) {
        load("VellObjectArray");
        load("VellObjectCollection");
    }
    load("VellTreeView");
}

HostControl TreeTest::openTree(Rect bounds) {
    window = host.newWindow(bounds.left + bounds.width + 20, bounds.top + bounds.height + 20);
    tree = host.placeControl(window, "TreeView", bounds);
    if (!tree) return nullptr;
    handleEvents(tree);
    host.openControl(tree);
    return tree;
}

void TreeTest::handleEvents(HostControl c) {
    using tree::kEventCount;
    const ControlDefinition* def = host.findClass("TreeView")->controlDef;
    auto declaration = [&](int row) { return def->events[row].declaration; };
    host.setEventHandler(c, declaration(tree::kSelectionChangedEvent), routine(selectionChanged));
    host.setEventHandler(c, declaration(tree::kBeforeNodeCollapsingEvent),
                         routine(nodeEvent<tree::kBeforeNodeCollapsingEvent>));
    host.setEventHandler(c, declaration(tree::kBeforeNodeExpandingEvent),
                         routine(nodeEvent<tree::kBeforeNodeExpandingEvent>));
    host.setEventHandler(c, declaration(tree::kNodeCollapsedEvent),
                         routine(nodeEvent<tree::kNodeCollapsedEvent>));
    host.setEventHandler(c, declaration(tree::kNodeExpandedEvent),
                         routine(nodeEvent<tree::kNodeExpandedEvent>));
    (void)kEventCount;
}

HostObject TreeTest::makeNode(const std::string& t) {
    HostString s = host.newString(t);
    HostObject n = host.construct("TreeViewNode", "TreeViewNode(text as String)", s);
    host.unlock(s);
    return n;
}

HostObject TreeTest::addTop(const std::string& t) {
    HostObject n = makeNode(t);
    host.call(tree, "AppendNode(node as TreeViewNode)", n);
    host.unlock(n);
    return n;
}

HostObject TreeTest::addUnder(std::int32_t r, const std::string& t) {
    HostObject n = makeNode(t);
    host.call(tree, "AppendNode(parentIndex as Integer,node as TreeViewNode)", r, n);
    host.unlock(n);
    return n;
}

HostObject TreeTest::addChild(HostObject parent, const std::string& t) {
    HostObject n = makeNode(t);
    host.call(parent, "AppendNode(node as TreeViewNode)", n);
    host.unlock(n);
    return n;
}

std::string TreeTest::text(HostObject n) {
    return nodeText(n);
}

HostObject TreeTest::row(std::int32_t r) {
    HostObject n = view().visibleNodes ? host.call<HostObject>(view().visibleNodes,
                                                               "GetAt(n as Integer) as Object", r)
                                       : nullptr;
    if (n) host.unlock(n); // the list holds it
    return n;
}

std::int32_t TreeTest::rowCount() {
    return view().visibleNodes ? host.call<std::int32_t>(view().visibleNodes, "Count() as Integer")
                               : 0;
}

std::string TreeTest::rows() {
    std::string out;
    for (std::int32_t r = 0; r < rowCount(); ++r) out += (r ? " " : "") + text(row(r));
    return out;
}

std::int32_t TreeTest::selectedIndex() {
    return host.get<std::int32_t>(tree, "SelectedIndex");
}

void TreeTest::expand(HostObject n, bool value) {
    host.call(n, "SetExpanded(value as Boolean,refresh as Boolean)", value, true);
}

std::string TreeTest::takeEvents() {
    std::string out;
    for (auto& e : events) out += (out.empty() ? "" : "; ") + e;
    events.clear();
    return out;
}

} // namespace vell::test
