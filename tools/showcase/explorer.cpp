/*
 * Shows a fixed table of a project's folders and files as tree nodes, adding a folder's entries
 * only when they are asked for. Each node carries its path in ItemData; the path leads back to the
 * table and identifies an entry after its node has been replaced. fill puts in the top level and
 * fillFolder the folders below, both through entriesOf, which applies the order in force. sortBy
 * changes that order, notes by path what is open, selected and checked, empties the tree and
 * builds it again. matchRows has to follow whatever moves rows, since a picture depends on its row
 * number.
 */
#include "explorer.h"

#include "nodes.h"
#include "order.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vell::showcase {

namespace {

// One mark per entry, turned into colour and font by entriesOf. Project shares the list with the
// version control states, so an entry cannot be both Project and Modified.
enum class Mark { None, Modified, Added, Ignored, Project };

// One row of the table. The strings are literals, so the pointers stay valid for the whole run.
struct Entry {
    const char* name;
    Icon icon; // Folder for a folder
    // Text shown as it stands in the Size column, such as "412 bytes" or "2.4 KB"; folders have
    // "".
    const char* size;
    const char* kind;
    Mark mark = Mark::None;
};

struct Folder {
    const char* path; // "" for the project's top
    std::vector<Entry> entries;
};

// Built on the first call and constant afterwards, so folderAt and entryAt can hand out pointers
// into it. An entry with Icon::Folder needs a Folder record of its own under its full path ("src"
// has "ui", so there is a "src/ui"), or it opens with nothing in it. The order of the entries is
// the one shown until a header is clicked.
const std::vector<Folder>& project() {
    static const std::vector<Folder> folders = {
        {"",
         {{"src", Icon::Folder, "", "Folder"},
          {"include", Icon::Folder, "", "Folder"},
          {"tests", Icon::Folder, "", "Folder"},
          {"docs", Icon::Folder, "", "Folder"},
          {"assets", Icon::Folder, "", "Folder"},
          {"build", Icon::Folder, "", "Folder", Mark::Ignored},
          {"CMakeLists.txt", Icon::Build, "2.4 KB", "CMake project", Mark::Project},
          {"README.md", Icon::Markdown, "5.1 KB", "Markdown", Mark::Modified},
          {"LICENSE", Icon::Text, "1.1 KB", "Text"},
          {".gitignore", Icon::Text, "48 bytes", "Text"}}},
        {"src",
         {{"app", Icon::Folder, "", "Folder"},
          {"ui", Icon::Folder, "", "Folder"},
          {"net", Icon::Folder, "", "Folder"},
          {"util.cpp", Icon::Source, "3.9 KB", "C++ source"},
          {"util.h", Icon::Header, "1.0 KB", "C++ header"}}},
        {"src/app",
         {{"main.cpp", Icon::Source, "2.1 KB", "C++ source"},
          {"app.cpp", Icon::Source, "6.8 KB", "C++ source", Mark::Modified},
          {"app.h", Icon::Header, "1.2 KB", "C++ header"}}},
        {"src/ui",
         {{"mainwindow.cpp", Icon::Source, "14.3 KB", "C++ source", Mark::Modified},
          {"mainwindow.h", Icon::Header, "2.0 KB", "C++ header"},
          {"treepanel.cpp", Icon::Source, "9.7 KB", "C++ source", Mark::Added},
          {"treepanel.h", Icon::Header, "1.1 KB", "C++ header", Mark::Added},
          {"theme.cpp", Icon::Source, "4.4 KB", "C++ source"}}},
        {"src/net",
         {{"client.cpp", Icon::Source, "5.5 KB", "C++ source"},
          {"client.h", Icon::Header, "1.6 KB", "C++ header"},
          {"protocol.h", Icon::Header, "3.2 KB", "C++ header"}}},
        {"include", {{"orbit", Icon::Folder, "", "Folder"}}},
        {"include/orbit",
         {{"version.h", Icon::Header, "412 bytes", "C++ header", Mark::Modified},
          {"config.h", Icon::Header, "1.8 KB", "C++ header"}}},
        {"tests",
         {{"app_test.cpp", Icon::Source, "4.0 KB", "C++ source"},
          {"ui_test.cpp", Icon::Source, "7.2 KB", "C++ source", Mark::Added},
          {"client_test.cpp", Icon::Source, "3.3 KB", "C++ source"},
          {"CMakeLists.txt", Icon::Build, "640 bytes", "CMake project"}}},
        {"docs",
         {{"guide.md", Icon::Markdown, "18.9 KB", "Markdown"},
          {"changelog.md", Icon::Markdown, "6.3 KB", "Markdown", Mark::Modified},
          {"screenshot.png", Icon::Image, "212 KB", "PNG image"}}},
        {"assets",
         {{"icons", Icon::Folder, "", "Folder"},
          {"themes", Icon::Folder, "", "Folder"},
          {"splash.png", Icon::Image, "96 KB", "PNG image"}}},
        {"assets/icons",
         {{"app.png", Icon::Image, "8.2 KB", "PNG image"},
          {"folder.png", Icon::Image, "1.3 KB", "PNG image"},
          {"file.png", Icon::Image, "1.1 KB", "PNG image"}}},
        {"assets/themes",
         {{"light.json", Icon::Json, "2.2 KB", "JSON"},
          {"dark.json", Icon::Json, "2.3 KB", "JSON", Mark::Added}}},
        {"build",
         {{"CMakeFiles", Icon::Folder, "", "Folder", Mark::Ignored},
          {"orbit", Icon::Binary, "3.4 MB", "Program", Mark::Ignored},
          {"orbit_tests", Icon::Binary, "5.0 MB", "Program", Mark::Ignored},
          {"compile_commands.json", Icon::Json, "61 KB", "JSON", Mark::Ignored},
          {"CMakeCache.txt", Icon::Text, "38 KB", "Text", Mark::Ignored}}},
        {"build/CMakeFiles",
         {{"orbit.dir", Icon::Folder, "", "Folder", Mark::Ignored},
          {"CMakeOutput.log", Icon::Text, "27 KB", "Text", Mark::Ignored}}},
        {"build/CMakeFiles/orbit.dir",
         {{"main.cpp.o", Icon::Binary, "88 KB", "Object file", Mark::Ignored},
          {"app.cpp.o", Icon::Binary, "412 KB", "Object file", Mark::Ignored},
          {"mainwindow.cpp.o", Icon::Binary, "1.1 MB", "Object file", Mark::Ignored},
          {"treepanel.cpp.o", Icon::Binary, "604 KB", "Object file", Mark::Ignored},
          {"client.cpp.o", Icon::Binary, "233 KB", "Object file", Mark::Ignored}}},
    };
    return folders;
}

// The whole path has to match, with "/" between the parts and none at either end; "" finds the top
// level.
const Folder* folderAt(std::string_view path) {
    for (const Folder& f : project())
        if (path == f.path) return &f;
    return nullptr;
}

// The entry at a path ("src/util.cpp"), or null.
const Entry* entryAt(std::string_view path) {
    // Cut at the last slash: "src/ui/theme.cpp" gives the folder "src/ui" and the name
    // "theme.cpp". "README.md" has no slash, so it is looked up in the folder "". An empty path
    // matches no name and ends in null.
    const std::size_t slash = path.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? "" : path.substr(0, slash);
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (const Folder* f = folderAt(folder))
        for (const Entry& e : f->entries)
            if (name == e.name) return &e;
    return nullptr;
}

// The top level gets no leading slash: "" and "src" give "src", then "src" and "app" give
// "src/app". This has to agree with the paths in the table and with the way entryAt cuts them.
std::string joined(const std::string& folder, const char* name) {
    return folder.empty() ? name : folder + "/" + name;
}

// The index is the column number that fill, sortBy and the header click share. A further column
// also needs a width and a value per node, and a wider range check in sortBy.
constexpr const char* kTitles[] = {"Name", "Size", "Kind"};

} // namespace

