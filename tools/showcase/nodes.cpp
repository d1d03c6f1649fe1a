/*
 * Builds and reads the host's node objects and a tree's columns through host calls that are picked
 * by their declaration text. The strings and variants made or fetched on the way are references of
 * this code's own, so they are unlocked once the call or the copy is done. A node from newNode
 * belongs to the caller until adopt hands it to a parent.
 */
#include "nodes.h"

namespace vell::showcase {

HostObject newNode(Host& host, const std::string& text, HostPicture image) {
    HostString s = host.newString(text);
    HostObject n = image ? host.construct("TreeViewNode",
                                          "TreeViewNode(text as String,image as Picture)", s, image)
                         : host.construct("TreeViewNode", "TreeViewNode(text as String)", s);
    host.unlock(s);
    return n;
}

void addColumns(Host& host, HostObject node, std::initializer_list<const char*> texts) {
    for (const char* t : texts) {
        HostString s = host.newString(t);
        host.call(node, "AddSubItem(text as String)", s);
        host.unlock(s);
    }
}

// The order matters: the parent must hold the child before the caller's reference goes, or the
// child could be freed in between.
void adopt(Host& host, HostObject parent, HostObject child) {
    host.call(parent, "AppendNode(node as TreeViewNode)", child);
    host.unlock(child);
}

std::string nodeText(Host& host, HostObject node) {
    if (!node) return "nil";
    HostString s = host.get<HostString>(node, "Text");
    std::string t = Host::text(s);
    host.unlock(s);
    return t;
}

void setItemData(Host& host, HostObject node, const std::string& value) {
    HostObject v = host.newVariant(value);
    host.set(node, "ItemData", v);
    host.unlock(v);
}

std::string itemData(Host& host, HostObject node) {
    HostObject v = host.get<HostObject>(node, "ItemData");
    std::string out;
    if (v) {
        hostrt::VariantValue value = host.variantValue(v);
        if (auto* s = std::get_if<std::string>(&value)) out = *s;
        host.unlock(v);
    }
    return out;
}

std::int32_t childCount(Host& host, HostObject node) {
    return host.call<std::int32_t>(node, "NodeCount() as Integer");
}

void setColumns(Host& host, HostControl tree, std::initializer_list<Column> columns) {
    std::int32_t i = 0;
    for (const Column& c : columns) {
        HostString s = host.newString(c.title);
        // assign takes the new value first and the declared index after it.
        host.assign(tree, "ColumnHeaderText(index as Integer) as String", s, i);
        host.unlock(s);
        host.assign(tree, "ColumnWidth(index as Integer) as Integer", c.width, i);
        ++i;
    }
}

void showOrderInTitles(Host& host, HostControl tree, std::initializer_list<const char*> titles,
                       std::int32_t sortedBy, bool ascending) {
    std::int32_t i = 0;
    // Every title is written again, so that the mark of the former order goes too; a sortedBy
    // outside the list marks none.
    for (const char* title : titles) {
        std::string t = title;
        if (i == sortedBy) t += ascending ? " ^" : " v";
        HostString s = host.newString(t);
        host.assign(tree, "ColumnHeaderText(index as Integer) as String", s, i);
        host.unlock(s);
        ++i;
    }
}

std::string grouped(std::int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in 12345 at i 2, with 3
        // left, giving 12,345. i > 0 keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

} // namespace vell::showcase
