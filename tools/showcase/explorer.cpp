#include "explorer.h"

#include "nodes.h"

#include <string_view>
#include <vector>

namespace vell::showcase {

namespace {

// How version control sees a file; the explorer colours it accordingly.
enum class Mark { None, Modified, Added, Ignored, Project };

struct Entry {
    const char* name;
    Icon icon; // Folder for a folder
    const char* size;
    const char* kind;
    Mark mark = Mark::None;
};

struct Folder {
    const char* path; // "" for the project's top
    std::vector<Entry> entries;
};

constexpr std::uint32_t kModified = 0x1F5FBF;
constexpr std::uint32_t kAdded = 0x2E8540;
constexpr std::uint32_t kIgnored = 0x8A8F98;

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

const Folder* folderAt(std::string_view path) {
    for (const Folder& f : project())
        if (path == f.path) return &f;
    return nullptr;
}

} // namespace

void Explorer::fill(HostControl tree) {
    setColumns(host_, tree, {{"Name", 250}, {"Size", 80}, {"Kind", 120}});
    addEntries(tree, nullptr, "");
}

std::int32_t Explorer::addEntries(HostControl tree, HostObject parent, const std::string& path) {
    const Folder* folder = folderAt(path);
    if (!folder) return 0;
    for (const Entry& e : folder->entries) {
        HostObject n = newNode(host_, e.name, icons_[e.icon]);
        addColumns(host_, n, {e.size, e.kind});
        if (e.icon == Icon::Folder) {
            host_.set(n, "HasExpander", true);
            setItemData(host_, n, path.empty() ? e.name : path + "/" + e.name);
        }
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
        if (parent) {
            adopt(host_, parent, n);
        } else {
            host_.call(tree, "AppendNode(node as TreeViewNode)", n);
            host_.unlock(n);
        }
    }
    return static_cast<std::int32_t>(folder->entries.size());
}

std::string Explorer::fillFolder(HostObject node) {
    const std::string path = itemData(host_, node);
    if (path.empty() || childCount(host_, node) > 0) return "";
    const std::int32_t added = addEntries(nullptr, node, path);
    return "added " + std::to_string(added) + (added == 1 ? " entry of " : " entries of ") + path +
           "/";
}

void Explorer::folderOpened(HostObject node, bool open) {
    if (itemData(host_, node).empty()) return; // not a folder
    host_.set(node, "Image", icons_[open ? Icon::OpenFolder : Icon::Folder]);
}

} // namespace vell::showcase
