// The project explorer: a C++ project's folders and files in three columns
// (name, size, kind), each folder filled only when it is first expanded, its
// picture opening and closing with it; changed files coloured as version
// control marks them, the project file in bold.
#pragma once

#include "icons.h"

#include <string>

namespace vell::showcase {

class Explorer {
  public:
    Explorer(Host& host, const Icons& icons) : host_(host), icons_(icons) {}

    // The columns, their titles and widths, then the top-level entries.
    void fill(HostControl tree);
    // Gives a folder node its entries when it has none yet; answers what was
    // done ("added 5 entries of src/"), or "" for nothing.
    std::string fillFolder(HostObject node);
    // The folder's picture follows its state.
    void folderOpened(HostObject node, bool open);

  private:
    // Appends the entries of a folder (by its path) under a node, or at the
    // top of the tree when `parent` is nil; answers how many.
    std::int32_t addEntries(HostControl tree, HostObject parent, const std::string& path);

    Host& host_;
    const Icons& icons_;
};

} // namespace vell::showcase
