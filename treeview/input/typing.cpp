// Typing to select. The prefix is kept in the record of the control typed
// into, as the key values typed, and compared with the rows' texts byte for
// byte in the system's narrow character set (so a value above 255 matches no
// text), ASCII letters whatever their case.
#include "treeview/input/typing.h"

#include "treeview/core/controltable.h"
#include "treeview/core/data.h"
#include "treeview/core/processwide.h"
#include "treeview/input/userselect.h"
#include "treeview/model/node.h"
#include "treeview/model/visiblerows.h"

#include "hostbinding/refs.h"

#include <windows.h>

namespace vell::tree {
namespace {

constexpr std::uint32_t kPrefixPause = 1000; // ms after which typing starts anew

std::int32_t folded(std::int32_t ch) {
    return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch;
}

// Whether the node's text starts with the first n characters typed.
bool startsWith(HostObject n, const std::int32_t* prefix, std::int32_t length) {
    const HostString text = node(n).text;
    if (stringLength(text) < length) return false;
    const char* bytes = stringText(text);
    for (std::int32_t i = 0; i < length; ++i)
        if (folded(static_cast<unsigned char>(bytes[i])) != folded(prefix[i])) return false;
    return true;
}

// The rows are the tree's shown nodes in depth-first order, so the search
// walks the tree, counting rows, rather than reading the list row by row.
struct Search {
    const std::int32_t* prefix;
    std::int32_t length;
    std::int64_t start;
    std::int64_t row = -1;   // the row of the node visited last
    std::int64_t found = -1; // the first match from start on, and its node
    HostObject foundNode = nullptr;
    std::int64_t wrapped = -1; // the first match before start
    HostObject wrappedNode = nullptr;
};

bool visitRow(HostObject n, bool, std::int32_t depth, void* context) {
    Search& s = *static_cast<Search*>(context);
    if (depth == 0) return true; // the hidden root has no row
    if (s.found >= 0) return false;
    const std::int64_t r = ++s.row;
    if (startsWith(n, s.prefix, s.length)) {
        if (r >= s.start) {
            s.found = r;
            s.foundNode = n;
        } else if (s.wrapped < 0) {
            s.wrapped = r;
            s.wrappedNode = n;
        }
    }
    return node(n).isExpanded != 0;
}

// The first row from `start` on, going round the end, whose text starts
// with the prefix's first n characters; -1 for none, and for a row the list
// does not show the node in (a list the program changed behind the control).
std::int32_t findRow(HostControl c, std::int32_t start, const std::int32_t* prefix,
                     std::int32_t length) {
    Search s{prefix, length, start};
    walkSubtree(view(c).rootNode, true, visitRow, &s);
    const bool found = s.found >= 0;
    const std::int64_t r = found ? s.found : s.wrapped;
    if (r < 0 || r >= rowCount(c)) return -1;
    const auto row = static_cast<std::int32_t>(r);
    const NewRef shown(nodeInRow(c, row));
    return shown == (found ? s.foundNode : s.wrappedNode) ? row : -1;
}

} // namespace

bool typesText(std::int32_t first, std::int32_t second, std::int32_t modifiers) {
    if (modifiers & kControlBit) return false;
    if (!((first >= 32 && first <= 126) || first >= 160)) return false;
    if (first != second) return true;
    return first == ' ' || (first >= '0' && first <= '9') || (first >= 'A' && first <= 'Z');
}

bool typeToSelect(HostControl c, std::int32_t character) {
    ControlExtras* x = findControl(c);
    if (!x) return false;
    TypedPrefix& t = x->typing;
    // Unsigned: right across the tick count's wrapping around.
    const std::uint32_t now = GetTickCount();
    // A key typed into another control since this one's last starts anew.
    std::uint32_t& keysTyped = process().keysTyped;
    if (t.keystroke != keysTyped || t.keys.empty() || now - t.lastTick > kPrefixPause) {
        t.keys.reset();
        t.lost = false;
    }
    t.keystroke = ++keysTyped;
    t.lastTick = now;
    if (!t.keys.push(character)) t.lost = true;
    const std::int32_t count = rowCount(c);
    if (t.lost || count <= 0) return false;

    const std::int32_t* prefix = t.keys.data();
    bool repeated = true;
    for (std::int32_t i = 1; i < t.keys.size() && repeated; ++i)
        repeated = folded(prefix[i]) == folded(prefix[0]);
    const std::int32_t s = view(c).selectedIndex;
    const bool selected = s >= 0 && s < count;
    // One character, typed once or again and again, steps to the next row
    // that starts with it; a longer prefix stays on the selected row while
    // it still matches.
    std::int32_t start = 0;
    if (selected) start = repeated ? (s + 1) % count : s;
    const std::int32_t r = findRow(c, start, prefix, repeated ? 1 : t.keys.size());
    return r >= 0 && selectRowByKey(c, r, false);
}

} // namespace vell::tree
