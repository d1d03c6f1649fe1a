// A plain model of one TreeView, kept on plain values from the control's
// rules: the nodes with their children and flags, the rows as the tree shows
// them, the selection with its anchor, and the view (rows area, scroll value,
// the scroll bar window, the first row of the last paint).
//
// Every operation runs its steps in the order the rules give them and raises
// its events through `raise`, so that a handler can act in the middle of it
// as the user's code does on the control. Where the rules leave re-entry
// open, the model follows the control's stated choice: a "Before…" handler of
// an expansion or collapse the user's code asked for may change anything, and
// the operation then finds its node again by identity; handlers raised while
// rows are part-way moved (the nested collapse events, "NodeExpanded",
// "NodeCollapsed", the "SelectionChanged()" of a row going, and every event of
// the collapse that "RemoveNode" starts) cannot change rows or selection;
// the clicked node, looked for again after "NodeMouseDown", "NodeDoubleClick"
// and "SelectionChanged()", is reported by "AfterMouseDown" in the row it then
// has, or as nil and -1 once it has none.
#pragma once

#include "modifiers.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vell::test {

struct ModelNode {
    std::string text;
    int parent = -1; // model id, -1 for none
    std::vector<int> children;
    bool hasChildren = false; // its children's array exists ("HasExpander")
    bool expanded = false;
    bool selected = false;
    int level = 0;
    bool owned = false; // OwnerTree is the control (also the stale link of a dropped tree)
    int userRefs = 0;   // references the user's code holds
    // Check boxes.
    int checkState = 0;
};

struct ModelEvent {
    std::string name; // "SelectionChanged", "NodeExpanded", ...
    int node = -1;
    std::int32_t index = -1;
    bool moving = false; // raised while rows are part-way moved
    std::string line;    // as the fixture's handlers note it
};

// The scroll bar window as Windows keeps it.
struct ModelBar {
    bool exists = false;
    int min = 0, max = 0, pos = 0;
    bool shown = false;   // the control means it to be visible
    bool visible = false; // the window is
    bool enabled = true;

    void setScrollPos(int v) { pos = v < min ? min : v > max ? max : v; }
};

struct ModelHit {
    int node = -1;
    std::int32_t index = -1, part = 7;
};

class TreeModel {
  public:
    static constexpr std::int32_t kRow = 18;

    // A control just opened with these bounds, at run time or design time.
    TreeModel(bool multiSelection, bool runtime, std::int32_t width, std::int32_t height);

    std::function<void(const ModelEvent&)> raise;
    // Called where the control takes its graphics from the host to paint.
    std::function<void()> onPaint;
    // What the user's handlers do besides noting events.
    bool handlerAnswer = false; // the answer of "MouseDown" and "KeyDown"
    std::string cancelIn;       // the event whose handler sets CancelEventAction
    std::uint32_t doubleClickTime = 500;
    bool fullRowHighlight = false;

    // ---- nodes the user's code makes and holds ---------------------------
    int newNode(const std::string& text); // one reference for the user
    void lock(int id) { nodes_[id].userRefs++; }
    void unlock(int id) { nodes_[id].userRefs--; }

    // ---- TreeView methods and properties ---------------------------------
    void appendTop(int id);
    void appendUnder(std::int32_t row, int id);
    void insertTop(std::int32_t position, int id);
    void insertUnder(std::int32_t row, std::int32_t position, int id);
    void addToSelection(std::int32_t row);
    void removeFromSelection(std::int32_t row);
    void setSelectedIndex(std::int32_t row);
    void removeNode(std::int32_t row);
    int removeAll(); // answers the new hidden root
    void setLockDrawing(bool value);
    void refresh() { redraw(); }
    std::int32_t scrollbarMax();
    std::int32_t scrollbarValue();
    void setScrollbarValue(std::int32_t value);
    std::int32_t measure(std::int32_t part);
    void scrollNodeToView(std::int32_t row);
    ModelHit nodeFromPoint(std::int32_t x, std::int32_t y);
    // Node drag: "MoveNode" (target -1 for nil), the same for several
    // nodes as a drop moves them, and the drag through the mouse's drag and
    // release callbacks (control coordinates, the tick count at each).
    bool allowNodeDrag = false;
    bool moveNode(int id, int target, std::int32_t position) {
        return moveNodes({id}, target, position);
    }
    bool moveNodes(const std::vector<int>& ids, int target, std::int32_t position);
    void mouseDrag(std::int32_t x, std::int32_t y, std::uint32_t tick);
    bool draggingNodes() const { return drag_.dragging; }

    // ---- TreeViewNode methods and properties -----------------------------
    void appendChild(int parent, int child);
    void setExpanded(int id, bool value, bool refresh);
    void setHasExpander(int id, bool value);

