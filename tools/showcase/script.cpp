#include "script.h"

#include "keys.h"
#include "nodes.h"

#include <windows.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace vell::showcase {

namespace {

// Where the user's mouse goes: the point of a node's row, expander or
// content found as a program finds it, through the tree's own hit test
// ("NodeFromPoint"), so the script clicks where the control lays things out.
class Pointer {
  public:
    Pointer(Showcase& app, Desk& desk) : app_(app), host_(app.host()), desk_(desk) {}

    // The row showing the node with that text, or -1.
    std::int32_t rowOf(HostControl tree, const std::string& text) {
        HostObject rows = host_.call<HostObject>(tree, "NodesOnScreen() as ObjectArray");
        std::int32_t found = -1;
        const std::int32_t count = rows ? host_.call<std::int32_t>(rows, "Count() as Integer") : 0;
        for (std::int32_t r = 0; r < count && found < 0; ++r) {
            HostObject n = host_.call<HostObject>(rows, "GetAt(n as Integer) as Object", r);
            if (nodeText(host_, n) == text) found = r;
            host_.unlock(n);
        }
        host_.unlock(rows);
        return found;
    }

    // A click on the node's expander (part 1), on the node (part 2) or on
    // its check box (part 3).
    void clickNode(HostControl tree, const std::string& text, std::int32_t part,
                   std::int32_t modifiers) {
        std::int32_t x = 0, y = 0;
        if (!find(tree, rowOf(tree, text), part, x, y)) {
            app_.log(tree, "(no point of the control shows the " +
                               std::string(part == kExpander   ? "expander of \""
                                           : part == kCheckBox ? "check box of \""
                                                               : "node \"") +
                               text + "\")");
            return;
        }
        const Rect b = host_.controlBounds(tree);
        click(b.left + x, b.top + y, modifiers);
    }

    // A click on a column's item of the header: along the header's lines,
    // on the item's stretch.
    void clickHeader(HostControl tree, std::int32_t column) {
        std::int32_t y = 0;
        const Run item = headerItem(tree, column, y);
        if (!item.found()) return;
        const Rect b = host_.controlBounds(tree);
        click(b.left + item.middle(), b.top + y, 0);
    }

    // A column's edge dragged: pressed on the column's last pixel, moved
    // `by` pixels right (left when negative), released.
    void dragColumnEdge(HostControl tree, std::int32_t column, std::int32_t by) {
        std::int32_t y = 0;
        const Run item = headerItem(tree, column, y);
        if (!item.found()) return;
        const Rect b = host_.controlBounds(tree);
        const std::int32_t x = b.left + item.last;
        desk_.move(x, b.top + y);
        desk_.press(x, b.top + y, 0, clock_ += 1000);
        desk_.move(x + by, b.top + y);
        desk_.release(x + by, b.top + y);
    }

    // A node pressed and dragged in a few moves onto the middle of another
    // node's row (into it); the release is dropNode's.
    void dragNode(HostControl tree, const std::string& text, const std::string& onto) {
        std::int32_t x = 0, y = 0, tx = 0, ty = 0;
        if (!find(tree, rowOf(tree, text), kNode, x, y) ||
            !find(tree, rowOf(tree, onto), kNode, tx, ty)) {
            app_.log(tree, "(no point of the control shows \"" + text + "\" and \"" + onto + "\")");
            return;
        }
        const Rect b = host_.controlBounds(tree);
        desk_.move(b.left + x, b.top + y);
        desk_.press(b.left + x, b.top + y, 0, clock_ += 1000);
        for (int i = 1; i <= 4; ++i)
            desk_.move(b.left + x + (tx - x) * i / 4, b.top + y + (ty - y) * i / 4);
        dropAt_ = Point{b.left + tx, b.top + ty};
    }
    void dropNode() { desk_.release(dropAt_.x, dropAt_.y); }

    void click(std::int32_t x, std::int32_t y, std::int32_t modifiers) {
        desk_.move(x, y);
        desk_.press(x, y, modifiers, clock_ += 1000);
        desk_.release(x, y);
    }

    // The time of the script's keys: that of the click before them, so the
    // characters a step types join one prefix.
    std::uint32_t now() const { return clock_; }

    static constexpr std::int32_t kExpander = 1;
    static constexpr std::int32_t kNode = 2;
    static constexpr std::int32_t kCheckBox = 3;

  private:
    // The hit test at a point in control coordinates: the row (or column)
    // and the part code.
    std::int32_t hit(HostControl tree, std::int32_t x, std::int32_t y, std::int32_t& part) {
        std::int32_t index = -1;
        part = -1;
        HostObject n = host_.call<HostObject>(tree,
                                              "NodeFromPoint(x as Integer,y as Integer,ByRef "
                                              "nodeIndex as Integer,ByRef part as Integer) as "
                                              "TreeViewNode",
                                              x, y, &index, &part);
        host_.unlock(n);
        return index;
    }