// Both references are kept, so the host and the icons must outlive the explorer. The comparer's
// class is defined here, ahead of the first newOrder in sortBy.
Explorer::Explorer(Host& host, const Icons& icons) : host_(host), icons_(icons) {
    defineOrderClass(host);
}

// The explorer holds one reference to the current comparer, and none before the first sort.
Explorer::~Explorer() {
    if (order_) host_.unlock(order_);
}

void Explorer::fill(HostControl tree) {
    setColumns(host_, tree, {{kTitles[0], 250}, {kTitles[1], 80}, {kTitles[2], 120}});
    HostObject top = entriesOf("");
    const std::int32_t count = top ? host_.call<std::int32_t>(top, "Count() as Integer") : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        HostObject n = host_.call<HostObject>(top, "GetAt(n as Integer) as Object", i);
        // The node goes in while the loop still holds its reference from GetAt; that reference is
        // given back right after, in every round.
        host_.call(tree, "AppendNode(node as TreeViewNode)", n);
        host_.unlock(n);
    }
    if (top) host_.unlock(top);
    matchRows(tree);
}

// The caller owns the array it gets and must unlock it. Nodes are made afresh on every call, so
// nothing the user changed on earlier nodes carries over except the check states in checks_.
HostObject Explorer::entriesOf(const std::string& path) {
    const Folder* folder = folderAt(path);
    if (!folder) return nullptr;
    HostObject list = host_.construct("ObjectArray", "ObjectArray()");
    if (!list) return nullptr;
    for (const Entry& e : folder->entries) {
        // Row 0 is provisional: the entry's place in the tree is not known yet, and matchRows sets
        // the picture for the real row.
        HostObject n = newNode(host_, e.name, icons_.forRow(e.icon, 0));
        addColumns(host_, n, {e.size, e.kind});
        setItemData(host_, n, joined(path, e.name));
        // The folder has no children yet, so the expander has to be asked for; expanding it is
        // what brings the entries in. The drag handlers also tell folders from files by this flag.
        if (e.icon == Icon::Folder) host_.set(n, "HasExpander", true);
        // Finds something only while sortBy rebuilds the tree, since checks_ is empty at other
        // times.
        if (auto kept = checks_.find(joined(path, e.name)); kept != checks_.end())
            host_.set(n, "CheckState", kept->second);
        switch (e.mark) {
        case Mark::None:
            break;
        case Mark::Modified:
            host_.set(n, "TextColor", Color{kModified});
            break;
        case Mark::Added:
            host_.set(n, "TextColor", Color{kAdded});
            break;
        case Mark::Ignored:
            host_.set(n, "TextColor", Color{kIgnored});
            host_.set(n, "FontItalic", true);
            break;
        case Mark::Project:
            host_.set(n, "FontBold", true);
            break;
        }
        host_.call(list, "Append(item as Object)", n); // the array holds it now
        host_.unlock(n);
    }
    // Without a comparer the entries keep the table's order. Each folder's list is sorted by
    // itself, so entries never leave their folder.
    if (order_)
        host_.call(list, "Sort(ascending as Boolean,comparer as IComparer)", ascending_, order_);
    return list;
}