    // ---- what the host and Windows deliver -------------------------------
    void paint();
    void resize(std::int32_t width, std::int32_t height);
    bool wheel(std::int32_t delta);
    // WM_VSCROLL from the bar with a notification code; trackPos for the
    // thumb codes.
    void vscroll(int code, int trackPos);
    // The thumb dragged by the user to where the system put it.
    void thumbDragged(int pos);
    void setFocus(bool focus);
    // Control coordinates; the tick count GetTickCount gives on the click.
    bool mouseDown(std::int32_t x, std::int32_t y, std::int32_t modifiers, std::uint32_t tick);
    bool keyDown(std::int32_t key, std::int32_t modifiers);

    // ---- renaming a node in place (tree_model_rename.cpp) ----------------
    bool allowRename = false;
    void renameNode(int id);
    void endRename(bool keep);
    // A key with both of the host's values, as KeyDown passes them.
    bool keyDown(std::int32_t first, std::int32_t second, std::int32_t modifiers);
    int editing() const { return edit_; } // the node edited, -1 for none
    int armed() const { return armed_; }  // the node a press may start an edit of
    // ---- check boxes (tree_model_checks.cpp) -----------------------------
    void setCheckBoxes(bool on);
    void setAutoTriState(bool on) { autoTri_ = on; }
    void setCheckState(int id, std::int32_t state);
    // The release, taken as the control takes it: a node drag's, then a
    // press that may start an edit, then a check box's.
    void mouseUp(std::int32_t x, std::int32_t y);
    bool checkBoxes() const { return checkBoxes_; }
    bool autoTriState() const { return autoTri_; }
    bool keepCheckState = false; // what "NodeCheckChanging" answers

