/*
 * Builds a host window holding two trees, a legend and a log panel, keeps it painted, answers the
 * trees' callbacks and takes it down again. The start loads the plugins first, then makes the
 * objects that depend on them, then paints and hooks the window. After that, control arrives
 * through callbacks: opened nodes, drops, header clicks and scroll bar messages are passed to the
 * explorer's model or the large tree's functions, and reported through one shared log. The stored
 * layout is what painting and resizing both go by. The finish undoes the start and turns what the
 * host still complains of into an exit status.
 */
#include "showcase.h"

#include "bigtree.h"
#include "legend.h"
#include "nodes.h"
#include "scrollbars.h"
#include "windowhook.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace vell::showcase {

namespace {

// Loaded in this order, with the interfaces first: the explorer's order class can be defined only
// once VellInterfaces is there.
constexpr const char* kPlugins[] = {"VellInterfaces", "VellObjectArray", "VellObjectCollection",
                                    "VellTreeView", "VellGammaLib"};

// Written 0xRRGGBB; paintAll splits it into 0xEC, 0xEE and 0xF1 for RGB, because a GDI colour
// keeps red in its low byte.
constexpr std::uint32_t kWindowFace = 0xECEEF1;
// An unfocused tree's selection: a quiet blue that stays visible on both
// row colours.
constexpr std::uint32_t kInactiveSelection = 0xC9D6EA;
// A warm tint for --gamma: red a little brighter, green as it is (208 is
// close to no change), blue a little darker.
constexpr std::uint32_t kTint = 0xD8D0C0;

// Fractional milliseconds on the steady clock, so a change of the system time in between cannot
// distort them.
double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

const char* yesNo(bool b) {
    return b ? "True" : "False";
}

// GetSysColor answers 0x00BBGGRR, while the colours here are 0xRRGGBB, so red and blue trade
// places: 0x00D77800 becomes 0x0078D7.
std::uint32_t systemColor(int index) {
    const COLORREF c = GetSysColor(index);
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

} // namespace

Showcase::Showcase(const Options& options)
    : options_(options), host_(options.fastHost ? Host::Checks::Off : Host::Checks::On) {}

// Repeats finish's call, for a showcase that is destroyed without having been finished.
Showcase::~Showcase() {
    forgetTreeWindow();
}

// Null before start has made the window and again after finish, so callers have to test it or know
// that the window stands.
NativeHandle Showcase::handle() {
    return window_ ? host_.windowHandle(window_) : nullptr;
}

// Brings its own leading space, and is empty without the clock option, so callers append it
// untested: 12.6 gives " in 13 ms".
std::string Showcase::took(double milliseconds) const {
    if (!options_.clock) return "";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " in %.0f ms", milliseconds);
    return buffer;
}

// Stops at the first plugin that fails, with the earlier ones left loaded; the log line is written
// only when the whole list is in.
bool Showcase::loadPlugins() {
    std::string loaded;
    for (const char* p : kPlugins) {
        if (!host_.load(p)) {
            std::fprintf(stderr, "vell-showcase: cannot load %s from %s\n", p,
                         Host::pluginPath(p).c_str());
            return false;
        }
        loaded += (loaded.empty() ? "" : ", ") + std::string(p);
    }
    log_.add("showcase",
             "loaded " + loaded +
                 (host_.checking() ? "" : ", into the host runtime without its checks"));
    return true;
}

