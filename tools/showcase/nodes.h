// TreeViewNode objects as the user's code makes and reads them: through the
// class's own constructor methods, properties and methods, by declaration.
#pragma once

#include "host/host.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace vell::showcase {

using hostrt::Color;
using hostrt::Host;

// A new node with a text and a picture (nil for none); one reference, the caller's.
HostObject newNode(Host& host, const std::string& text, HostPicture image = nullptr);
// Appends further column texts, column 1 first.
void addColumns(Host& host, HostObject node, std::initializer_list<const char*> texts);
// Links a child under a node and drops the caller's reference: the parent holds it.
void adopt(Host& host, HostObject parent, HostObject child);

std::string nodeText(Host& host, HostObject node); // "nil" for nil
void setItemData(Host& host, HostObject node, const std::string& value);
std::string itemData(Host& host, HostObject node); // "" when it holds no String
std::int32_t childCount(Host& host, HostObject node);

// A tree's column titles and widths, column 0 first.
struct Column {
    const char* title;
    std::int32_t width;
};
void setColumns(Host& host, HostControl tree, std::initializer_list<Column> columns);
// The columns' titles again, the one sorted by marked with its direction
// ("Size ^" ascending, "Size v" descending).
void showOrderInTitles(Host& host, HostControl tree, std::initializer_list<const char*> titles,
                       std::int32_t sortedBy, bool ascending);

// Groups of three digits: 1000000 as "1,000,000".
std::string grouped(std::int64_t n);

} // namespace vell::showcase
