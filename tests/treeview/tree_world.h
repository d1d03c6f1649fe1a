// A TreeView and its model driven side by side: each step draws what the
// user or the user's code does next (appends, inserts, removals, expanding
// and collapsing, selection by the API, clicks with and without Shift and
// Control at row positions, arrow keys, the wheel, the scroll bar's arrows,
// thumb and messages, resizes, paints, LockDrawing, the scroll methods and
// properties), runs it on the model, then on the control as the host would
// (by declaration, through the control's callbacks and through the bar's
// window messages), and compares everything the user can see: the tree, the
// rows, the selection with its order and anchor, the scroll value, the bar's
// range, position and visibility, the last paint's first row, every event
// with its arguments and every paint among them, every answer and every
// reference.
//
// The user's handlers may act inside the events (change the tree from the
// "Before…" events, remove the clicked node, try changes while rows move):
// what they do is drawn while the model runs, kept by the event's place in
// the step, and done again inside the same event of the control.
#pragma once

#include "tree_model.h"

#include "support/host_test.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace vell::test {

// Noted among the events, on both sides, where the control takes its
// graphics to paint; the world's host answers "REALGetControlGraphics" with a
// routine that notes it (notePaints).
inline constexpr const char* kPaint = "(paint)";
void notePaints(hostrt::Host& host);

struct WorldSetup {
    std::uint32_t seed = 1;
    bool multiSelection = false;
    bool runtime = true;
    bool reentry = false; // handlers change things inside events
    bool rename = false;  // AllowRename, and edits among the steps
};

// One thing the user or the user's code does, with what the model answered.
struct Call {
    enum Kind {
        MakeNode,
        Unlock,
        Lock,
        AppendTop,
        AppendUnder,
        InsertTop,
        InsertUnder,
        AppendChild,
        SetExpanded,
        SetHasExpander,
        RemoveNode,
        RemoveAll,
        AddToSelection,
        RemoveFromSelection,
        SetSelectedIndex,
        SetLockDrawing,
        SetFullRow,
        Refresh,
        ScrollNodeToView,
        ReadMax,
        ReadValue,
        SetValue,
        ReadMeasure,
        NodeFromPoint,
        Paint,
        Resize,
        Wheel,
        VScroll,
        PressArrow,
        Focus,
        Click,
        Key,
        SetHandlers,
        // Renaming a node in place
        RenameNode,
        EndRename,
        EditKey, // both of the host's key values: a, b; modifiers c
        // Check boxes.
        SetCheckBoxes,
        SetAutoTriState,
        SetCheckState,
        Release, // the mouse released at (a, b) of the control
        // Node drag.
        MoveNode,
        SetAllowNodeDrag,
        Drag, // the mouse dragged to (a, b) of the control, at tick
    } kind;
    int node = -1, other = -1; // model ids
    std::int32_t a = 0, b = 0, c = 0;
    std::uint32_t tick = 0;
    std::string text;
    // What the model answered.
    std::int32_t want = 0;
    ModelHit hit;
};

inline Call makeCall(Call::Kind kind, int node = -1, std::int32_t a = 0, std::int32_t b = 0) {
    Call c{kind};
    c.node = node;
    c.a = a;
    c.b = b;
    return c;
}

class TreeWorld {
  public:
    // The control has just been opened in its window; its handlers are the
    // fixture's.
    TreeWorld(hostrt::Host& host, HostControl tree, const WorldSetup& setup);
    ~TreeWorld(); // drops what the user's code still holds
    TreeWorld(const TreeWorld&) = delete;
    TreeWorld& operator=(const TreeWorld&) = delete;

    // One step on both sides and the comparison; false once they differ.
    bool step();
    int steps() const { return steps_; }

  private:
    // Drawing steps (tree_steps.cpp) and the handlers' acts (tree_handlers.cpp).
    void drawStep();
    void drawTreeStep(int which);
    void drawInputStep(int which);
    void drawViewStep(int which);
    void drawClick();
    void drawThumbDrag();
    void drawRenameStep();
    void drawCheckStep(); // check boxes
    void drawNodeDrag();
    void act(const ModelEvent& e);
    int fresh();
    std::int32_t anyRow();
    int anyTreeNode();
    std::vector<std::int32_t> rowsApartFrom(int id);
    std::uint32_t pick(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }
    std::int32_t between(std::int32_t lo, std::int32_t hi) {
        return lo + static_cast<std::int32_t>(pick(static_cast<std::uint32_t>(hi - lo + 1)));
    }
    bool chance(int percent) { return static_cast<int>(pick(100)) < percent; }
    // The tick count of the next click; false when the click is to be left out.
    bool clickTick(std::uint32_t& tick);

    // Running calls (tree_world.cpp).
    // Runs a call on the model and keeps it for the control.
    Call& run(Call call);
    void onModel(Call& call);
    void onControl(const Call& call);
    void onControlEvent();
    bool compare();
    bool differs(const std::string& what, const std::string& control, const std::string& model);
    std::string describe(const Call& call) const;
    std::string name(int id) const;
    std::string names(const std::vector<int>& ids) const;
    HostObject obj(int id) const {
        return id >= 0 && id < static_cast<int>(objs_.size()) ? objs_[id] : nullptr;
    }
    int nodeId(HostObject o) const; // -1 for nil or what the world did not make
    std::vector<int> ids(const std::vector<HostObject>& objects) const;
    void* bar() const;
    void pressBar(int y, const std::vector<int>& moves);

    hostrt::Host& host_;
    HostControl tree_;
    WorldSetup setup_;
    TreeModel model_;
    std::mt19937 random_;
    hostrt::Rect bounds_;
    std::vector<HostObject> objs_; // by model id
    std::vector<int> kept_;        // nodes the user's code holds on to
    int names_ = 0;
    int steps_ = 0;
    std::uint32_t clock_ = 0; // our layer's clock

    // The step under way.
    std::vector<Call>* into_ = nullptr;     // where run() keeps calls
    std::vector<Call> calls_;               // the step's own calls
    std::map<int, std::vector<Call>> acts_; // by the place of the event in the step
    std::vector<std::string> modelEvents_;
    int depth_ = 0; // inside a handler's act
    bool thumbStep_ = false;
    std::string trace_;
    std::string answered_;            // the first answer of the control that differed
    std::vector<std::string> recent_; // the last steps, for the report
};

} // namespace vell::test
