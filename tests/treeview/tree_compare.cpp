// Comparing a world's control with its model after a step: what the user's
// code reads through the control's methods and properties, what the host and
// the system show of it, every event, every reference, and the invariants.
#include "tree_world.h"

#include "checker.h"
#include "tree_fixture.h"

#include "treeview/core/data.h"
#include "treeview/core/nodedata.h"

#include <windows.h>

#include <algorithm>

namespace vell::test {
namespace {

// Joins the lines with "; ", so two event lists can be compared as single strings and shown on one
// line of a failure. An empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : "; ") + l;
    return out;
}

// One value read from the control beside the one the model expects. Flags and null tests are
// turned into 0 or 1, so they can share a table and a loop with the numbers.
struct Reading {
    const char* what;
    std::int32_t control, model;
};

} // namespace

// Finds the model's id of a host object by its address. Null and an object that is not in objs_
// both give -1. The search runs from the newest id down, so if an address stands there twice, the
// later node is found.
int TreeWorld::nodeId(HostObject o) const {
    if (!o) return -1;
    for (int id = static_cast<int>(objs_.size()) - 1; id >= 0; --id)
        if (objs_[id] == o) return id;
    return -1;
}

// Keeps order and length, with -1 for an entry that nodeId does not find, so the result can be
// compared directly with a list from the model.
std::vector<int> TreeWorld::ids(const std::vector<HostObject>& objects) const {
    std::vector<int> out;
    for (HostObject o : objects) out.push_back(nodeId(o));
    return out;
}

// Uses the model's text, so after a rename the messages show the new name. A negative id, which is
// also what nodeId gives for null, reads "nil".
std::string TreeWorld::name(int id) const {
    if (id < 0) return "nil";
    if (id == model_.root()) return "(root)";
    return model_.node(id).text;
}

std::string TreeWorld::names(const std::vector<int>& list) const {
    std::string out = "[";
    // The opening bracket already makes the size 1, so the first name gets no space before it: two
    // nodes A and B give "[A B]" and an empty list gives "[]".
    for (int id : list) out += (out.size() > 1 ? " " : "") + name(id);
    return out + "]";
}

// Writes a step much as the user's code would. What a, b, c and text mean depends on the kind, so
// a new kind needs its own case here, or it falls through to "?" in the failure report.
std::string TreeWorld::describe(const Call& c) const {
    const std::string a = std::to_string(c.a), b = std::to_string(c.b);
    switch (c.kind) {
    case Call::MakeNode:
        return "new " + c.text;
    case Call::Unlock:
        return "unlock " + name(c.node);
    case Call::Lock:
        return "lock " + name(c.node);
    case Call::AppendTop:
        return "AppendNode(" + name(c.node) + ")";
    case Call::AppendUnder:
        return "AppendNode(" + a + ", " + name(c.node) + ")";
    case Call::InsertTop:
        return "InsertNode(" + a + ", " + name(c.node) + ")";
    case Call::InsertUnder:
        return "InsertNode(" + a + ", " + b + ", " + name(c.node) + ")";
    // In this kind node is the parent that receives the call and other is the child being added.
    case Call::AppendChild:
        return name(c.node) + ".AppendNode(" + name(c.other) + ")";
    case Call::SetExpanded:
        return name(c.node) + ".SetExpanded(" + a + ", " + b + ")";
    case Call::SetHasExpander:
        return name(c.node) + ".HasExpander = " + a;
    case Call::RemoveNode:
        return "RemoveNode(" + a + ")";
    case Call::RemoveAll:
        return "RemoveAllNodes()";
    case Call::MoveNode:
        return "MoveNode(" + name(c.node) + ", " + name(c.other) + ", " + a + ")";
    case Call::SetAllowNodeDrag:
        return "AllowNodeDrag = " + a;
    case Call::Drag:
        return "drag to " + a + ", " + b;
    case Call::Release:
        return "release at " + a + ", " + b;
    case Call::AddToSelection:
        return "AddToSelection(" + a + ")";
    case Call::RemoveFromSelection:
        return "RemoveFromSelection(" + a + ")";
    case Call::SetSelectedIndex:
        return "SelectedIndex = " + a;
    case Call::SetLockDrawing:
        return "LockDrawing = " + a;
    case Call::SetFullRow:
        return "WinHighlightFullRow = " + a;
    case Call::Refresh:
        return "Refresh()";
    case Call::ScrollNodeToView:
        return "ScrollNodeToView(" + a + ")";
    case Call::ReadMax:
        return "VerticalScrollbarMax";
    case Call::ReadValue:
        return "VerticalScrollbarValue";
    case Call::SetValue:
        return "VerticalScrollbarValue = " + a;
    case Call::ReadMeasure:
        return "GetMeasure(" + a + ")";
    case Call::NodeFromPoint:
        return "NodeFromPoint(" + a + ", " + b + ")";
    case Call::Paint:
        return "paint";
    case Call::Resize:
        return "resize to " + a + " x " + b;
    case Call::Wheel:
        return "wheel " + a;
    case Call::VScroll:
        return "WM_VSCROLL " + a;
    case Call::PressArrow:
        return "press the bar at " + a;
    case Call::Focus:
        return c.a ? "focus" : "focus away";
    case Call::Click:
        return "click at " + a + ", " + b + " modifiers " + std::to_string(c.c) + " tick " +
               std::to_string(c.tick);
    case Call::Key:
        return "key " + a + " modifiers " + b;
    case Call::SetHandlers:
        return "handlers answer " + a + ", cancel in \"" + c.text + "\"" +
               (c.b ? ", keep check states" : "");
    case Call::RenameNode:
        return "RenameNode(" + name(c.node) + ")";
    case Call::EndRename:
        return "EndRename(" + a + ")";
    case Call::EditKey:
        return "key " + a + ", " + b + " modifiers " + std::to_string(c.c);
    case Call::SetCheckBoxes:
        return "HasCheckBoxes = " + a;
    case Call::SetAutoTriState:
        return "AutoTriState = " + a;
    case Call::SetCheckState:
        return name(c.node) + ".CheckState = " + a;
    }
    return "?";
}