// The order matters throughout: plugins before the objects made from them, trees placed before
// they are opened, and content before the first paint. Each false return leaves what was made so
// far in the members.
bool Showcase::start() {
    if (!loadPlugins()) return false;
    if (!graphics_.find(host_)) {
        std::fprintf(stderr, "vell-showcase: the host offers no graphics routines\n");
        return false;
    }
    // The explorer's model is given a reference to these icons, so they are made before it and, in
    // finish, released after it.
    icons_ = std::make_unique<Icons>(host_, graphics_);
    explorerModel_ = std::make_unique<Explorer>(host_, *icons_);
    host_.checkTypeNames();
    panel_ = std::make_unique<LogPanel>(host_, graphics_, log_);
    layout_ = layoutFor(kWindowWidth, kWindowHeight);
    // Sized by the layout's answer rather than by the constants, so the window and the areas in it
    // agree.
    window_ = host_.newWindow(layout_.width, layout_.height);
    if (!window_) return false;

    explorer_ = placeTree(layout_.explorer);
    large_ = placeTree(layout_.large);
    if (!explorer_ || !large_) {
        std::fprintf(stderr, "vell-showcase: the host could not place a TreeView\n");
        return false;
    }
    // Set between placing and opening, like the properties placeTree gives both trees; these are
    // the explorer's alone.
    host_.set(explorer_, "MultiSelection", true);
    host_.set(explorer_, "AllowRename", true); // F2 renames, as in a file manager
    // Check boxes: what to copy, folders following their entries.
    host_.set(explorer_, "HasCheckBoxes", true);
    host_.set(explorer_, "AutoTriState", true);
    host_.set(explorer_, "AllowNodeDrag", true); // its entries can be dragged
    host_.openControl(explorer_);
    host_.openControl(large_);
    explorerModel_->fill(explorer_);
    log_.add("explorer", std::to_string(host_.get<std::int32_t>(explorer_, "RootNodeCount")) +
                             " top-level entries; folders are filled when first expanded");
    buildLarge();
    if (options_.gamma) startGamma();
    panel_->place(window_, layout_.panel);
    paintAll();
    // On top of the procedure the trees put in at their first paint.
    hookWindow(static_cast<HWND>(handle()), *this);
    host_.setControlFocus(explorer_, true);
    showLog();
    return true;
}

// Returns the tree placed but not yet opened, with its events already connected, so the caller can
// set more properties before openControl. Null when the host cannot place it.
HostControl Showcase::placeTree(Rect bounds) {
    HostControl tree = host_.placeControl(window_, "TreeView", bounds);
    if (!tree) return nullptr;
    // Set as the IDE's property list would, before the control opens.
    host_.set(tree, "HasHeader", true);
    host_.set(tree, "ColumnCount", std::int32_t{3});
    host_.set(tree, "NodeOddColor", Color{kOddRows});
    host_.set(tree, "NodeEvenColor", Color{kEvenRows});
    host_.set(tree, "HasInactiveSelectionColor", true);
    host_.set(tree, "InactiveSelectionColor", Color{kInactiveSelection});
    handleTreeEvents(host_, tree, *this);
    return tree;
}

void Showcase::buildLarge() {
    setColumns(host_, large_,
               {{kLargeTitles[0], 250}, {kLargeTitles[1], 80}, {kLargeTitles[2], 120}});
    const BigTreeBuilt b = buildBigTree(host_, large_, options_.nodes, *icons_);
    // A group's own node counts as one of its kGroupSize nodes, hence one fewer children.
    log_.add("large", "built " + grouped(b.nodes) + " nodes" + took(b.milliseconds) + ": " +
                          grouped(b.groups) + (b.groups == 1 ? " group" : " groups") +
                          ", each a node with " + grouped(kGroupSize - 1) + " children");
}

// The screen's ramp as GDI reads it; false when it cannot be read.
bool Showcase::readScreenRamp(std::vector<std::uint16_t>& ramp) {
    // GetDeviceGammaRamp writes 256 words each for red, green and blue without being told a size,
    // so the buffer must have its 768 entries beforehand.
    ramp.assign(3 * 256, 0);
    HDC screen = GetDC(nullptr);
    const bool ok = screen && GetDeviceGammaRamp(screen, ramp.data());
    if (screen) ReleaseDC(nullptr, screen);
    return ok;
}

// The ramp is read before Value is set, since endGamma compares the screen with this copy after
// Restore. Without a Gamma instance nothing is changed, and endGamma then does nothing.
void Showcase::startGamma() {
    gamma_ = host_.newInstance("Gamma");
    if (!gamma_) return;
    rampRead_ = readScreenRamp(ramp_);
    const bool can = host_.get<bool>(gamma_, "CanSetGamma");
    host_.set(gamma_, "Value", Color{kTint});
    char tint[16];
    std::snprintf(tint, sizeof tint, "&c%06X", static_cast<unsigned>(kTint));
    log_.add("showcase", std::string("Gamma: CanSetGamma ") + yesNo(can) + "; Value = " + tint +
                             "; Successful " + yesNo(host_.get<bool>(gamma_, "Successful")));
}