std::string Explorer::fillFolder(HostObject node) {
    const std::string path = itemData(host_, node);
    const Entry* e = entryAt(path);
    // An unknown path, a file and a folder that already has children all answer "" and change
    // nothing. The child count is what keeps a second expansion from adding the entries twice.
    if (!e || e->icon != Icon::Folder || childCount(host_, node) > 0) return "";
    HostObject list = entriesOf(path);
    const std::int32_t count = list ? host_.call<std::int32_t>(list, "Count() as Integer") : 0;
    // A folder chosen whole has its entries chosen as they come.
    const bool chosen = host_.get<std::int32_t>(node, "CheckState") == 1;
    for (std::int32_t i = 0; i < count; ++i) {
        HostObject child = host_.call<HostObject>(list, "GetAt(n as Integer) as Object", i);
        // Only an unchecked child is changed, so a state that entriesOf has just restored from
        // checks_ stays as it was.
        if (chosen && host_.get<std::int32_t>(child, "CheckState") == 0)
            host_.set(child, "CheckState", std::int32_t{1});
        adopt(host_, node, child);
    }
    if (list) host_.unlock(list);
    return "added " + std::to_string(count) + (count == 1 ? " entry of " : " entries of ") + path +
           "/";
}

// Notes the node's state and then goes down through the children it has so far; a folder not yet
// filled adds only itself.
void Explorer::keepChecks(HostObject node) {
    checks_[itemData(host_, node)] = host_.get<std::int32_t>(node, "CheckState");
    const std::int32_t count = childCount(host_, node);
    for (std::int32_t i = 0; i < count; ++i) {
        HostObject child =
            host_.call<HostObject>(node, "Node(index as Integer) as TreeViewNode", i);
        keepChecks(child);
        host_.unlock(child);
    }
}

