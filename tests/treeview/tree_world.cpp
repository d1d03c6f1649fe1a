// Running a world's calls on the model and on the control, and comparing
// what the user can see of both.
#include "tree_world.h"

#include "checker.h"
#include "tree_fixture.h"

#include "support/scroll_bar_press.h"

#include "treeview/core/data.h"

#include <windows.h>

#include <algorithm>

#if !defined(_WIN32)
#include "vell/switches.h"
#endif

namespace vell::test {
namespace {

using GraphicsEntry = HostGraphics (*)(HostControl);
// The routine the host resolved for "REALGetControlGraphics". It stays null until the hook set by
// notePaints sees that name looked up, and a later lookup replaces it.
GraphicsEntry hostGraphics = nullptr;

// Stands in for the host's routine with the same signature: it notes the paint first, then
// forwards, so the control still gets its real graphics. With no routine kept it returns null.
HostGraphics notedGraphics(HostControl c) {
    events.push_back(kPaint);
    return hostGraphics ? hostGraphics(c) : nullptr;
}

constexpr const char* kNodeFromPoint = "NodeFromPoint(x as Integer,y as Integer,ByRef nodeIndex "
                                       "as Integer,ByRef part as Integer) as TreeViewNode";

} // namespace

// Answers to other names pass through unchanged. The hook affects only lookups made after it is
// installed, so it has to be in place before the control resolves its graphics routine.
void notePaints(hostrt::Host& host) {
    host.setResolverHook([](std::string_view name, int, void* answer) -> void* {
        if (name != "REALGetControlGraphics") return answer;
        hostGraphics = reinterpret_cast<GraphicsEntry>(answer);
        return reinterpret_cast<void*>(&notedGraphics);
    });
}

// Members are initialized in the order the class declares them, and model_ comes before bounds_.
// That is why the model's width and height are asked from the host here: bounds_ has no value yet
// at that point.
TreeWorld::TreeWorld(hostrt::Host& host, HostControl tree, const WorldSetup& setup)
    : host_(host), tree_(tree), setup_(setup),
      model_(setup.multiSelection, setup.runtime, host.controlBounds(tree).width,
             host.controlBounds(tree).height),
      random_(setup.seed), bounds_(host.controlBounds(tree)) {
    model_.doubleClickTime = GetDoubleClickTime();
    model_.allowRename = setup.rename;
    host.set(tree, "AllowRename", setup.rename);
    // objs_ is indexed by model id, and the one slot made here is for the root, so the model's
    // root id has to be 0.
    objs_.resize(1);
    objs_[model_.root()] = host.data<tree::TreeViewData>(tree)->rootNode;
#if !defined(_WIN32)
    // The world's clock starts from the layer's own tick count.
    clock_ = vellwin32::switches().tickCount;
#endif
    // The line is pushed before act() runs, so the event's place is already the last index of
    // modelEvents_. Events raised while depth_ is above 0 are noted but start no acts of their
    // own.
    model_.raise = [this](const ModelEvent& e) {
        modelEvents_.push_back(e.line);
        if (depth_ == 0 && setup_.reentry) act(e);
    };
    // Paints go into the same list as events and so count towards an event's place, as they do in
    // the control's list through notedGraphics.
    model_.onPaint = [this] { modelEvents_.push_back(kPaint); };
    // onControlEvent() takes the last entry of events as the current event, so the event must be
    // noted there before this is called.
    onEvent = [this](const std::string&, HostObject, std::int32_t) { onControlEvent(); };
}

// onEvent captures this world, so it is cleared before anything else; an event raised by the
// unlocking below then finds no handler into a dying object. The handler settings live outside the
// world and are put back for whoever uses them next.
TreeWorld::~TreeWorld() {
    onEvent = nullptr;
    handlerAnswer = false;
    cancelIn.clear();
    keepCheckState = false;
    for (int id : kept_) host_.unlock(obj(id));
}

// The model runs the whole step inside drawStep(), which fills calls_ with the expected answers
// and acts_ with what handlers do. Only then is the control driven, so both are complete before
// its first event arrives.
bool TreeWorld::step() {
    ++steps_;
    events.clear();
    modelEvents_.clear();
    acts_.clear();
    calls_.clear();
    trace_.clear();
    thumbStep_ = false;
    answered_.clear();
    into_ = &calls_;
    drawStep();
    for (const Call& c : calls_) onControl(c);
    forgetMovingNodes();
    recent_.push_back("step " + std::to_string(steps_) + ": " + trace_);
    if (recent_.size() > 8) recent_.erase(recent_.begin());
    // This has to wait until the calls have been replayed, because acts_ finds events by a place
    // that counts paints. Both lists are filtered alike: an event, a paint and an event become two
    // events.
    if (thumbStep_) {
        // How often the bar's messages repaint during a drag is the system's.
        auto paint = [](const std::string& e) { return e == kPaint; };
        events.erase(std::remove_if(events.begin(), events.end(), paint), events.end());
        modelEvents_.erase(std::remove_if(modelEvents_.begin(), modelEvents_.end(), paint),
                           modelEvents_.end());
    }
    return compare();
}

// The model runs the call before it is stored, so the kept copy carries the model's answers. into_
// is read after onModel(), so an act that points it elsewhere during the call must restore it. The
// returned reference lasts only until the next call is added to the same list.
Call& TreeWorld::run(Call call) {
    trace_ += (trace_.empty() || trace_.back() == ' ' ? "" : ", ") + describe(call);
    onModel(call);
    into_->push_back(call);
    return into_->back();
}

// Writes answers back into the call for onControl(): new ids into node, values into want and a hit
// into hit. Yes-or-no arguments travel as integers, where anything but 0 means true.
void TreeWorld::onModel(Call& c) {
    TreeModel& m = model_;
    switch (c.kind) {
    case Call::MakeNode:
        c.node = m.newNode(c.text);
        break;
    case Call::Unlock:
        m.unlock(c.node);
        break;
    case Call::Lock:
        m.lock(c.node);
        break;
    case Call::AppendTop:
        m.appendTop(c.node);
        break;
    case Call::AppendUnder:
        m.appendUnder(c.a, c.node);
        break;
    case Call::InsertTop:
        m.insertTop(c.a, c.node);
        break;
    case Call::InsertUnder:
        m.insertUnder(c.a, c.b, c.node);
        break;
    case Call::AppendChild:
        m.appendChild(c.node, c.other);
        break;
    case Call::SetExpanded:
        m.setExpanded(c.node, c.a != 0, c.b != 0);
        break;
    case Call::SetHasExpander:
        m.setHasExpander(c.node, c.a != 0);
        break;
    case Call::RemoveNode:
        m.removeNode(c.a);
        break;
    case Call::RemoveAll:
        // The id answered here is the one under which onControl() files the control's root node
        // after its own RemoveAllNodes.
        c.node = m.removeAll();
        break;
    case Call::AddToSelection:
        m.addToSelection(c.a);
        break;
    case Call::RemoveFromSelection:
        m.removeFromSelection(c.a);
        break;
    case Call::SetSelectedIndex:
        m.setSelectedIndex(c.a);
        break;
    case Call::SetLockDrawing:
        m.setLockDrawing(c.a != 0);
        break;
    case Call::SetFullRow:
        m.fullRowHighlight = c.a != 0;
        break;
    case Call::Refresh:
        m.refresh();
        break;
    case Call::ScrollNodeToView:
        m.scrollNodeToView(c.a);
        break;
    case Call::ReadMax:
        c.want = m.scrollbarMax();
        break;
    case Call::ReadValue:
        c.want = m.scrollbarValue();
        break;
    case Call::SetValue:
        m.setScrollbarValue(c.a);
        break;
    case Call::ReadMeasure:
        c.want = m.measure(c.a);
        break;
    case Call::NodeFromPoint:
        c.hit = m.nodeFromPoint(c.a, c.b);
        break;
    case Call::Paint:
        m.paint();
        break;
    case Call::Resize:
        m.resize(c.a, c.b);
        break;
    case Call::Wheel:
        c.want = m.wheel(c.a);
        break;
    case Call::VScroll:
        m.vscroll(c.a, m.bar().pos);
        break;
    case Call::PressArrow:
        // The model takes the scroll code in b while the control is pressed at height a of its
        // bar, so whoever makes the call must choose both for the same arrow.
        m.vscroll(c.b, 0);
        m.vscroll(8, 0); // the release
        break;
    case Call::Focus:
        m.setFocus(c.a != 0);
        break;
    case Call::Click:
        c.want = m.mouseDown(c.a, c.b, c.c, c.tick);
        break;
    case Call::Key:
        c.want = m.keyDown(c.a, c.b);
        break;
    case Call::SetHandlers:
        // Handler settings change as a call of the step, so on both sides they apply from the same
        // point in the order of calls.
        m.handlerAnswer = c.a != 0;
        m.cancelIn = c.text;
        m.keepCheckState = c.b != 0;
        break;
    case Call::SetCheckBoxes:
        m.setCheckBoxes(c.a != 0);
        break;
    case Call::SetAutoTriState:
        m.setAutoTriState(c.a != 0);
        break;
    case Call::SetCheckState:
        m.setCheckState(c.node, c.a);
        break;
    case Call::Release:
        m.mouseUp(c.a, c.b);
        break;
    case Call::RenameNode:
        m.renameNode(c.node);
        break;
    case Call::EndRename:
        m.endRename(c.a != 0);
        break;
    case Call::EditKey:
        c.want = m.keyDown(c.a, c.b, c.c);
        break;
    case Call::MoveNode:
        c.want = m.moveNode(c.node, c.other, c.a);
        break;
    case Call::SetAllowNodeDrag:
        m.allowNodeDrag = c.a != 0;
        break;
    case Call::Drag:
        m.mouseDrag(c.a, c.b, c.tick);
        break;
    }
}

// Replays one call, turning model ids into the control's objects through obj(), which gives null
// for -1. Used for the step's own calls and, from onControlEvent(), for those made inside
// handlers.
void TreeWorld::onControl(const Call& c) {
    Host& h = host_;
    // Only the step's first differing answer is kept, as answered_ is emptied nowhere but at the
    // start of step().
    auto answer = [&](std::int32_t got) {
        if (got != c.want && answered_.empty())
            answered_ = describe(c) + " answered " + std::to_string(got) + ", the model says " +
                        std::to_string(c.want);
    };
    switch (c.kind) {
    case Call::MakeNode: {
        HostString s = h.newString(c.text);
        // Ids may arrive with gaps: with 3 entries, id 5 grows the list to 6 and leaves 3 and 4
        // null until they are filled.
        if (static_cast<int>(objs_.size()) <= c.node) objs_.resize(c.node + 1, nullptr);
        objs_[c.node] = h.construct("TreeViewNode", "TreeViewNode(text as String)", s);
        // The string was made here, so our reference to it is dropped once the node has been
        // constructed.
        h.unlock(s);
        break;
    }
    case Call::Unlock:
        // Gives up the reference but leaves the pointer in objs_, so a later call with this id
        // relies on something else holding the node.
        h.unlock(obj(c.node));
        break;
    case Call::Lock:
        h.lock(obj(c.node));
        break;
    case Call::AppendTop:
        h.call(tree_, "AppendNode(node as TreeViewNode)", obj(c.node));
        break;
    case Call::AppendUnder:
        h.call(tree_, "AppendNode(parentIndex as Integer,node as TreeViewNode)", c.a, obj(c.node));
        break;
    case Call::InsertTop:
        h.call(tree_, "InsertNode(position as Integer,node as TreeViewNode)", c.a, obj(c.node));
        break;
    case Call::InsertUnder:
        h.call(tree_, "InsertNode(parentIndex as Integer,position as Integer,node as TreeViewNode)",
               c.a, c.b, obj(c.node));
        break;
    case Call::AppendChild:
        h.call(obj(c.node), "AppendNode(node as TreeViewNode)", obj(c.other));
        break;
    case Call::SetExpanded:
        h.call(obj(c.node), "SetExpanded(value as Boolean,refresh as Boolean)", c.a != 0, c.b != 0);
        break;
    case Call::SetHasExpander:
        h.set(obj(c.node), "HasExpander", c.a != 0);
        break;
    case Call::RemoveNode:
        h.call(tree_, "RemoveNode(index as Integer)", c.a);
        break;
    case Call::RemoveAll:
        h.call(tree_, "RemoveAllNodes()");
        if (static_cast<int>(objs_.size()) <= c.node) objs_.resize(c.node + 1, nullptr);
        // Read only after the call, so that the new id gets the root the control has now; the
        // entry under the old id is left as it was.
        objs_[c.node] = h.data<tree::TreeViewData>(tree_)->rootNode;
        break;
    case Call::AddToSelection:
        h.call(tree_, "AddToSelection(index as Integer)", c.a);
        break;
    case Call::RemoveFromSelection:
        h.call(tree_, "RemoveFromSelection(index as Integer)", c.a);
        break;
    case Call::SetSelectedIndex:
        h.set(tree_, "SelectedIndex", c.a);
        break;
    case Call::SetLockDrawing:
        h.set(tree_, "LockDrawing", c.a != 0);
        break;
    case Call::SetFullRow:
        h.set(tree_, "WinHighlightFullRow", c.a != 0);
        break;
    case Call::Refresh:
        h.call(tree_, "Refresh()");
        break;
    case Call::ScrollNodeToView:
        h.call(tree_, "ScrollNodeToView(index as Integer)", c.a);
        break;
    case Call::ReadMax:
        answer(h.get<std::int32_t>(tree_, "VerticalScrollbarMax"));
        break;
    case Call::ReadValue:
        answer(h.get<std::int32_t>(tree_, "VerticalScrollbarValue"));
        break;
    case Call::SetValue:
        h.set(tree_, "VerticalScrollbarValue", c.a);
        break;
    case Call::ReadMeasure:
        answer(h.call<std::int32_t>(tree_, "GetMeasure(part as Integer) as Integer", c.a));
        break;
    case Call::NodeFromPoint: {
        // Both start at 99 so that an argument the control fails to write shows up as a difference
        // from the model's row or part.
        std::int32_t index = 99, part = 99;
        HostObject n = h.call<HostObject>(tree_, kNodeFromPoint, c.a, c.b, &index, &part);
        if ((n != obj(c.hit.node) || index != c.hit.index || part != c.hit.part) &&
            answered_.empty())
            answered_ = describe(c) + " answered " + name(nodeId(n)) + " in row " +
                        std::to_string(index) + " part " + std::to_string(part) +
                        ", the model says " + name(c.hit.node) + " in row " +
                        std::to_string(c.hit.index) + " part " + std::to_string(c.hit.part);
        // The returned node carries a reference for the caller. It is dropped last, after the
        // comparison and the message have used n.
        if (n) h.unlock(n);
        break;
    }
    case Call::Paint:
        h.paintControl(tree_);
        break;
    case Call::Resize:
        // bounds_ keeps the size from construction; only its left and top are used, here and for
        // the mouse, so a resize need not update it.
        h.setControlBounds(tree_, hostrt::Rect{bounds_.left, bounds_.top, c.a, c.b});
        break;
    case Call::Wheel:
        answer(h.mouseWheel(tree_, 0, 0, c.a) ? 1 : 0);
        break;
    case Call::VScroll: {
        auto b = static_cast<HWND>(bar());
        // Sent to the bar's parent with the bar in lParam, the way Windows reports a scroll bar
        // control. The high word, the thumb position, is 0.
        SendMessageA(GetParent(b), WM_VSCROLL, MAKEWPARAM(c.a, 0), reinterpret_cast<LPARAM>(b));
        break;
    }
    case Call::PressArrow:
        pressBar(c.a, {});
        break;
    case Call::Focus:
        h.setControlFocus(tree_, c.a != 0);
        break;
    case Call::Click:
#if !defined(_WIN32)
        // Set before the mouse call so that the control reads the same time the model was given,
        // and both judge double clicks alike.
        vellwin32::switches().tickCount = c.tick;
#endif
        // Calls hold points relative to the control, and the host wants the control's origin
        // added: (5, 7) in a control at (20, 30) goes in as (25, 37).
        answer(h.mouseDown(tree_, bounds_.left + c.a, bounds_.top + c.b, c.c) ? 1 : 0);
        break;
    case Call::Key:
        answer(h.keyDown(tree_, c.a, 0, c.b) ? 1 : 0);
        break;
    case Call::SetHandlers:
        handlerAnswer = c.a != 0;
        cancelIn = c.text;
        keepCheckState = c.b != 0;
        break;
    case Call::SetCheckBoxes:
        h.set(tree_, "HasCheckBoxes", c.a != 0);
        break;
    case Call::SetAutoTriState:
        h.set(tree_, "AutoTriState", c.a != 0);
        break;
    case Call::SetCheckState:
        h.set(obj(c.node), "CheckState", c.a);
        break;
    case Call::Release:
        h.mouseUp(tree_, bounds_.left + c.a, bounds_.top + c.b);
        break;
    case Call::RenameNode:
        h.call(tree_, "RenameNode(node As TreeViewNode)", obj(c.node));
        break;
    case Call::EndRename:
        h.call(tree_, "EndRename(keep As Boolean)", c.a != 0);
        break;
    case Call::EditKey:
        answer(h.keyDown(tree_, c.a, c.b, c.c) ? 1 : 0);
        break;
    case Call::SetAllowNodeDrag:
        h.set(tree_, "AllowNodeDrag", c.a != 0);
        break;
    case Call::Drag:
#if !defined(_WIN32)
        vellwin32::switches().tickCount = c.tick;
#endif
        h.mouseDrag(tree_, bounds_.left + c.a, bounds_.top + c.b);
        break;
    case Call::MoveNode:
        answer(h.call<bool>(
            tree_, "MoveNode(node As TreeViewNode, target As TreeViewNode, position As Integer) As Boolean",
            obj(c.node), obj(c.other), c.a));
        break;
    }
}

// The event just noted is the last in events, so its place is the size less one: after an event, a
// paint and another event, the last has place 2. Acts the model kept under that place are replayed
// now, while the control is still inside its event.
void TreeWorld::onControlEvent() {
    const int place = static_cast<int>(events.size()) - 1;
    auto it = acts_.find(place);
    if (depth_ > 0 || it == acts_.end()) return;
    ++depth_;
    // Events raised by these calls are still added to events, but with depth_ raised they replay
    // nothing themselves.
    for (const Call& c : it->second) onControl(c);
    --depth_;
}

void* TreeWorld::bar() const {
    return scrollBarWindow(host_, tree_);
}

// Does nothing when the control has no bar window. An empty list of moves is a plain press, as for
// the arrows.
void TreeWorld::pressBar(int y, const std::vector<int>& moves) {
    if (auto b = static_cast<HWND>(bar())) pressScrollBar(b, y, moves);
}

} // namespace vell::test