// Works once: the cleared gamma_ makes a second call return at the top. The comparison covers all
// 768 entries, so a difference of one step in one entry is reported.
void Showcase::endGamma() {
    if (!gamma_) return;
    host_.call(gamma_, "Restore");
    host_.unlock(gamma_);
    gamma_ = nullptr;
    std::vector<std::uint16_t> now;
    std::string outcome = "the screen's ramp cannot be read";
    if (rampRead_ && readScreenRamp(now))
        outcome = now == ramp_ ? "the screen's ramp is as it was" : "the screen's ramp DIFFERS";
    log_.add("showcase", "Gamma: Restore; " + outcome);
}

// Asks the explorer for its colours at each call, so the legend shows those in use at that moment.
void Showcase::showLegendNow() {
    const LegendColors colors{host_.get<Color>(explorer_, "SelectionColor").rgb,
                              host_.get<Color>(explorer_, "InactiveSelectionColor").rgb,
                              systemColor(COLOR_HIGHLIGHTTEXT)};
    showLegend(host_, graphics_, window_, layout_.legend, colors);
}

// Needs the panel, so it may run only between a successful start and finish. The background is
// filled around the four areas, which then paint themselves; leaving them out of the fill keeps
// them from flashing.
void Showcase::paintAll() {
    if (HWND hwnd = static_cast<HWND>(handle())) {
        HDC dc = GetDC(hwnd);
        // The origin and clip region changed below are put back by RestoreDC, since a window with
        // a device context of its own would keep them for the next painter.
        const int saved = SaveDC(dc);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        SelectClipRgn(dc, nullptr);
        // The right and bottom edges are exclusive: an area at left 10 and 100 wide takes out
        // pixels 10 to 109.
        for (const Rect& r : {layout_.explorer, layout_.large, layout_.legend, layout_.panel})
            ExcludeClipRect(dc, r.left, r.top, r.left + r.width, r.top + r.height);
        RECT all{0, 0, layout_.width, layout_.height};
        HBRUSH face =
            CreateSolidBrush(RGB(kWindowFace >> 16, (kWindowFace >> 8) & 0xFF, kWindowFace & 0xFF));
        FillRect(dc, &all, face);
        DeleteObject(face);
        RestoreDC(dc, saved);
        ReleaseDC(hwnd, dc);
    }
    showLegendNow();
    // The explorer last: a scroll bar made at a first paint is then the
    // newest child window.
    host_.paintControl(large_);
    host_.paintControl(explorer_);
    panel_->show(true);
}

// Compares the layouts, not the requested size, so a request that layoutFor turns into the present
// size does nothing.
void Showcase::resize(std::int32_t width, std::int32_t height) {
    const Layout l = layoutFor(width, height);
    if (l.width == layout_.width && l.height == layout_.height) return;
    // Stored before painting, because paintAll and the legend read their areas from here.
    layout_ = l;
    host_.resizeWindow(window_, l.width, l.height);
    host_.setControlBounds(explorer_, l.explorer);
    host_.setControlBounds(large_, l.large);
    panel_->place(window_, l.panel);
    paintAll();
}

