// What a world's user does: each step is drawn and run on the model at once;
// the control gets the same calls afterwards.
#include "tree_world.h"

#include <windows.h>

#include <algorithm>

namespace vell::test {
namespace {} // namespace

std::int32_t TreeWorld::anyRow() {
    const std::int32_t n = model_.rowCount();
    return chance(10) ? (chance(50) ? -1 : n) : between(0, std::max(n - 1, 0));
}

int TreeWorld::anyTreeNode() {
    const std::vector<int> all = model_.treeNodes();
    return all.empty() ? -1 : all[pick(static_cast<std::uint32_t>(all.size()))];
}

// Rows whose node is neither the node, one of its ancestors nor one of its
// descendants.
std::vector<std::int32_t> TreeWorld::rowsApartFrom(int id) {
    std::vector<std::int32_t> out;
    for (std::int32_t r = 0; r < model_.rowCount(); ++r) {
        bool related = false;
        for (int n = model_.rows()[r]; n >= 0 && !related; n = model_.node(n).parent)
            related = n == id;
        for (int n = id; n >= 0 && !related; n = model_.node(n).parent)
            related = n == model_.rows()[r];
        if (!related) out.push_back(r);
    }
    return out;
}

// A new node, sometimes with children and grandchildren of its own and
// expanded parts; the user's code still holds it.
int TreeWorld::fresh() {
    Call made = makeCall(Call::MakeNode);
    made.text = "n" + std::to_string(++names_);
    const int id = run(made).node;
    for (int i = between(0, 2); i > 0; --i) {
        made.text = "n" + std::to_string(++names_);
        const int child = run(made).node;
        Call link = makeCall(Call::AppendChild, id);
        link.other = child;
        run(link);
        if (chance(30)) {
            made.text = "n" + std::to_string(++names_);
            const int grandchild = run(made).node;
            link.node = child;
            link.other = grandchild;
            run(link);
            run(makeCall(Call::Unlock, grandchild));
        }
        if (chance(50)) run(makeCall(Call::SetExpanded, child, 1, 0));
        run(makeCall(Call::Unlock, child));
    }
    if (chance(50))
        run(makeCall(Call::SetExpanded, id, 1, chance(50)));
    else if (chance(15))
        run(makeCall(Call::SetHasExpander, id, 1));
    // Check boxes: states given before the node hangs in the tree.
    if (chance(25)) {
        const std::vector<int> made = {id};
        for (int n : made) run(makeCall(Call::SetCheckState, n, between(0, 2)));
        for (int c : model_.node(id).children)
            if (chance(60)) run(makeCall(Call::SetCheckState, c, between(0, 2)));
    }
    return id;
}

void TreeWorld::drawStep() {
    if (steps_ == 1) {
        run(makeCall(Call::Paint)); // the host shows the window
        return;
    }
    // Renaming in place, in the worlds that allow it: an edit started,
    // fed keys and ended.
    if (setup_.rename && chance(model_.editing() >= 0 ? 45 : 12)) {
        drawRenameStep();
        return;
    }
    if (chance(12)) {
        drawCheckStep();
        return;
    }
    const std::uint32_t which = pick(100);
    if (which < 38)
        drawTreeStep(static_cast<int>(pick(model_.treeNodes().size() > 35 ? 18 : 15)));
    else if (which < 75)
        drawInputStep(static_cast<int>(pick(13)));
    else
        drawViewStep(static_cast<int>(pick(16)));
}

void TreeWorld::drawTreeStep(int which) {
    switch (which) {
    case 0:
    case 1: {
        const int id = fresh();
        run(makeCall(Call::AppendTop, id));
        run(makeCall(Call::Unlock, id));
        return;
    }
    case 2:
    case 3:
    case 4: {
        const int id = fresh();
        if (which == 2) run(makeCall(Call::AppendUnder, id, anyRow()));
        if (which == 3) run(makeCall(Call::InsertTop, id, between(-1, 4)));
        if (which == 4) run(makeCall(Call::InsertUnder, id, anyRow(), between(-1, 4)));
        run(makeCall(Call::Unlock, id));
        return;
    }
    case 5: {
        // The node's own AppendNode, under a node of the tree or one the
        // user's code kept after it left the tree.
        const int parent = !kept_.empty() && chance(25)
                               ? kept_[pick(static_cast<std::uint32_t>(kept_.size()))]
                               : anyTreeNode();
        if (parent < 0) return;
        const int id = fresh();
        Call link = makeCall(Call::AppendChild, parent);
        link.other = id;
        run(link);
        run(makeCall(Call::Unlock, id));
        return;
    }
    case 6:
    case 7:
    case 8: {
        // Mostly a node with a row, sometimes one below a collapsed node or
        // one the user's code kept after it left the tree.
        int id = anyTreeNode();
        if (model_.rowCount() > 0 && chance(70))
            id = model_.rows()[pick(static_cast<std::uint32_t>(model_.rowCount()))];
        else if (!kept_.empty() && chance(30))
            id = kept_[pick(static_cast<std::uint32_t>(kept_.size()))];
        if (id < 0) return;
        if (which == 8)
            run(makeCall(Call::SetHasExpander, id, chance(50)));
        else
            run(makeCall(Call::SetExpanded, id, chance(75) != model_.node(id).expanded,
                         chance(50)));
        return;
    }
    case 9:
        run(makeCall(Call::AddToSelection, -1, anyRow()));
        return;
    case 10:
        run(makeCall(Call::RemoveFromSelection, -1, anyRow()));
        return;
    case 11:
        run(makeCall(Call::SetSelectedIndex, -1, anyRow()));
        return;
    case 12: {
        // Something the user's code holds on to, removed from the tree or not.
        const int id = anyTreeNode();
        if (kept_.size() < 6 && id >= 0) {
            run(makeCall(Call::Lock, id));
            kept_.push_back(id);
        } else if (!kept_.empty()) {
            const auto k = pick(static_cast<std::uint32_t>(kept_.size()));
            run(makeCall(Call::Unlock, kept_[k]));
            kept_.erase(kept_.begin() + k);
        }
        return;
    }
    case 13:
        if (chance(15)) run(makeCall(Call::RemoveAll));
        return;
    case 14: {
        // Node drag: MoveNode, mostly of a node with a row to a place by
        // another row, sometimes of a hidden or kept node, to nil, or with a
        // position out of range.
        auto anyShown = [&]() -> int {
            if (model_.rowCount() > 0 && chance(85))
                return model_.rows()[pick(static_cast<std::uint32_t>(model_.rowCount()))];
            if (!kept_.empty() && chance(40))
                return kept_[pick(static_cast<std::uint32_t>(kept_.size()))];
            return anyTreeNode();
        };
        Call move =
            makeCall(Call::MoveNode, anyShown(), chance(90) ? between(0, 2) : between(-1, 3));
        move.other = chance(10) ? -1 : anyShown();
        if (move.node >= 0) run(move);
        return;
    }
    default:
        run(makeCall(Call::RemoveNode, -1, anyRow()));
        return;
    }
}

bool TreeWorld::clickTick(std::uint32_t& tick) {
#if !defined(_WIN32)
    // Now and then exactly at the double-click time's boundary.
    const std::uint32_t edge = model_.lastClickTime() + model_.doubleClickTime - 1 + pick(3);
    if (chance(20) && edge - clock_ < 0x80000000u)
        clock_ = edge;
    else
        clock_ += pick(60);
    tick = clock_;
    return true;
#else
    // The system's clock: a click near the double-click time's boundary is
    // left out, so that the model and the control cannot see it differently.
    tick = GetTickCount();
    const std::uint32_t since = tick - model_.lastClickTime(), time = model_.doubleClickTime;
    return since + 200 < time || since >= time + 200;
#endif
}

void TreeWorld::drawClick() {
    const TreeModel& m = model_;
    if (!m.settled()) {
        // What is on the screen is what the user clicks: the host paints first.
        run(makeCall(Call::Paint));
        return;
    }
    const std::int32_t w = m.width(), h = m.height(), sv = m.scrollValue();
    const std::int32_t right = w - (m.bar().visible ? 20 : 0);
    if (right <= 0 || h <= 0) return;
    std::int32_t x = 40, y = 0;
    const std::int32_t first = m.firstVisibleRow();
    const std::int32_t last =
        std::min(m.rowCount() - 1, first + (m.rowsHeight() - m.firstRowOffset() - 1) / 18);
    const std::uint32_t kind = pick(10);
    if (kind == 0 || first > last) {
        y = 2 + m.rowCount() * 18 - sv + 5; // below the last row, or on the frame
    } else if (kind == 1) {
        y = static_cast<std::int32_t>(pick(2));
    } else {
        std::int32_t r = between(first, last);
        if (chance(30) && m.lastClickRow() >= first && m.lastClickRow() <= last)
            r = m.lastClickRow();
        const std::int32_t dy[] = {0, 1, 2, 5, 9, 14, 15, 17};
        y = 2 + r * 18 - sv + dy[pick(8)];
        const ModelNode& n = m.node(m.rows()[r]);
        const std::int32_t e = (n.level - 2) * 18 + 3;
        const std::int32_t dx[] = {1, 13, 14, 18, 28, 29, 40, 7};
        x = 2 + (chance(10) ? 0 : e + dx[pick(n.hasChildren && chance(40) ? 8 : 7)]);
        if (n.hasChildren && chance(25)) x = 2 + e + 7; // on the expander
    }
    x = std::clamp(x, 0, right - 1);
    y = std::clamp(y, 0, h - 1);
    const std::int32_t modifiers[] = {
        0, 0, 0, 0, 0, 0, kShift, kShift, kControl, kControl, kShift | kControl};
    Call c = makeCall(Call::Click, -1, x, y);
    c.c = modifiers[pick(11)];
    // A press in an edit's box acts on the text, which the model leaves to
    // the editor's own tests: no click lands on the edited row.
    if (model_.editing() >= 0 && model_.nodeFromPoint(x, y).node == model_.editing()) return;
    if (clickTick(c.tick)) run(c);
}

void TreeWorld::drawRenameStep() {
    struct K {
        std::int32_t first, second;
    };
    // F2, the editing keys, typed letters, Select All and the ends.
    const K keys[] = {{113, 113}, {37, 37}, {39, 39},   {36, 36},   {35, 35},
                      {46, 46},   {8, 8},   {'x', 'X'}, {'Q', 'Q'}, {'7', '7'},
                      {1, 0},     {13, 13}, {27, 27},   {9, 9},     {127, 0}};
    const std::int32_t modifiers[] = {0, 0, 0, kShift, kControl};
    switch (pick(8)) {
    case 0:
        if (const int id = anyTreeNode(); id >= 0) run(makeCall(Call::RenameNode, id));
        return;
    case 1:
        run(makeCall(Call::EndRename, -1, chance(50)));
        return;
    default: {
        // Without an edit the model knows F2 alone among these keys.
        const K& k = model_.editing() >= 0 ? keys[pick(15)] : keys[0];
        Call c = makeCall(Call::EditKey, -1, k.first, k.second);
        c.c = modifiers[pick(5)];
        run(c);
        return;
    }
    }
}

// Node drag: a press on a node's text, one to three drags (to rows at
// each quarter, near the edges, below the last row, off the rows) some time
// apart, and the release; now and then AllowNodeDrag switched.
void TreeWorld::drawNodeDrag() {
    const TreeModel& m = model_;
    if (chance(15) || (!m.allowNodeDrag && chance(70))) {
        run(makeCall(Call::SetAllowNodeDrag, -1, !m.allowNodeDrag));
        return;
    }
    if (!m.settled()) {
        run(makeCall(Call::Paint));
        return;
    }
    const std::int32_t first = m.firstVisibleRow();
    const std::int32_t last =
        std::min(m.rowCount() - 1, first + (m.rowsHeight() - m.firstRowOffset() - 1) / 18);
    if (first < 0 || first > last) return;
    const std::int32_t sv = m.scrollValue();
    auto rowY = [&](std::int32_t r, std::int32_t dy) { return 2 + r * 18 - sv + dy; };
    auto textX = [&](std::int32_t r) { return 2 + (m.node(m.rows()[r]).level - 2) * 18 + 3 + 40; };
    const std::int32_t from = between(first, last);
    Call press = makeCall(Call::Click, -1, textX(from), rowY(from, 9));
    press.c = chance(75) ? 0 : (chance(50) ? kControl : kShift);
    if (!clickTick(press.tick)) return;
    run(press);
    std::int32_t x = press.a, y = press.b;
    for (int i = between(1, 3); i > 0; --i) {
        const std::uint32_t kind = pick(10);
        const std::int32_t dy[] = {0, 4, 5, 9, 12, 13, 17};
        if (kind < 6) {
            const std::int32_t r = between(first, last);
            x = textX(r) - 20 + static_cast<std::int32_t>(pick(60));
            y = rowY(r, dy[pick(7)]);
        } else if (kind == 6) {
            y = 2 + static_cast<std::int32_t>(pick(18)); // near the top edge
        } else if (kind == 7) {
            y = 2 + m.rowsHeight() - 1 - static_cast<std::int32_t>(pick(18)); // the bottom
        } else if (kind == 8) {
            y = rowY(m.rowCount(), 5); // below the last row, or past the area
        } else {
            x = m.width() + 5; // off the rows
        }
        Call drag = makeCall(Call::Drag, -1, x, std::clamp(y, -10, m.height() + 10));
#if !defined(_WIN32)
        const std::uint32_t waits[] = {0, 100, 799, 800, 1000};
        clock_ += waits[pick(5)];
        drag.tick = clock_;
#endif
        run(drag);
    }
    run(makeCall(Call::Release, -1, x, y));
}

void TreeWorld::drawInputStep(int which) {
    switch (which) {
    case 4:
    case 5: {
        const std::int32_t others[] = {65, 37, 13};
        const std::int32_t key = chance(85) ? (chance(50) ? 38 : 40) : others[pick(3)];
        const std::int32_t modifiers[] = {0, 0, kShift, kControl};
        const std::int32_t m = modifiers[pick(4)];
        // Where edits give nodes texts of any letters, a letter typed outside
        // an edit could select a row by its start, which the model leaves to
        // the typing tests.
        if (setup_.rename && model_.editing() < 0 && (key == 65 || key == 37)) return;
        run(makeCall(Call::Key, -1, key, m));
        return;
    }
    case 6: {
        const std::int32_t deltas[] = {120, -120, 1, -1, 0, 480, -480};
        run(makeCall(Call::Wheel, -1, deltas[pick(7)]));
        return;
    }
    case 7:
        run(makeCall(Call::Focus, -1, !model_.hasFocus()));
        return;
    case 8: {
        // A pause (on Windows the steps take their own time).
#if !defined(_WIN32)
        const std::uint32_t waits[] = {10, 200, 499, 500, 501, 2000};
        clock_ += waits[pick(6)];
        trace_ = "a pause";
#endif
        return;
    }
    case 9: {
        const char* cancels[] = {"",
                                 "",
                                 "",
                                 "",
                                 "MouseDown",
                                 "NodeMouseDown",
                                 "NodeDoubleClick",
                                 "KeyDown",
                                 "SelectionChanged"};
        Call c = makeCall(Call::SetHandlers, -1, chance(50), chance(20));
        c.text = cancels[pick(9)];
        run(c);
        return;
    }
    case 12:
        drawNodeDrag();
        return;
    default:
        drawClick();
        return;
    }
}

// Check boxes: the two properties, states assigned by the user's code, a
// press on a box and its release on it or elsewhere, and Space.
void TreeWorld::drawCheckStep() {
    const TreeModel& m = model_;
    switch (pick(10)) {
    case 0:
        run(makeCall(Call::SetCheckBoxes, -1, !m.checkBoxes()));
        return;
    case 1:
        run(makeCall(Call::SetAutoTriState, -1, !m.autoTriState()));
        return;
    case 2:
    case 3:
    case 4: {
        int id = anyTreeNode();
        if (!kept_.empty() && chance(20))
            id = kept_[pick(static_cast<std::uint32_t>(kept_.size()))];
        const std::int32_t states[] = {-1, 0, 0, 1, 1, 2, 3};
        if (id >= 0) run(makeCall(Call::SetCheckState, id, states[pick(7)]));
        return;
    }
    case 5:
        if (m.checkBoxes()) {
            const std::int32_t modifiers[] = {0, 0, kShift, kControl};
            run(makeCall(Call::Key, -1, 32, modifiers[pick(4)]));
        }
        return;
    default: {
        if (!m.checkBoxes() || m.rowCount() == 0) return;
        if (!m.settled()) {
            run(makeCall(Call::Paint));
            return;
        }
        const std::int32_t first = m.firstVisibleRow();
        const std::int32_t last =
            std::min(m.rowCount() - 1, first + (m.rowsHeight() - m.firstRowOffset() - 1) / 18);
        if (first > last) return;
        const std::int32_t r = between(first, last);
        const std::int32_t e = (m.node(m.rows()[r]).level - 2) * 18 + 3;
        const std::int32_t dx[] = {19, 20, 26, 32, 33};
        const std::int32_t dy[] = {2, 3, 9, 15, 16};
        const std::int32_t x = 2 + e + dx[pick(5)];
        const std::int32_t y = 2 + r * 18 - m.scrollValue() + dy[pick(5)];
        if (x < 0 || x >= m.width() || y < 0 || y >= m.height()) return;
        Call press = makeCall(Call::Click, -1, x, y);
        if (!clickTick(press.tick)) return;
        run(press);
        // Released where it was pressed, on the next row's box, off the box,
        // or not at all (the next press ends it).
        const std::uint32_t how = pick(5);
        if (how == 4) return;
        std::int32_t rx = x, ry = y;
        if (how == 2) ry += 18;
        if (how == 3) rx += 20;
        run(makeCall(Call::Release, -1, rx, ry));
        return;
    }
    }
}

void TreeWorld::drawViewStep(int which) {
    const TreeModel& m = model_;
    auto b = static_cast<HWND>(bar());
    RECT client{0, 0, 0, 0};
    if (b) GetClientRect(b, &client);
    const bool barUsable = b && m.bar().visible && m.bar().enabled;
    switch (which) {
    case 2: {
        const std::int32_t widths[] = {200, 260, 120, 60, 40, 200, 23, 22};
        const std::int32_t heights[] = {150, 94, 76, 58, 40, 200, 290, 130, 23, 22, 10, 3};
        const std::int32_t w = widths[pick(chance(90) ? 6 : 8)];
        const std::int32_t h = heights[pick(chance(90) ? 8 : 12)];
        if (w != m.width() || h != m.height()) run(makeCall(Call::Resize, -1, w, h));
        return;
    }
    case 3:
        run(makeCall(Call::SetLockDrawing, -1, !m.lockDrawing()));
        return;
    case 4:
        run(makeCall(Call::Refresh));
        return;
    case 5:
        run(makeCall(Call::SetFullRow, -1, chance(50)));
        return;
    case 6:
        run(makeCall(Call::ScrollNodeToView, -1, between(-2, m.rowCount() + 2)));
        return;
    case 7: {
        const std::int32_t sv = m.scrollValue(), most = m.bar().max;
        const std::int32_t values[] = {-5, 0, 1, 17, 18, sv - 18, sv + 18, most, most + 1, 10000};
        run(makeCall(Call::SetValue, -1, values[pick(10)]));
        return;
    }
    case 8: {
        const Call::Kind reads[] = {Call::ReadMax, Call::ReadMeasure, Call::ReadValue};
        run(makeCall(reads[pick(3)], -1, between(-1, 5)));
        return;
    }
    case 9: {
        if (!m.settled()) return;
        // Anywhere, or on the edges of the parts and of the bar's zone.
        std::int32_t x = between(-2, m.width() + 2), y = between(-2, m.height() + 2);
        if (chance(60) && m.rowCount() > 0) {
            const std::int32_t r = between(0, m.rowCount() - 1);
            const std::int32_t e = (m.node(m.rows()[r]).level - 2) * 18 + 3;
            const std::int32_t xs[] = {m.width() - 18, m.width() - 17, m.width() - 16,
                                       2 + e + 1,      2 + e + 13,     2 + e + 14,
                                       2 + e + 28,     2 + e + 29,     2 + e};
            const std::int32_t dy[] = {1, 2, 14, 15, 18, 19};
            x = xs[pick(9)];
            y = 2 + r * 18 - m.scrollValue() + dy[pick(6)];
        }
        run(makeCall(Call::NodeFromPoint, -1, x, y));
        return;
    }
    case 10:
    case 11:
        // An arrow of the bar pressed and released.
        if (barUsable && client.bottom >= 10) {
            const bool down = chance(50);
            run(makeCall(Call::PressArrow, -1, down ? client.bottom - 3 : 2, down ? 1 : 0));
        }
        return;
    case 12:
    case 13: {
        // What the bar sends its window for its parts, sent as it sends it.
        const std::int32_t codes[] = {0, 1, 2, 3, 5, 8};
        if (b && m.bar().visible) run(makeCall(Call::VScroll, -1, codes[pick(6)]));
        return;
    }
    case 14:
        if (barUsable && !m.layoutDirty()) drawThumbDrag();
        return;
    default:
        run(makeCall(Call::Paint));
        return;
    }
}

// The thumb pressed where the system draws it and dragged: the system decides
// where it stops, and the model takes that position; no event comes of it,
// so the control goes first.
void TreeWorld::drawThumbDrag() {
    auto b = static_cast<HWND>(bar());
    RECT client{0, 0, 0, 0};
    GetClientRect(b, &client);
    const ModelBar& mb = model_.bar();
    const int arrow = GetSystemMetrics(SM_CYVSCROLL), thumb = GetSystemMetrics(SM_CYVTHUMB);
    const int room = client.bottom - 2 * arrow - thumb;
    if (room < 4 || mb.max <= mb.min) return;
    const int press = arrow + MulDiv(room, mb.pos - mb.min, mb.max - mb.min) + thumb / 2;
    const int to = press + between(-60, 60);
    thumbStep_ = true;
    pressBar(press, {press + (to - press) / 2, to});
    const int pos = GetScrollPos(b, SB_CTL);
    trace_ = "drag the thumb from " + std::to_string(press) + " to " + std::to_string(to) +
             ": the bar stops at " + std::to_string(pos);
    if ((pos < mb.min || pos > mb.max) && answered_.empty())
        answered_ = trace_ + ", outside its range " + std::to_string(mb.min) + " to " +
                    std::to_string(mb.max);
    model_.thumbDragged(pos);
}

} // namespace vell::test
