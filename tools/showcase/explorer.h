// The project explorer: a C++ project's folders and files in three columns
// (name, size, kind), each folder filled only when it is first expanded, its
// picture opening and closing with it; changed files coloured as version
// control marks them, the project file in bold. A click on a column's
// header sorts the entries by that column through ObjectArray's Sort and an
// IComparer of the program's (order.h); a second click reverses the order.
// Every node keeps its path in ItemData. Check boxes with AutoTriState
// choose what to copy: a folder's entries follow it, and it follows them.
#pragma once

#include "icons.h"

#include <string>
#include <unordered_map>

namespace vell::showcase {

// How version control sees a file; the explorer colours it accordingly.
inline constexpr std::uint32_t kModified = 0x1F5FBF;
inline constexpr std::uint32_t kAdded = 0x2E8540;
inline constexpr std::uint32_t kIgnored = 0x8A8F98;

class Explorer {
  public:
    Explorer(Host& host, const Icons& icons);
    ~Explorer();
    Explorer(const Explorer&) = delete;
    Explorer& operator=(const Explorer&) = delete;

    // The columns, their titles and widths, then the top-level entries.
    void fill(HostControl tree);
    // Gives a folder node its entries when it has none yet, in the order in
    // force; answers what was done ("added 5 entries of src/"), or "" for
    // nothing.
    std::string fillFolder(HostObject node);
    // Sorts by a column (a header click): the first click on a column sorts
    // ascending, the next one on it reverses. The tree is built again in the
    // new order, with the same folders open, the same nodes selected and the
    // same scroll position. Answers what was done, for the log.
    std::string sortBy(HostControl tree, std::int32_t column);
    // Each node's picture for its row, its folder open or closed; `toggled`
    // is a folder being opened (`open`) or closed whose Expanded() does not
    // tell yet.
    void matchRows(HostControl tree, HostObject toggled = nullptr, bool open = false);

  private:
    // The entries of a folder (by its path), as new nodes in an ObjectArray,
    // in the order in force; nil for a path that is no folder.
    HostObject entriesOf(const std::string& path);
    // Gives the open folders under a new node their entries again.
    void reopen(HostObject node, const std::vector<std::string>& open);

    // Check boxes: every node's state by its path, kept while the tree is
    // built again.
    void keepChecks(HostObject node);

    Host& host_;
    const Icons& icons_;
    std::unordered_map<std::string, std::int32_t> checks_;
    std::int32_t column_ = -1; // the column sorted by; -1 for the project's own order
    bool ascending_ = true;
    HostObject order_ = nullptr; // the comparer of the column sorted by
};

} // namespace vell::showcase