    // The first stretch of 0 to n - 1 on which a test holds.
    struct Run {
        std::int32_t first = -1, last = -1;
        bool found() const { return first >= 0; }
        std::int32_t middle() const { return (first + last) / 2; }
    };
    template <class Test>
    static Run firstRun(std::int32_t n, Test test) {
        Run r;
        for (std::int32_t at = 0; at < n && (r.first < 0 || r.last == at - 1); ++at) {
            if (!test(at)) continue;
            if (r.first < 0) r.first = at;
            r.last = at;
        }
        return r;
    }

    // A point of a row: the middle of the row's lines and, for a part (-1
    // for any), the middle of the expander or a few pixels into the node.
    bool find(HostControl tree, std::int32_t row, std::int32_t want, std::int32_t& x,
              std::int32_t& y) {
        if (row < 0) return false;
        const Rect b = host_.controlBounds(tree);
        std::int32_t part = 0;
        const Run lines = firstRun(b.height, [&](std::int32_t at) {
            return hit(tree, b.width / 2, at, part) == row && part != kHeaderPart;
        });
        if (!lines.found()) return false;
        y = lines.middle();
        if (want < 0) return true;
        const Run stretch = firstRun(b.width, [&](std::int32_t at) {
            return hit(tree, at, y, part) == row && part == want;
        });
        if (!stretch.found()) return false;
        x = want == kNode ? stretch.first + 6 : stretch.middle();
        return true;
    }

    // The stretch of x on which the header names the column, along the
    // middle of the header's lines (y); not found, with a line in the log,
    // when the header has no such item.
    Run headerItem(HostControl tree, std::int32_t column, std::int32_t& y) {
        const Rect b = host_.controlBounds(tree);
        std::int32_t part = 0;
        const Run lines = firstRun(b.height, [&](std::int32_t at) {
            return hit(tree, b.width / 2, at, part) >= 0 && part == kHeaderPart;
        });
        y = lines.middle();
        auto onItem = [&](std::int32_t at) {
            return hit(tree, at, y, part) == column && part == kHeaderPart;
        };
        const Run item = lines.found() ? firstRun(b.width, onItem) : Run{};
        if (!item.found()) app_.log(tree, "(no header item " + std::to_string(column) + ")");
        return item;
    }

    static constexpr std::int32_t kHeaderPart = 8;

    Showcase& app_;
    Host& host_;
    Desk& desk_;
    // A second apart: no two clicks of the script make a double click.
    std::uint32_t clock_ = 10000;
    struct Point {
        std::int32_t x = 0, y = 0;
    } dropAt_;
};

struct Step {
    const char* name;
    const char* what;
    std::function<void()> run;
};

} // namespace