    // ---- reading ---------------------------------------------------------
    const ModelNode& node(int id) const { return nodes_[id]; }
    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    int root() const { return root_; }
    const std::vector<int>& rows() const { return rows_; }
    std::int32_t rowCount() const { return static_cast<std::int32_t>(rows_.size()); }
    int rowOf(int id) const;
    std::int32_t selectedIndex() const { return selectedIndex_; }
    const std::vector<int>& selectionOrder() const { return selectionOrder_; }
    bool multiSelection() const { return multi_; }
    bool busy() const { return busy_ > 0; }
    bool lockDrawing() const { return lock_; }
    bool hasFocus() const { return hasFocus_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int32_t scrollValue() const { return scrollValue_; }
    std::int32_t scrollMaxWithoutBar() const { return scrollMaxWithoutBar_; }
    std::int32_t rowsTop() const { return 2; }
    std::int32_t rowsHeight() const { return rowsHeight_; }
    std::int32_t rowsWidth() const { return rowsWidth_; }
    std::int32_t firstVisibleRow() const { return firstVisibleRow_; }
    std::int32_t firstRowOffset() const { return firstRowOffset_; }
    bool layoutDirty() const { return layoutDirty_; }
    bool painted() const { return painted_; }
    const ModelBar& bar() const { return bar_; }
    std::int32_t lastClickRow() const { return lastClickRow_; }
    std::uint32_t lastClickTime() const { return lastClickTime_; }
    // Whether the last paint saw the scroll value the control has now, so
    // that what is on the screen is where the rows are.
    bool settled() const;
    // References the host should count on each node (0: it is gone).
    std::vector<int> expectedRefs() const;
    // The nodes of the tree below the hidden root, parents first.
    std::vector<int> treeNodes() const { return walk(false); }
    // The rows the tree shows, as the rules define them: its expanded parts
    // in depth-first order.
    std::vector<int> preorder() const { return walk(true); }

  private:
    std::vector<int> walk(bool onlyShown) const;
    void newRoot();

    // Rows and selection (tree_model.cpp).
    bool link(int parent, int child, std::int32_t position);
    void giveRowsAppended(int parent, int child, std::int32_t parentRow);
    void giveRowsInserted(int parent, int child, std::int32_t position, std::int32_t parentRow);
    std::int32_t attachSubtree(int id, bool shown, std::int32_t rowBefore);
    std::int32_t countSubtreeRows(int id, std::size_t k) const;
    void insertRow(int id, std::int32_t row);
    void removeRow(int id, std::int32_t row);
    void expandNode(int id, std::int32_t row);
    void collapseNode(int id, std::int32_t row, bool nested);
    void setExpandedAtRow(int id, bool value, std::int32_t row, bool nested);
    void toggleRow(std::int32_t row);
    void selectNode(int id, std::int32_t row, bool extend);
    void selectRow(std::int32_t row) { selectNode(rows_[row], row, false); }
    void deselectNode(int id, std::int32_t row);
    void clearSelection();
    void selectRange(std::int32_t first, std::int32_t last);
    bool inSet(int id) const;
    void dropFromSet(int id);
    bool isRow(std::int32_t row) const { return row >= 0 && row < rowCount(); }

    // Node drag (tree_model_move.cpp, tree_model_drag.cpp): the parent a
    // move goes under and the position among its children without the
    // nodes; false when the place is not allowed.
    bool movePlace(const std::vector<int>& ids, int target, std::int32_t position, int& parent,
                   std::size_t& index) const;
    bool hasRow(int id) const;
    bool onOrBelowAny(int id, const std::vector<int>& tops) const;
    void setLevels(int id, int level);
    struct NodeDrag {
        int pressed = -1;
        std::int32_t x = 0, y = 0;
        bool dragging = false;
        std::vector<int> nodes;
        int target = -1;
        std::int32_t position = -1;
        bool allowed = false;
        int hover = -1;
        std::uint32_t hoverSince = 0;
    };
    NodeDrag drag_;
    void nodePressed(int id, std::int32_t x, std::int32_t y);
    void endNodeDrag();
    void checkNodeDrag();
    void followDrag(std::int32_t x, std::int32_t y, std::uint32_t tick);

    // Events.
    void event(const std::string& name, int id, std::int32_t index, bool moving,
               const std::string& args);
    void nodeEvent(const std::string& name, int id, std::int32_t index, bool moving);
    // A "Before…" event, with LockDrawing forced on while its handler runs.
    void beforeEvent(const std::string& name, int id, std::int32_t index, bool moving);

    // The view (tree_model_view.cpp).
    void layout();
    bool updateScrollRange();
    void layoutForReading(); // the getters' rule
    void paintWhole();
    void redraw();
    void requestRedraw() {
        if (!lock_) redraw();
    }
    void markLayout() {
        layoutDirty_ = true;
        dropEditIfHidden();
        requestRedraw();
    }
    void setPosition(int v) {
        if (v != bar_.pos) bar_.setScrollPos(v);
    }
    void setMaximum(int m);
    void showBar(bool b) { bar_.shown = bar_.visible = b; }
    void syncFromBar() {
        scrolledTo(bar_.pos);
        redraw();
    }
    // Renaming a node in place: the edit's steps, and its ends where the
    // control ends it (the rows scroll, its node loses its row, a collapse
    // above it starts).
    void scrolledTo(std::int32_t value) {
        if (value != scrollValue_) edit_ = -1;
        scrollValue_ = value;
    }
    void dropEditIfHidden() {
        if (edit_ >= 0 && rowOf(edit_) < 0) edit_ = -1;
    }
    void dropEditUnder(int id);
    bool editorKey(std::int32_t first, std::int32_t second, std::int32_t modifiers);
    bool onlySelected(int id) const;
    int edit_ = -1, armed_ = -1;
    std::int32_t armedX_ = 0, armedY_ = 0; // where the armed press was
    bool nodeDragMouseUp(); // whether a node drag took the release
    void boxMouseUp(std::int32_t x, std::int32_t y);
    std::string editText_;
    std::int32_t caret_ = 0, anchor_ = 0;
    std::int32_t hitRow(std::int32_t y) const;
    std::int32_t nodePart(int id, std::int32_t x, std::int32_t y, std::int32_t row) const;
    void clickSelect(int id, std::int32_t row, std::int32_t modifiers);
    void moveSelection(bool down, bool extend);

    // Check boxes.
    bool applyCheckState(int id, int state);
    void followChildren(int parent);
    void settleSubtree(int top);
    bool toggleByUser(int id, bool alsoSelected);
    void pressBox(int id, std::int32_t row);
    void endBoxPress();
    bool checkBoxes_ = false, autoTri_ = false;
    int pressedBox_ = -1; // the node whose box is pressed, -1 for none
    std::int32_t pressedBoxRow_ = -1;

    std::vector<ModelNode> nodes_;
    int root_ = -1;
    std::vector<int> rows_;
    std::vector<int> selectionOrder_; // SelectedNodeSet in its order
    std::int32_t selectedIndex_ = -1;
    bool multi_;
    int busy_ = 0;
    bool cancel_ = false;

    bool runtime_;
    std::int32_t width_, height_;
    bool lock_ = false;
    bool layoutDirty_ = true;
    bool painted_ = false;
    bool hasFocus_ = false;
    std::int32_t rowsHeight_ = 0, rowsWidth_ = 0;
    std::int32_t scrollValue_ = 0, scrollMaxWithoutBar_ = 0;
    std::int32_t firstVisibleRow_ = -1, firstRowOffset_ = 0;
    ModelBar bar_;
    std::int32_t lastClickRow_ = 0;
    std::uint32_t lastClickTime_ = 0;
};

} // namespace vell::test