// Reports one difference, with the seed and the set-up needed to run the same world again, and
// always returns true. Callers write "return !differs(...)", which makes compare answer false and
// stop at the first difference.
bool TreeWorld::differs(const std::string& what, const std::string& control,
                        const std::string& model) {
    std::string steps;
    // The last steps are added one to a line, since a difference often has its cause some steps
    // before the one at which it shows.
    for (const std::string& s : recent_) steps += "\n    " + s;
    const TreeModel& m = model_;
    steps += "\n  the model after it: " + std::to_string(m.rowCount()) + " rows, rows area " +
             std::to_string(m.rowsWidth()) + " x " + std::to_string(m.rowsHeight()) +
             ", ScrollValue " + std::to_string(m.scrollValue()) + ", bar " +
             (m.bar().exists
                  ? std::to_string(m.bar().min) + " to " + std::to_string(m.bar().max) + " at " +
                        std::to_string(m.bar().pos) + (m.bar().visible ? " shown" : " hidden")
                  : std::string("none")) +
             ", LockDrawing " + std::to_string(m.lockDrawing()) + ", layout dirty " +
             std::to_string(m.layoutDirty()) + ", SelectedIndex " +
             std::to_string(m.selectedIndex());
    // ADD_FAILURE records the failure without leaving the function, so stopping is up to the
    // caller, through the value returned below.
    ADD_FAILURE() << "seed " << setup_.seed << " (multiple selection " << setup_.multiSelection
                  << ", run time " << setup_.runtime << ", handlers acting " << setup_.reentry
                  << "), step " << steps_ << ": " << what << "\n  control: " << control
                  << "\n  model:   " << model << "\n  the last steps:" << steps;
    return true;
}