// Returns 0, or 1 when the host reports a violation or, with releaseAll, something still alive.
// The screen's ramp is restored first, whether or not a window was ever made.
int Showcase::finish() {
    endGamma();
    int status = 0;
    if (window_) {
        const auto start = std::chrono::steady_clock::now();
        // Must come while window_ is still set, as handle() gives null afterwards.
        unhookWindow(static_cast<HWND>(handle()));
        panel_.reset(); // its scroll bar window goes before the window
        if (options_.releaseAll) {
            host_.unlock(window_); // closes both trees and lets their nodes go
        } else {
            // The trees give back their scroll bars, the window procedure
            // and the system's drawing resources; their nodes, and the
            // window itself, are left for the process's end (hiding the
            // window first costs Wine 2 s without a window manager).
            host_.closeControl(explorer_);
            host_.closeControl(large_);
        }
        // Cleared together, so a second finish skips this block and treeOfBar no longer asks the
        // host about closed trees.
        window_ = explorer_ = large_ = nullptr;
        log_.add("showcase", "closed the window" + took(since(start)));
    }
    forgetTreeWindow();
    explorerModel_.reset();
    // Does nothing after the reset above; it is for a showcase whose window was never made.
    panel_.reset();
    icons_.reset();
    // Read after the teardown, so that violations made while closing count too.
    for (const std::string& v : host_.violations()) {
        std::fprintf(stderr, "vell-showcase: host violation: %s\n", v.c_str());
        status = 1;
    }
    // Without releaseAll the nodes and the window are left alive on purpose, and listing them
    // would make an ordinary run fail.
    if (options_.releaseAll)
        for (const std::string& left : host_.account()) {
            std::fprintf(stderr, "vell-showcase: left alive: %s\n", left.c_str());
            status = 1;
        }
    return status;
}

// ---- scroll bars --------------------------------------------------------------

HostControl Showcase::treeOfBar(NativeHandle bar) {
    // Looked up by position at each call rather than remembered, because a tree makes its bar only
    // when it paints. Null for a bar that belongs to neither tree.
    for (HostControl c : {explorer_, large_})
        if (c && findScrollBar(static_cast<HWND>(handle()), host_.controlBounds(c)) == bar)
            return c;
    return nullptr;
}

// False tells the caller that the bar is not the log's, which is also the answer once finish has
// dropped the panel.
bool Showcase::logBarScrolled(NativeHandle bar, int code) {
    if (!panel_ || bar != panel_->bar()) return false;
    panel_->barScrolled(code);
    return true;
}

// Called before and after a scroll message is handled, and makes one log line of a whole gesture.
// For a click on an arrow, the call before the line message stores the old value, the calls in
// between change nothing, and the one after SB_ENDSCROLL logs old and new.
void Showcase::treeBarScrolling(NativeHandle bar, int code, bool after) {
    if (!after) {
        // Once barTree_ is set, later messages of the same gesture skip this, so a long drag still
        // reports the value it began with.
        if (!barTree_ && (barTree_ = treeOfBar(bar)))
            barBefore_ = host_.get<std::int32_t>(barTree_, "VerticalScrollbarValue");
        return;
    }
    if (code != SB_ENDSCROLL || !barTree_) return;
    HostControl tree = barTree_;
    barTree_ = nullptr;
    log(tree, "(scroll bar: VerticalScrollbarValue " + std::to_string(barBefore_) + " -> " +
                  std::to_string(host_.get<std::int32_t>(tree, "VerticalScrollbarValue")) +
                  ", VerticalScrollbarMax " +
                  std::to_string(host_.get<std::int32_t>(tree, "VerticalScrollbarMax")) + ")");
    showLog();
}

// ---- TreeWindow ---------------------------------------------------------------

std::string Showcase::nameOf(HostControl tree) {
    // The members are assigned only after placeTree returns, so an event raised during placing is
    // logged under "tree".
    return tree == explorer_ ? "explorer" : tree == large_ ? "large" : "tree";
}

void Showcase::log(HostControl tree, const std::string& text) {
    log_.add(nameOf(tree), text);
}

std::string Showcase::fillNode(HostControl tree, HostObject node) {
    return tree == explorer_ ? explorerModel_->fillFolder(node) : "";
}

// Opening or closing a node shifts the rows below it: with three children, an odd row there
// becomes an even one. Pictures are therefore matched to their rows before the refresh draws them.
void Showcase::nodeOpened(HostControl tree, HostObject node, bool open) {
    if (tree == explorer_)
        explorerModel_->matchRows(tree, node, open);
    else if (tree == large_)
        matchGroups(host_, tree, *icons_, node, open);
    host_.call(tree, "Refresh()");
}

