// Column records and their accessors.
#include "treeview/view/columns.h"

#include "treeview/core/data.h"
#include "treeview/view/geometry.h"

#include "hostbinding/alloc.h"
#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vell::tree {
namespace {} // namespace

// Keeps the control's array of column records, held by the columns pointer of its view. Setting up
// allocates a zeroed array before the old one is freed, shares out the control's width and ends by
// widening the last column. Releasing takes the pointer off the view before the titles are
// unlocked, and leaves columnCount alone, so a reader must test columns for null before trusting
// the count.
void freeColumns(HostControl c) {
    TreeViewData& d = view(c);
    ColumnEntry* old = d.columns;
    const std::int32_t count = d.columnCount;
    d.columns = nullptr;
    if (!old) return;
    for (std::int32_t i = 0; i < count; ++i) unlockRef(old[i].title);
    heap::release(old);
}

void setUpColumns(HostControl c, std::int32_t n) {
    if (n < 1 || n > kMaxColumns) return;
    auto* fresh = static_cast<ColumnEntry*>(
        heap::allocateZeroed(static_cast<std::size_t>(n), sizeof(ColumnEntry)));
    if (!fresh) return;
    const std::int32_t w = controlSize(c).width;
    freeColumns(c);
    TreeViewData& d = view(c);
    d.columns = fresh;
    d.columnCount = n;
    const std::int32_t half = w / 2;
    fresh[0].width = n == 1 ? d.rowsWidth : half;
    // Integer division drops the remainder: a control 301 wide with n = 3 gets 150, 75 and 75.
    // With rowsWidth 301 the call below then makes the last one 76.
    for (std::int32_t i = 1; i < n; ++i) fresh[i].width = half / (n - 1);
    widenLastColumn(c);
}

void widenLastColumn(HostControl c) {
    TreeViewData& d = view(c);
    if (d.rowsWidth == 0 || !d.columns || d.columnCount < 1) return;
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < d.columnCount; ++i) sum += d.columns[i].width;
    if (sum < d.rowsWidth) {
        // Widths are the user's, unchecked: the sum is kept in 64 bits and the
        // widened width cut to the 32-bit range.
        std::int32_t& last = d.columns[d.columnCount - 1].width;
        const std::int64_t widened = std::int64_t{last} + (d.rowsWidth - sum);
        // Only an upper bound is needed, as the gap added is positive here.
        last = static_cast<std::int32_t>(std::min<std::int64_t>(widened, INT32_MAX));
    }
}

} // namespace vell::tree