// Returns true if control and model agree, and otherwise reports the first difference and returns
// false. The order matters: answers and events come first, then the rows, which later checks
// index, and the reference counts come near the end, when the references taken for reading have
// been given back.
bool TreeWorld::compare() {
    Host& h = host_;
    const TreeModel& m = model_;
    // answered_ is empty when the step's answer agreed; any text in it is reported as the
    // difference.
    if (!answered_.empty()) return !differs("an answer", answered_, "");
    if (joined(events) != joined(modelEvents_))
        return !differs("the events", joined(events), joined(modelEvents_));
    // Checks the model against itself: the rows it keeps must equal a fresh walk over the expanded
    // parts of its tree. A failure here lies in the model and not in the control, which is why the
    // control's side is left empty.
    if (m.rows() != m.preorder())
        return !differs("the model's rows are not its tree's expanded parts", "",
                        names(m.rows()) + " against " + names(m.preorder()));

    HostObject list = h.call<HostObject>(tree_, "NodesOnScreen() as ObjectArray");
    const std::vector<int> rows =
        ids(heldBy(h, list, "Count() as Integer", "GetAt(n as Integer) as Object"));
    // The list came with a reference for the caller. It is given back once the ids are taken, so
    // that it does not add to what the control holds.
    if (list) h.unlock(list);
    if (rows != m.rows()) return !differs("the rows", names(rows), names(m.rows()));
    // Renaming in place: whether an edit goes on (its node's reference is
    // counted with the others), and every node's text.
    if (h.get<bool>(tree_, "IsRenaming") != (m.editing() >= 0))
        return !differs("IsRenaming", std::to_string(h.get<bool>(tree_, "IsRenaming")),
                        std::to_string(m.editing() >= 0));
    for (int id : m.treeNodes()) {
        HostString t = h.get<HostString>(obj(id), "Text");
        const std::string text = h.text(t);
        // The text has been copied into a std::string by now, so the host's string can go before
        // the comparison, which may return early.
        h.unlock(t);
        if (text != m.node(id).text)
            return !differs("the text of " + name(id), text, m.node(id).text);
    }

    // The tree, from the hidden root down, as the user's code reads it.
    std::vector<int> nodes = m.treeNodes();
    for (int id : nodes) {
        HostObject o = obj(id);
        std::vector<HostObject> kids;
        const std::int32_t n = h.call<std::int32_t>(o, "NodeCount() as Integer");
        for (std::int32_t i = 0; i < n; ++i) {
            HostObject k = h.call<HostObject>(o, "Node(index as Integer) as TreeViewNode", i);
            kids.push_back(k);
            // Gives back the reference the getter added, so that the counts compared further down
            // are not raised by this reading. The pointer stays in kids, but just its address is
            // used, by ids.
            if (k) h.unlock(k);
        }
        // Compares the order of the siblings too, so a child inserted at the wrong place is found
        // even when the set of children is right.
        if (ids(kids) != m.node(id).children)
            return !differs("the children of " + name(id), names(ids(kids)),
                            names(m.node(id).children));
        // The flags as the node keeps them ("Expanded()", "Selected()",
        // "Depth()" and "HasExpander" read them as they stand).
        const ModelNode& mn = m.node(id);
        const tree::TreeViewNodeData& nd = *h.data<tree::TreeViewNodeData>(o);
        // HasExpander is judged by whether the node has a children list at all, not by how many
        // nodes are in it. A node with no children can therefore still count as having an
        // expander.
        const Reading flags[] = {
            {"IsExpanded", nd.isExpanded != 0, mn.expanded},
            {"IsSelected", nd.isSelected != 0, mn.selected},
            {"Level", nd.level, mn.level},
            {"HasExpander", nd.children != nullptr, mn.hasChildren},
            {"CheckState", h.get<std::int32_t>(o, "CheckState"), mn.checkState},
        };
        for (const Reading& r : flags)
            if (r.control != r.model)
                return !differs(std::string(r.what) + " of " + name(id), std::to_string(r.control),
                                std::to_string(r.model));
    }
    std::vector<HostObject> tops;
    const std::int32_t topCount = h.get<std::int32_t>(tree_, "RootNodeCount");
    for (std::int32_t i = 0; i < topCount; ++i) {
        HostObject t = h.call<HostObject>(tree_, "RootNodes(index as Integer) as TreeViewNode", i);
        tops.push_back(t);
        if (t) h.unlock(t);
    }
    // The top-level nodes are the children of the model's hidden root. They are read here through
    // the control's own RootNodes, a second way to what the loop above read from the root node.
    if (ids(tops) != m.node(m.root()).children)
        return !differs("the top-level nodes", names(ids(tops)), names(m.node(m.root()).children));

    // Check boxes: the nodes the user's code keeps out of the tree too.
    for (int id : kept_)
        if (h.get<std::int32_t>(obj(id), "CheckState") != m.node(id).checkState)
            return !differs("CheckState of " + name(id),
                            std::to_string(h.get<std::int32_t>(obj(id), "CheckState")),
                            std::to_string(m.node(id).checkState));

    // The selection: the flags above, the anchor, the collection's order.
    HostObject set = h.call<HostObject>(tree_, "SelectedNodes() as ObjectCollection");
    const std::vector<int> chosen =
        ids(heldBy(h, set, "Count() as Integer", "Item(Index as Integer) as Object"));
    if (set) h.unlock(set);
    // The order is that of the collection, which need not be the order of the rows, so both lists
    // are compared as they stand.
    if (chosen != m.selectionOrder())
        return !differs("SelectedNodes()", names(chosen), names(m.selectionOrder()));
    HostObject one = h.call<HostObject>(tree_, "SelectedNode() as TreeViewNode");
    const int selectedNode = nodeId(one);
    if (one) h.unlock(one);
    const std::int32_t anchor = m.selectedIndex();
    // The anchor is a row number, not a node id. With rows [A B C] and anchor 2 the control must
    // answer C. With anchor -1 it must answer null, which nodeId also turns into -1. Indexing the
    // model's rows relies on the rows having been compared above.
    if (selectedNode != (anchor >= 0 ? m.rows()[anchor] : -1))
        return !differs("SelectedNode()", name(selectedNode),
                        name(anchor >= 0 ? m.rows()[anchor] : -1));

    // The view.
    const tree::TreeViewData& d = *h.data<tree::TreeViewData>(tree_);
    const ModelBar& mb = m.bar();
    std::vector<Reading> view = {
        {"SelectedIndex", h.get<std::int32_t>(tree_, "SelectedIndex"), anchor},
        {"LockDrawing", h.get<bool>(tree_, "LockDrawing"), m.lockDrawing()},
        {"ScrollValue", d.scrollValue, m.scrollValue()},
        {"FirstVisibleRow", d.firstVisibleRow, m.firstVisibleRow()},
        {"FirstRowOffset", d.firstRowOffset, m.firstRowOffset()},
        {"RowsHeight", d.rowsHeight, m.rowsHeight()},
        {"RowsWidth", d.rowsWidth, m.rowsWidth()},
        {"LayoutDirty", d.layoutDirty != 0, m.layoutDirty()},
        {"Painted", d.painted != 0, m.painted()},
        {"HasFocus", d.hasFocus != 0, m.hasFocus()},
        {"LastClickRow", d.lastClickRow, m.lastClickRow()},
        {"a scroll bar", d.scrollBar != nullptr, mb.exists},
    };
    // Without a bar the maximum is kept in the record, so this field is compared in that case
    // alone; with a bar the range comes from the bar's window.
    if (!mb.exists)
        view.push_back({"the scroll maximum", d.scrollMaxWithoutBar, m.scrollMaxWithoutBar()});
    // If the model has a bar and the control has none, this block is skipped, and the "a scroll
    // bar" entry above reports the difference.
    if (mb.exists && d.scrollBar) {
        auto b = static_cast<HWND>(bar());
        // Both stay -1 when there is no window to ask. The "the bar's window" entry is pushed
        // before the others, so a missing window is what gets reported and not these stand-by
        // values.
        int lo = -1, hi = -1;
        if (b) GetScrollRange(b, SB_CTL, &lo, &hi);
        view.push_back({"the bar's window", b != nullptr, 1});
        view.push_back({"the bar's minimum", lo, mb.min});
        view.push_back({"the bar's maximum", hi, mb.max});
        view.push_back({"the bar's position", b ? GetScrollPos(b, SB_CTL) : -1, mb.pos});
        // Reads the style bit of the bar itself. IsWindowVisible would also depend on whether the
        // parent windows are shown.
        view.push_back(
            {"the bar shown", b && (GetWindowLongA(b, GWL_STYLE) & WS_VISIBLE) != 0, mb.visible});
        view.push_back({"the bar enabled", b && IsWindowEnabled(b), mb.enabled});
    }
    for (const Reading& r : view)
        if (r.control != r.model)
            return !differs(r.what, std::to_string(r.control), std::to_string(r.model));

    // Every reference the model says is held on a node the world made.
    const std::vector<int> refs = m.expectedRefs();
    // Bounded by both lists, since ids index the model's counts and objs_ alike.
    for (int id = 0; id < m.nodeCount() && id < static_cast<int>(objs_.size()); ++id) {
        // An object for which the model expects no reference may already be destroyed, so its
        // count must not be asked for.
        if (!objs_[id] || refs[id] == 0) continue;
        if (h.refCount(objs_[id]) != refs[id])
            return !differs("the references on " + name(id), std::to_string(h.refCount(objs_[id])),
                            std::to_string(refs[id]));
    }

    // The invariants and the cached counts: inside every event, and here
    // after every few steps and every paint.
    const bool painted = !calls_.empty() && calls_.back().kind == Call::Paint;
    // The full check runs at every fourth step and also right after a paint: step 8 is checked
    // whatever it did, step 9 just if it painted.
    if (painted || steps_ % 4 == 0) {
        CheckOptions options;
        // Tells the checker which references on the tree's nodes belong to the test's own code, so
        // that it does not count them as the control's.
        for (int id : nodes)
            if (m.node(id).userRefs > 0) options.heldByTest[obj(id)] = m.node(id).userRefs;
        options.justPainted = painted;
        // An empty answer means that every invariant holds; otherwise the text names the broken
        // one and becomes the control's side of the report.
        const std::string broken = brokenInvariant(h, tree_, options);
        if (!broken.empty()) return !differs("an invariant", broken, "");
    }
    // Looked at last, so it also covers the calls that compare itself made on the host.
    if (!h.violations().empty()) return !differs("the host's rules", joined(h.violations()), "");
    return true;
}

} // namespace vell::test