// Works from the top down: a folder has to be filled before its own subfolders exist to be
// reopened. With "src" and "src/ui" open, "src" gets its five entries, and among those only "ui"
// is filled in turn.
void Explorer::reopen(HostObject node, const std::vector<std::string>& open) {
    const std::string path = itemData(host_, node);
    // A folder that was closed stays unfilled and gets its entries when the user expands it.
    if (std::find(open.begin(), open.end(), path) == open.end()) return;
    fillFolder(node);
    const std::int32_t count = childCount(host_, node);
    for (std::int32_t i = 0; i < count; ++i) {
        HostObject child =
            host_.call<HostObject>(node, "Node(index as Integer) as TreeViewNode", i);
        reopen(child, open);
        host_.unlock(child);
    }
    // Not yet in the tree: only the flag changes, no event is raised.
    host_.call(node, "SetExpanded(value as Boolean,refresh as Boolean)", true, false);
}

std::string Explorer::sortBy(HostControl tree, std::int32_t column) {
    if (column < 0 || column > 2) return "";
    // column_ starts at -1, so the first click on any column sorts ascending. Clicks on 1, 1, 2, 1
    // give ascending, descending, ascending, ascending: the direction is not remembered per
    // column.
    ascending_ = column == column_ ? !ascending_ : true;
    column_ = column;
    if (order_) host_.unlock(order_);
    // The direction goes to the comparer here and to Sort in entriesOf, so ascending_ must be
    // settled before this line, and the comparer replaced before any entries are made again.
    order_ = newOrder(host_, column, ascending_);

    // What the user sees of the tree now: open folders, selection, scroll.
    std::vector<std::string> open, selected;
    // The path of the node SelectedNode answers, which has to be selected last again.
    std::string anchor;
    HostObject rows = host_.call<HostObject>(tree, "NodesOnScreen() as ObjectArray");
    const std::int32_t count = rows ? host_.call<std::int32_t>(rows, "Count() as Integer") : 0;
    for (std::int32_t r = 0; r < count; ++r) {
        HostObject n = host_.call<HostObject>(rows, "GetAt(n as Integer) as Object", r);
        if (host_.call<bool>(n, "Expanded() as Boolean")) open.push_back(itemData(host_, n));
        if (host_.call<bool>(n, "Selected() as Boolean")) selected.push_back(itemData(host_, n));
        host_.unlock(n);
    }
    if (rows) host_.unlock(rows);
    if (HostObject n = host_.call<HostObject>(tree, "SelectedNode() as TreeViewNode")) {
        anchor = itemData(host_, n);
        host_.unlock(n);
    }
    const std::int32_t scroll = host_.get<std::int32_t>(tree, "VerticalScrollbarValue");
    // Every node's check box, shown or not.
    const std::int32_t topCount = host_.get<std::int32_t>(tree, "RootNodeCount");
    for (std::int32_t i = 0; i < topCount; ++i) {
        HostObject n =
            host_.call<HostObject>(tree, "RootNodes(index as Integer) as TreeViewNode", i);
        keepChecks(n);
        host_.unlock(n);
    }

    // The tree again, in the new order.
    host_.set(tree, "LockDrawing", true);
    // Whatever is needed from the old nodes must have been read by now; only paths, check states
    // and the scroll value remain.
    host_.call(tree, "RemoveAllNodes()");
    HostObject top = entriesOf("");
    const std::int32_t tops = top ? host_.call<std::int32_t>(top, "Count() as Integer") : 0;
    for (std::int32_t i = 0; i < tops; ++i) {
        HostObject n = host_.call<HostObject>(top, "GetAt(n as Integer) as Object", i);
        reopen(n, open);
        host_.call(tree, "AppendNode(node as TreeViewNode)", n);
        host_.unlock(n);
    }
    if (top) host_.unlock(top);
    checks_.clear();

    // The same nodes selected, the one selected last last again.
    std::unordered_map<std::string, std::int32_t> rowOf;
    rows = host_.call<HostObject>(tree, "NodesOnScreen() as ObjectArray");
    const std::int32_t now = rows ? host_.call<std::int32_t>(rows, "Count() as Integer") : 0;
    for (std::int32_t r = 0; r < now; ++r) {
        HostObject n = host_.call<HostObject>(rows, "GetAt(n as Integer) as Object", r);
        // The old nodes are gone, so the path is the key that finds the same entry again; its
        // place in this list is the index AddToSelection takes.
        rowOf[itemData(host_, n)] = r;
        host_.unlock(n);
    }
    if (rows) host_.unlock(rows);
    // Moves the anchor to the end and leaves the others in their order: "src", "README.md",
    // "LICENSE" with the anchor "README.md" become "src", "LICENSE", "README.md".
    std::stable_partition(selected.begin(), selected.end(),
                          [&](const std::string& p) { return p != anchor; });
    // A path without a row in the new tree is passed over.
    for (const std::string& p : selected)
        if (auto it = rowOf.find(p); it != rowOf.end())
            host_.call(tree, "AddToSelection(index as Integer)", it->second);
    // The old position only means something once the tree has its rows again.
    host_.set(tree, "VerticalScrollbarValue", scroll);
    matchRows(tree);
    showOrderInTitles(host_, tree, {kTitles[0], kTitles[1], kTitles[2]}, column_, ascending_);
    // Drawing was held from before the tree was emptied, so the user does not see it empty or half
    // built. A return added in between would have to release it too.
    host_.set(tree, "LockDrawing", false);
    return std::string("(sorted by ") + kTitles[column] +
           (ascending_ ? ", ascending" : ", descending") +
           ": ObjectArray.Sort with an ExplorerOrder comparer)";
}