bool playScript(Showcase& app, Desk& desk, const std::string& folder) {
    Host& host = app.host();
    Pointer p(app, desk);
    HostControl explorer = app.explorer();
    HostControl large = app.large();
    // A key that types nothing, as the host passes it: its code twice; and
    // text typed key by key, each character with its key's code.
    auto press = [&](std::int32_t code, std::int32_t modifiers) {
        desk.key(code, code, modifiers, p.now());
    };
    auto type = [&](const char* text) {
        for (; *text; ++text)
            desk.key(static_cast<unsigned char>(*text), keyCodeOf(*text), 0, p.now());
    };
    const std::vector<Step> steps = {
        {"open", "the window as it opens", [] {}},
        {"expand-src", "click the expander of \"src\"",
         [&] { p.clickNode(explorer, "src", Pointer::kExpander, 0); }},
        {"expand-tests", "click the expander of \"tests\"",
         [&] { p.clickNode(explorer, "tests", Pointer::kExpander, 0); }},
        {"click", "click \"util.cpp\"",
         [&] { p.clickNode(explorer, "util.cpp", Pointer::kNode, 0); }},
        {"shift-click", "Shift-click \"ui_test.cpp\"",
         [&] { p.clickNode(explorer, "ui_test.cpp", Pointer::kNode, kShiftBit); }},
        {"control-click", "Control-click \"ui\"",
         [&] { p.clickNode(explorer, "ui", Pointer::kNode, kControlBit); }},
        {"arrow-keys", "Down, Shift+Down, Up",
         [&] {
             press(vk::kDown, 0);
             press(vk::kDown, kShiftBit);
             press(vk::kUp, 0);
         }},
        {"wheel", "two wheel steps down over the explorer",
         [&] {
             const Rect b = host.controlBounds(explorer);
             desk.wheel(b.left + b.width / 2, b.top + b.height / 2, 2);
         }},
        {"scroll-bar", "click the scroll bar's down arrow",
         [&] {
             if (!desk.clickBar(explorer, 8, -8)) app.log(explorer, "(no scroll bar shown)");
         }},
        {"header-click", "click the header's \"Size\": the explorer sorted by size",
         [&] { p.clickHeader(explorer, 1); }},
        {"header-again",
         "click \"Size\" again: the order reversed; move down and out of the window",
         [&] {
             p.clickHeader(explorer, 1);
             const Rect b = host.controlBounds(explorer);
             desk.move(b.left + b.width / 2, b.top + b.height / 2);
             desk.leave();
         }},
        {"log-scroll", "three wheel steps up over the event log, then its scroll bar's down arrow",
         [&] {
             const Rect a = app.panel().area();
             desk.wheel(a.left + a.width / 2, a.top + a.height / 2, -3);
             desk.clickBarWindow(app.panel().bar(), 8, -8);
         }},
        {"log-follow", "click the log's scroll bar just above its down arrow: back at the end",
         [&] { desk.clickBarWindow(app.panel().bar(), 8, -(GetSystemMetrics(SM_CYVSCROLL) + 3)); }},
        {"resize", "the window resized to 1200 x 760: everything laid out again",
         [&] { app.resize(1200, 760); }},
        {"large-tree", "expand \"Group 1\" of the large tree, click \"Node 1.5\", Down",
         [&] {
             p.clickNode(large, "Group 1", Pointer::kExpander, 0);
             p.clickNode(large, "Node 1.5", Pointer::kNode, 0);
             press(vk::kDown, 0);
         }},
        {"walk-keys", "Left, Left, Right, Right, End, Home in the large tree",
         [&] {
             for (std::int32_t k :
                  {vk::kLeft, vk::kLeft, vk::kRight, vk::kRight, vk::kEnd, vk::kHome})
                 press(k, 0);
         }},
        {"typing", "type \"g\", then \"roup 7\": the rows that start with what was typed",
         [&] {
             type("g");
             type("roup 7");
         }},
        {"keypad", "keypad plus, then keypad minus: \"Group 7\" expanded and collapsed",
         [&] {
             desk.key('+', vk::kAdd, 0, p.now());
             desk.key('-', vk::kSubtract, 0, p.now());
         }},
        {"column-edge", "drag the edge of the explorer's \"Name\" column 60 pixels left",
         [&] { p.dragColumnEdge(explorer, 0, -60); }},
        {"node-drag", "drag \"README.md\" onto the folder \"docs\": the mark frames it",
         [&] { p.dragNode(explorer, "README.md", "docs"); }},
        {"node-drop", "release: \"README.md\" moved into \"docs\", which opens",
         [&] { p.dropNode(); }},
        {"large-header",
         "click the large tree's \"Number\" twice: its groups made again, descending",
         [&] {
             p.clickHeader(large, 2);
             p.clickHeader(large, 2);
         }},
        {"check-boxes",
         "click the check box of \"src\": it and its entries chosen; the box of \"util.cpp\": "
         "\"src\" mixed; click \"include\" and press Space: chosen",
         [&] {
             p.clickNode(explorer, "src", Pointer::kCheckBox, 0);
             p.clickNode(explorer, "util.cpp", Pointer::kCheckBox, 0);
             p.clickNode(explorer, "include", Pointer::kNode, 0);
             press(vk::kSpace, 0);
         }},
        // Renaming a node in place
        {"rename-f2",
         "click \"util.cpp\" in the explorer, F2, type \"helpers.cpp\", Shift+Left 4 times: "
         "the editor over the node's text, \".cpp\" selected",
         [&] {
             p.clickNode(explorer, "util.cpp", Pointer::kNode, 0);
             press(vk::kF2, 0);
             type("helpers.cpp");
             for (int i = 0; i < 4; ++i) press(vk::kLeft, kShiftBit);
         }},
        {"rename-enter", "Return: \"util.cpp\" renamed \"helpers.cpp\"",
         [&] { press(vk::kReturn, 0); }},
    };
    bool ok = true;
    int number = 0;
    for (const Step& s : steps) {
        char name[64];
        std::snprintf(name, sizeof name, "%02d-%s", ++number, s.name);
        app.log().heading(std::string(name) + ": " + s.what);
        s.run();
        app.showLog();
        deliverQueuedMessages();
        const std::string path = folder + "/" + name + ".png";
        if (!host.savePng(app.window(), path)) {
            std::fprintf(stderr, "vell-showcase: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace vell::showcase
