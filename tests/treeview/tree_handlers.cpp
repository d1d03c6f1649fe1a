// What the user's handlers of a world do inside the events, in the runs
// where they act: drawn and run on the model as the model raises the event,
// and done again inside the same event of the control.
#include "tree_world.h"

namespace vell::test {

// The user's handlers, in some runs, doing things inside the events.
void TreeWorld::act(const ModelEvent& e) {
    const int place = static_cast<int>(modelEvents_.size()) - 1;
    std::vector<Call> acts;
    std::vector<Call>* saved = into_;
    into_ = &acts;
    ++depth_;
    const std::size_t traced = trace_.size();
    trace_ += " {in \"" + e.line + "\": ";
    const TreeModel& m = model_;
    auto appendFresh = [&](bool top) {
        const int id = fresh();
        run(top ? makeCall(Call::InsertTop, id, 0) : makeCall(Call::AppendTop, id));
        run(makeCall(Call::Unlock, id));
    };
    auto removeApart = [&](int id) {
        const std::vector<std::int32_t> rows = rowsApartFrom(id);
        if (!rows.empty())
            run(makeCall(Call::RemoveNode, -1,
                         rows[pick(static_cast<std::uint32_t>(rows.size()))]));
    };
    if (e.moving) {
        // Rows part-way moved: every change of rows or selection is refused,
        // but a check state may be set (inside "NodeCheckChanging").
        const int id = anyTreeNode();
        if (e.name == "NodeCheckChanging" && chance(20) && id >= 0)
            run(makeCall(Call::SetCheckState, id, between(0, 2)));
        if (chance(20)) {
            switch (pick(6)) {
            case 0:
                run(makeCall(Call::RemoveNode, -1, anyRow()));
                break;
            case 4:
                // Node drag: a move, refused while rows move.
                if (m.rowCount() > 1) {
                    const auto k = static_cast<std::uint32_t>(m.rowCount());
                    Call move = makeCall(Call::MoveNode, m.rows()[pick(k)], between(0, 2));
                    move.other = m.rows()[pick(k)];
                    run(move);
                }
                break;
            case 1:
                appendFresh(false);
                break;
            case 2:
                run(makeCall(Call::SetSelectedIndex, -1, anyRow()));
                break;
            case 3:
                run(makeCall(Call::AddToSelection, -1, anyRow()));
                break;
            default:
                run(makeCall(Call::RemoveAll));
                break;
            }
        }
    } else if (e.name == "BeforeNodeExpanding") {
        if (chance(35)) {
            // Children filled in lazily, as they are asked for.
            for (int i = between(1, 2); i > 0; --i) {
                const int id = fresh();
                Call link = makeCall(Call::AppendChild, e.node);
                link.other = id;
                run(link);
                run(makeCall(Call::Unlock, id));
            }
        } else if (chance(20)) {
            removeApart(e.node);
        } else if (chance(12)) {
            run(makeCall(Call::SetSelectedIndex, -1, anyRow()));
        } else if (chance(12)) {
            appendFresh(chance(50));
        }
    } else if (e.name == "BeforeNodeCollapsing") {
        if (chance(20))
            removeApart(e.node);
        else if (chance(12))
            run(makeCall(chance(50) ? Call::SetSelectedIndex : Call::AddToSelection, -1, anyRow()));
        else if (chance(12))
            appendFresh(chance(50));
    } else if (e.name == "NodeMouseDown" || e.name == "NodeDoubleClick") {
        if (chance(20))
            run(makeCall(Call::RemoveNode, -1, e.index)); // the clicked node
        else if (chance(10))
            run(makeCall(Call::RemoveNode, -1, anyRow()));
    } else if (e.name == "NodeCheckChanged") {
        // Check boxes: another state set from inside, or a row removed.
        const int id = anyTreeNode();
        if (chance(20) && id >= 0)
            run(makeCall(Call::SetCheckState, chance(30) ? e.node : id, between(0, 2)));
        else if (chance(8))
            run(makeCall(Call::RemoveNode, -1, anyRow()));
    } else if (e.name == "SelectionChanged") {
        if (chance(6) && m.rowCount() > 1) {
            // Node drag: a move from inside the event.
            Call move =
                makeCall(Call::MoveNode, m.rows()[pick(static_cast<std::uint32_t>(m.rowCount()))],
                         between(0, 2));
            move.other = m.rows()[pick(static_cast<std::uint32_t>(m.rowCount()))];
            run(move);
        } else if (chance(8))
            run(makeCall(Call::RemoveNode, -1, chance(50) ? m.selectedIndex() : anyRow()));
        else if (chance(5))
            appendFresh(chance(50));
    } else if (e.name == "KeyDown" || e.name == "MouseDown" || e.name == "AfterMouseDown") {
        if (chance(8)) {
            run(makeCall(Call::RemoveNode, -1, anyRow()));
        } else if (chance(5)) {
            const int id = anyTreeNode();
            if (id >= 0) run(makeCall(Call::SetExpanded, id, !m.node(id).expanded, 1));
        }
    }
    --depth_;
    into_ = saved;
    if (acts.empty()) {
        trace_.resize(traced);
        return;
    }
    trace_ += "}";
    acts_[place] = std::move(acts);
}

} // namespace vell::test