// The explorer moves dropped entries itself, so that their pictures follow
// the rows' colours afterwards: the selected entries without a selected
// ancestor, in row order (the nodes a drag from a selected entry carries),
// each after the one before.
bool Showcase::dropNodes(HostControl tree, HostObject target, std::int32_t position) {
    // False means nothing was moved here, either because it is another tree or because no entry is
    // selected.
    if (tree != explorer_) return false;
    std::vector<HostObject> moving;
    HostObject rows = host_.call<HostObject>(tree, "NodesOnScreen() as ObjectArray");
    const std::int32_t count = rows ? host_.call<std::int32_t>(rows, "Count() as Integer") : 0;
    for (std::int32_t r = 0; r < count; ++r) {
        HostObject n = host_.call<HostObject>(rows, "GetAt(n as Integer) as Object", r);
        bool take = host_.call<bool>(n, "Selected() as Boolean");
        // Climbs to the top level, fetching the next parent before letting go of the present one.
        // With both "src" and its "util.cpp" selected, "util.cpp" is passed over, since it travels
        // inside "src".
        for (HostObject p = host_.call<HostObject>(
                 tree, "GetNodeParent(childNode as TreeViewNode) as TreeViewNode", n);
             p;) {
            if (host_.call<bool>(p, "Selected() as Boolean")) take = false;
            HostObject up =
                host_.call<std::int32_t>(p, "Depth() as Integer") > 0
                    ? host_.call<HostObject>(
                          tree, "GetNodeParent(childNode as TreeViewNode) as TreeViewNode", p)
                    : nullptr;
            host_.unlock(p);
            p = up;
        }
        // An entry to be moved keeps its reference until after the moves, as it also serves as the
        // target for the next one.
        if (take)
            moving.push_back(n);
        else
            host_.unlock(n);
    }
    if (rows) host_.unlock(rows);
    if (moving.empty()) return false;
    // Only the first entry uses the caller's target and position. With A, B and C, A goes to the
    // drop point, B after A and C after B; giving all three the same target could change their
    // order.
    for (HostObject n : moving) {
        host_.call<bool>(tree,
                         "MoveNode(node As TreeViewNode, target As TreeViewNode, position As Integer) As Boolean",
                         n, target, position);
        target = n;
        position = 2;
    }
    log(tree, "(the program moved " + std::to_string(moving.size()) +
                  (moving.size() == 1 ? " entry" : " entries") + " with MoveNode)");
    for (HostObject n : moving) host_.unlock(n);
    explorerModel_->matchRows(tree);
    host_.call(tree, "Refresh()");
    return true;
}

void Showcase::headerClicked(HostControl tree, std::int32_t column) {
    if (tree == large_) {
        sortLarge(column);
        return;
    }
    if (tree != explorer_) return;
    // An empty answer means there is nothing to report; the large tree writes its own line in
    // sortLarge.
    const std::string done = explorerModel_->sortBy(tree, column);
    if (!done.empty()) log(tree, done);
}

// A click on the large tree's header: ascending by that column, again
// descending. Each column follows the groups' numbers (every group has as
// many children), so the order is the numbers', one way or the other.
void Showcase::sortLarge(std::int32_t column) {
    // The column indexes kLargeTitles below, so one outside 0 to 2 must not get past here.
    if (column < 0 || column > 2) return;
    // Compared with the previous column, so this has to come before the assignment below. Column 2
    // after column 0 sorts ascending, column 2 again descending, and column 1 after that
    // ascending.
    largeAscending_ = column == largeColumn_ ? !largeAscending_ : true;
    largeColumn_ = column;
    const BigTreeBuilt b = sortBigTree(host_, large_, options_.nodes, *icons_, largeAscending_);
    showOrderInTitles(host_, large_, {kLargeTitles[0], kLargeTitles[1], kLargeTitles[2]}, column,
                      largeAscending_);
    log(large_, std::string("(sorted by ") + kLargeTitles[column] +
                    (largeAscending_ ? ", ascending" : ", descending") + ": " + grouped(b.nodes) +
                    " nodes made again in that order" + took(b.milliseconds) + ")");
}

} // namespace vell::showcase
