#include "showcase.h"

#include "bigtree.h"
#include "nodes.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace vell::showcase {

namespace {

constexpr const char* kPlugins[] = {"VellInterfaces", "VellObjectArray", "VellObjectCollection",
                                    "VellTreeView", "VellGammaLib"};

constexpr Rect kExplorer{10, 10, 480, 300};
constexpr Rect kLarge{10, 320, 480, 310};
constexpr Rect kExplorerCompact{10, 10, 480, 200};
constexpr Rect kLargeCompact{10, 220, 480, 410};
constexpr Rect kPanel{500, 10, 490, 620};
constexpr std::uint32_t kWindowFace = 0xECEEF1;
constexpr std::uint32_t kEvenRows = 0xF1F4F8;
// A warm tint for --gamma: red a little brighter, green as it is (208 is
// close to no change), blue a little darker.
constexpr std::uint32_t kTint = 0xD8D0C0;

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

const char* yesNo(bool b) {
    return b ? "True" : "False";
}

} // namespace

Showcase::Showcase(const Options& options) : options_(options) {}

Showcase::~Showcase() {
    forgetTreeWindow();
}

NativeHandle Showcase::handle() {
    return window_ ? host_.windowHandle(window_) : nullptr;
}

std::string Showcase::took(double milliseconds) const {
    if (!options_.clock) return "";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " in %.0f ms", milliseconds);
    return buffer;
}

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
    host_.checkTypeNames();
    log_.add("showcase", "loaded " + loaded);
    return true;
}

bool Showcase::start() {
    if (!loadPlugins()) return false;
    if (!graphics_.find(host_)) {
        std::fprintf(stderr, "vell-showcase: the host offers no graphics routines\n");
        return false;
    }
    icons_ = std::make_unique<Icons>(host_, graphics_);
    explorerModel_ = std::make_unique<Explorer>(host_, *icons_);
    panel_ = std::make_unique<LogPanel>(host_, graphics_, kPanel);
    window_ = host_.newWindow(kWindowWidth, kWindowHeight);
    if (!window_) return false;

    explorer_ = placeTree(kExplorer);
    large_ = placeTree(kLarge);
    if (!explorer_ || !large_) {
        std::fprintf(stderr, "vell-showcase: the host could not place a TreeView\n");
        return false;
    }
    host_.set(explorer_, "MultiSelection", true);
    host_.openControl(explorer_);
    host_.openControl(large_);
    explorerModel_->fill(explorer_);
    log_.add("explorer", std::to_string(host_.get<std::int32_t>(explorer_, "RootNodeCount")) +
                             " top-level entries; folders are filled when first expanded");
    buildLarge();
    if (options_.gamma) startGamma();
    paintAll();
    host_.setControlFocus(explorer_, true);
    showLog();
    return true;
}

HostControl Showcase::placeTree(Rect bounds) {
    HostControl tree = host_.placeControl(window_, "TreeView", bounds);
    if (!tree) return nullptr;
    // Set as the IDE's property list would, before the control opens.
    host_.set(tree, "HasHeader", true);
    host_.set(tree, "ColumnCount", std::int32_t{3});
    host_.set(tree, "NodeOddColor", Color{0xFFFFFF});
    host_.set(tree, "NodeEvenColor", Color{kEvenRows});
    handleTreeEvents(host_, tree, *this);
    return tree;
}

void Showcase::buildLarge() {
    setColumns(host_, large_, {{"Name", 250}, {"Children", 80}, {"Number", 120}});
    const BigTreeBuilt b = buildBigTree(host_, large_, options_.nodes, (*icons_)[Icon::Folder]);
    log_.add("large", "built " + grouped(b.nodes) + " nodes" + took(b.milliseconds) + ": " +
                          grouped(b.groups) + (b.groups == 1 ? " group" : " groups") + " of " +
                          grouped(kGroupSize) + " nodes");
}

// The screen's ramp as GDI reads it; false when it cannot be read.
bool Showcase::readScreenRamp(std::vector<std::uint16_t>& ramp) {
    ramp.assign(3 * 256, 0);
    HDC screen = GetDC(nullptr);
    const bool ok = screen && GetDeviceGammaRamp(screen, ramp.data());
    if (screen) ReleaseDC(nullptr, screen);
    return ok;
}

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

void Showcase::paintAll() {
    if (HWND hwnd = static_cast<HWND>(handle())) {
        HDC dc = GetDC(hwnd);
        const int saved = SaveDC(dc);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        SelectClipRgn(dc, nullptr);
        for (HostControl c : {explorer_, large_}) {
            const Rect r = host_.controlBounds(c);
            ExcludeClipRect(dc, r.left, r.top, r.left + r.width, r.top + r.height);
        }
        ExcludeClipRect(dc, kPanel.left, kPanel.top, kPanel.left + kPanel.width,
                        kPanel.top + kPanel.height);
        RECT all{0, 0, kWindowWidth, kWindowHeight};
        HBRUSH face =
            CreateSolidBrush(RGB(kWindowFace >> 16, (kWindowFace >> 8) & 0xFF, kWindowFace & 0xFF));
        FillRect(dc, &all, face);
        DeleteObject(face);
        RestoreDC(dc, saved);
        ReleaseDC(hwnd, dc);
    }
    // The explorer last: a scroll bar made at a first paint is then the
    // newest child window (scrollbars.cpp).
    host_.paintControl(large_);
    host_.paintControl(explorer_);
    panel_->show(window_, log_, true);
}

void Showcase::relayout(bool compact) {
    host_.setControlBounds(explorer_, compact ? kExplorerCompact : kExplorer);
    host_.setControlBounds(large_, compact ? kLargeCompact : kLarge);
    paintAll();
}

int Showcase::finish() {
    endGamma();
    int status = 0;
    if (window_) {
        const auto start = std::chrono::steady_clock::now();
        host_.unlock(window_); // closes both trees and lets their nodes go
        window_ = explorer_ = large_ = nullptr;
        log_.add("showcase", "closed the window" + took(since(start)));
    }
    forgetTreeWindow();
    explorerModel_.reset();
    panel_.reset();
    icons_.reset();
    for (const std::string& v : host_.violations()) {
        std::fprintf(stderr, "vell-showcase: host violation: %s\n", v.c_str());
        status = 1;
    }
    for (const std::string& left : host_.account()) {
        std::fprintf(stderr, "vell-showcase: left alive: %s\n", left.c_str());
        status = 1;
    }
    return status;
}

// ---- TreeWindow ---------------------------------------------------------------

std::string Showcase::nameOf(HostControl tree) {
    return tree == explorer_ ? "explorer" : tree == large_ ? "large" : "tree";
}

void Showcase::log(HostControl tree, const std::string& text) {
    log_.add(nameOf(tree), text);
}

std::string Showcase::fillNode(HostControl tree, HostObject node) {
    return tree == explorer_ ? explorerModel_->fillFolder(node) : "";
}

void Showcase::nodeOpened(HostControl tree, HostObject node, bool open) {
    if (tree != explorer_) return;
    explorerModel_->folderOpened(node, open);
    host_.call(tree, "Refresh()");
}

} // namespace vell::showcase