// Goes through all the listed rows rather than just the toggled one, because opening or closing a
// folder shifts every row below it and the picture depends on the row number.
void Explorer::matchRows(HostControl tree, HostObject toggled, bool open) {
    HostObject rows = host_.call<HostObject>(tree, "NodesOnScreen() as ObjectArray");
    const std::int32_t count = rows ? host_.call<std::int32_t>(rows, "Count() as Integer") : 0;
    for (std::int32_t r = 0; r < count; ++r) {
        HostObject n = host_.call<HostObject>(rows, "GetAt(n as Integer) as Object", r);
        // Looked up by the path in ItemData, not by the text shown; a node whose path is not in
        // the table keeps its picture.
        if (const Entry* e = entryAt(itemData(host_, n))) {
            Icon icon = e->icon;
            if (icon == Icon::Folder &&
                (n == toggled ? open : host_.call<bool>(n, "Expanded() as Boolean")))
                icon = Icon::OpenFolder;
            // The picture from forRow is not unlocked here, while the one read from the node is a
            // reference of our own and is.
            HostPicture want = icons_.forRow(icon, r);
            HostPicture has = host_.get<HostPicture>(n, "Image");
            // A row whose picture already fits is left alone.
            if (has != want) host_.set(n, "Image", want);
            if (has) host_.unlock(has);
        }
        host_.unlock(n);
    }
    if (rows) host_.unlock(rows);
}

} // namespace vell::showcase
