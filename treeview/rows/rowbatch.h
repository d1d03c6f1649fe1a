// Nodes bound for consecutive rows of the list, placed in blocks.
#pragma once

#include "treeview/core/data.h"
#include "treeview/core/growbuffer.h"
#include "treeview/core/hostlists.h"
#include "treeview/model/nodetable.h"
#include "treeview/rows/selection.h"

#include <algorithm>
#include <cstdint>

namespace vell::tree {

// Nodes bound for consecutive rows, placed a few hundred at a time, while
// what placing them touches of each node is still at hand from the walk that
// found them; when the number of rows to come is known, the list takes room
// for all of them first. Without room for more, what is held is placed at
// once and the rest follows. A list that cannot grow ends the placing:
// complete() then says so, and undo() takes the rows placed back out.
class RowBatch {
  public:
    // A first row past the end is the end: rows are appended there.
    RowBatch(HostControl c, std::int32_t first, std::int32_t expected = 0)
        : control_(c), start_(first), first_(std::min(first, array::count(view(c).visibleNodes))),
          next_(first_),
          room_(expected > 1 && array::reserve(view(c).visibleNodes, expected) ? expected : 0) {}
    ~RowBatch() { flush(); }
    RowBatch(const RowBatch&) = delete;
    RowBatch& operator=(const RowBatch&) = delete;

    // The row the node is bound for is noted with it now, while its extras
    // are at hand: a walk that has just found the node has just read them.
    void add(HostObject n) { add(n, findNode(n)); }
    // The same with the node's record at hand (or null).
    void add(HostObject n, NodeExtras* e) {
        if (e) e->rowHint = next_;
        ++next_;
        if (nodes_.size() < kChunk && nodes_.push(n)) return;
        flush();
        if (!nodes_.push(n)) place(&n, 1);
    }
    void flush() {
        place(nodes_.data(), nodes_.size());
        nodes_.clear();
    }
    bool complete() {
        flush();
        return !failed_;
    }
    void undo() {
        flush();
        TreeViewData& d = view(control_);
        array::removeRange(d.visibleNodes, at_, placed_);
        anchorFollowsRows(control_, start_, -placed_);
        placed_ = 0;
    }

  private:
    // Inserting at rows first, first + 1, ... one by one moves the selected
    // row down once per row when it stands at or below first.
    void place(HostObject* nodes, std::int32_t n) {
        if (n <= 0 || failed_) return;
        TreeViewData& d = view(control_);
        if (placed_ == 0) at_ = first_;
        std::int32_t k = 0;
        if (placed_ + n <= room_) {
            // Into the room taken: no growth, and nothing moves but once.
            const std::int32_t before = array::count(d.visibleNodes);
            for (std::int32_t i = 0; i < n; ++i)
                array::insert(d.visibleNodes, first_ + i, nodes[i]);
            k = array::count(d.visibleNodes) - before;
        } else {
            k = array::insertBlock(d.visibleNodes, first_, nodes, n);
        }
        anchorFollowsRows(control_, first_, k);
        first_ += k;
        placed_ += k;
        failed_ = k < n;
    }

    static constexpr std::int32_t kChunk = 256;

    HostControl control_;
    std::int32_t start_;  // the first row asked for
    std::int32_t first_;  // where the next rows placed go
    std::int32_t next_;   // the row of the next node added
    std::int32_t room_;   // rows the list has room for without growing
    std::int32_t at_ = 0; // where the first row went
    std::int32_t placed_ = 0;
    bool failed_ = false;
    GrowBuffer<HostObject> nodes_;
};

} // namespace vell::tree
