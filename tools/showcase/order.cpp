/*
 * Gives the host a comparer class for sorting nodes by a column. defineOrderClass must have run
 * before newOrder, which makes an instance and stores the column and direction in its data; the
 * host's sort then calls compare, which reads them back through self. Folders are kept apart from
 * other nodes first, then the column decides, then the name in column 0.
 */
#include "order.h"

#include "nodes.h"

#include <cctype>
#include <cstdlib>

namespace vell::showcase {

namespace {

struct OrderData {
    std::int32_t column;
    bool ascending;
};

std::string columnText(Host& host, HostObject node, std::int32_t column) {
    HostString s =
        host.call<HostString>(node, "ItemText(columnIndex as Integer) as String", column);
    std::string t = Host::text(s);
    host.unlock(s);
    return t;
}

int sign(double d) {
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// Compares byte by byte without regard to case; when one text begins the other, the shorter comes
// first, so "main.c" is before "Main.cpp". The casts are needed because tolower is undefined for
// negative values other than EOF.
int compareText(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Compare(a as Object,b as Object) as Integer: -1, 0 or 1, as ObjectArray's
// Sort needs them.
std::int32_t compare(HostObject self, HostObject a, HostObject b) {
    Host& host = Host::current();
    const OrderData& order = *host.data<OrderData>(self);
    const std::int32_t column = order.column;
    const bool folderA = host.get<bool>(a, "HasExpander");
    const bool folderB = host.get<bool>(b, "HasExpander");
    // A descending Sort puts b before a where Compare says a comes first:
    // folders come first in either order when this answer turns with it.
    if (folderA != folderB) return folderA == order.ascending ? -1 : 1;
    int by = 0;
    // Sizes compare as numbers: as text, "2 KB" would come before "900 B".
    if (column == 1)
        by = sign(sizeInBytes(columnText(host, a, 1)) - sizeInBytes(columnText(host, b, 1)));
    else if (column == 2)
        by = compareText(columnText(host, a, 2), columnText(host, b, 2));
    // Reached on equal values, and directly for a column other than 1 and 2.
    if (by == 0) by = compareText(columnText(host, a, 0), columnText(host, b, 0));
    return by;
}

} // namespace

void defineOrderClass(Host& host) {
    // A second call finds the class and leaves it alone.
    if (host.findClass(kOrderClass)) return;
    host.defineClass(hostrt::UserClass{
        kOrderClass,
        sizeof(OrderData),
        nullptr,
        nullptr,
        {{"Compare(a as Object,b as Object) as Integer", routine(compare), nullptr}},
        "IComparer"});
}

HostObject newOrder(Host& host, std::int32_t column, bool ascending) {
    HostObject o = host.newInstance(kOrderClass);
    if (o) *host.data<OrderData>(o) = OrderData{column, ascending};
    return o;
}

double sizeInBytes(const std::string& text) {
    if (text.empty()) return 0;
    char* end = nullptr;
    // strtod leaves end at the unit: "1.5 KB" gives 1.5 and " KB", so 1536. Text that does not
    // start with a number gives 0, and a number without KB or MB counts as bytes.
    const double n = std::strtod(text.c_str(), &end);
    const std::string unit = end ? std::string(end) : "";
    if (unit.find("MB") != std::string::npos) return n * 1024 * 1024;
    if (unit.find("KB") != std::string::npos) return n * 1024;
    return n;
}

} // namespace vell::showcase
