// Control instances placed in host windows: bounds, visibility, enabled
// state, focus and graphics, and the entries that read them.
//
// A window holds one reference on each control in it; a control links back
// to its window without a reference. A window's end closes its open controls
// and then releases them all.
#include "desktop.h"

#include <algorithm>

namespace vell::hostrt {

namespace {

constexpr const char* kDefaultControlFont = "System";
// Size 0 is the host language's default text size (12 pixels in graphics).
constexpr std::int32_t kDefaultControlFontSize = 0;

// The hook receives nothing but the object, so it has to find the desktop through the current
// host.
void controlInstanceDestroyed(HostObject o) {
    Host::current().desktop().controlDestroyed(o);
}

// The far edges are summed in 64 bits because left plus width can overflow 32. With left 32000, a
// width of 767 still fits and 768 does not. GetControlBounds relies on this check when it narrows
// the four edges to 16 bits.
bool fitsSixteenBits(const Rect& r) {
    std::int64_t right = std::int64_t{r.left} + r.width;
    std::int64_t bottom = std::int64_t{r.top} + r.height;
    return r.width >= 0 && r.height >= 0 && r.left >= -32768 && r.top >= -32768 && right <= 32767 &&
           bottom <= 32767;
}

std::string boundsText(const Rect& r) {
    return std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height);
}

} // namespace

// Everything that can be refused is checked before an instance exists, so a refusal leaves nothing
// to undo. The caller receives no reference of its own: the control lives on the window's, which
// removeControl() drops.
HostControl Host::placeControl(HostWindow w, std::string_view control, Rect bounds) {
    Desktop& d = desktop();
    if (!d.require<WindowNative>(w, "placeControl", "window")) return nullptr;
    ClassInfo* cls = nullptr;
    for (auto& c : classes_)
        if (c->isControl && c->name == control) cls = c.get();
    if (!cls) {
        violation("placeControl: no control " + std::string(control) + " is registered");
        return nullptr;
    }
    if (!fitsSixteenBits(bounds)) {
        violation("placeControl: bounds " + boundsText(bounds) + " do not fit in 16 bits");
        return nullptr;
    }
    // Set before the instance is made, so that the hook is in place for the whole of its life.
    cls->hostDestructor = controlInstanceDestroyed;
    HostControl c = newInstance(control);
    if (!c) return nullptr;
    ControlRecord& rec = d.controls[c];
    rec.def = cls->controlDef;
    rec.window = w;
    rec.bounds = bounds;
    d.find<WindowNative>(w)->controls.push_back(c); // the window takes the one reference
    rec.constructed = true;
    // Runs last, when the record and the window's list are complete, so the slot can already ask
    // for its window, bounds and state.
    runSlot(*this, c, kConstructSlot);
    return c;
}

void Host::removeControl(HostControl c) {
    Desktop& d = desktop();
    ControlRecord* rec = d.control(c, "removeControl");
    if (!rec) return;
    if (!rec->window) {
        violation("removeControl: the control is in no window");
        return;
    }
    if (rec->open) closeControl(c);
    // The close callback may have removed the control or ended it, so the earlier pointer is no
    // longer to be trusted and the window is tested again.
    rec = d.control(c, "removeControl");
    if (!rec || !rec->window) return;
    if (WindowNative* w = d.find<WindowNative>(rec->window)) {
        w->controls.erase(std::remove(w->controls.begin(), w->controls.end(), c),
                          w->controls.end());
        // The focus is cleared here without a lost focus callback, and the window is not left
        // pointing at a control it no longer holds.
        if (w->focus == c) w->focus = nullptr;
    }
    // The link goes before the reference does, because the unlock may end the control and its
    // record with it.
    rec->window = nullptr;
    unlock(c);
}

HostWindow Host::controlWindow(HostControl c) {
    ControlRecord* rec = desktop().control(c, "controlWindow");
    return rec ? rec->window : nullptr;
}

Rect Host::controlBounds(HostControl c) {
    ControlRecord* rec = desktop().control(c, "controlBounds");
    return rec ? rec->bounds : Rect{};
}

namespace {

// Stores a new value of a control's state and tells the control, while it is
// open, with the bits of what changed.
template <class T>
void changeState(Host& host, HostControl c, const char* who, T ControlRecord::*field, T value,
                 std::int32_t bits) {
    ControlRecord* rec = host.desktop().control(c, who);
    // Setting the value a control already has is silent, so a stateChanged callback that sets the
    // same value again does not call itself forever.
    if (!rec || rec->*field == value) return;
    // Stored before the callback, which therefore reads the new value. A closed control gets the
    // value too, but hears nothing about it.
    rec->*field = value;
    if (rec->open) runStateChanged(host, c, bits);
}

} // namespace

void Host::setControlBounds(HostControl c, Rect bounds) {
    if (!fitsSixteenBits(bounds)) {
        violation("setControlBounds: bounds " + boundsText(bounds) + " do not fit in 16 bits");
        return;
    }
    changeState(*this, c, "setControlBounds", &ControlRecord::bounds, bounds, kBoundsChanged);
}

void Host::setControlEnabled(HostControl c, bool enabled) {
    changeState(*this, c, "setControlEnabled", &ControlRecord::enabled, enabled, kEnabledChanged);
}

void Host::setControlVisible(HostControl c, bool visible) {
    changeState(*this, c, "setControlVisible", &ControlRecord::visible, visible, kVisibleChanged);
}

void Host::setTabPanelVisible(HostControl c, bool visible) {
    // Shares its bit with setControlVisible(). A control tells the two apart by reading
    // GetControlVisible and GetTabPanelVisible, whose values are kept separately.
    changeState(*this, c, "setTabPanelVisible", &ControlRecord::tabPanelVisible, visible,
                kVisibleChanged);
}

bool Host::controlEnabled(HostControl c) {
    ControlRecord* rec = desktop().control(c, "controlEnabled");
    return rec && rec->enabled;
}

bool Host::controlVisible(HostControl c) {
    ControlRecord* rec = desktop().control(c, "controlVisible");
    return rec && rec->visible;
}

bool Host::controlOpen(HostControl c) {
    ControlRecord* rec = desktop().control(c, "controlOpen");
    return rec && rec->open;
}

namespace {

WindowNative* windowOf(Host& host, const ControlRecord& rec) {
    return rec.window ? host.desktop().find<WindowNative>(rec.window) : nullptr;
}

bool hasFocus(Host& host, HostControl c, const char* who) {
    ControlRecord* rec = host.desktop().control(c, who);
    if (!rec) return false;
    WindowNative* w = windowOf(host, *rec);
    return w && w->focus == c;
}

// Gives the focus to a control or takes it away, with the lost focus callback ahead of the got
// focus one. The window's focus field is updated before each callback, so code inside the callback
// sees the new state.
void moveFocus(Host& host, HostControl c, bool focus, const char* who) {
    Host::Desktop& d = host.desktop();
    ControlRecord* rec = d.control(c, who);
    if (!rec || !rec->window) return;
    HostWindow window = rec->window;
    WindowNative* w = d.find<WindowNative>(window);
    // The last test drops requests that would change nothing: taking the focus from a control that
    // does not have it compares false with false and returns.
    if (!w || !d.usable(window) || (w->focus == c) == focus) return;
    host.lock(window); // the callbacks may drop every other reference
    if (focus) {
        if (HostControl previous = w->focus) {
            // Emptied first, so that the previous control already reads as unfocused in its
            // callback, and so that a non-null focus afterwards can only come from the callback
            // itself.
            w->focus = nullptr;
            runSlot(host, previous, kLostFocusSlot);
        }
        // A lost focus callback may have taken the control out of the window.
        rec = d.control(c, who);
        // If the callback gave the focus to some control, that choice stands and this request ends
        // without a got focus callback.
        if (rec && rec->window == window && w->focus == nullptr) {
            w->focus = c;
            runSlot(host, c, kGotFocusSlot);
        }
    } else {
        w->focus = nullptr;
        runSlot(host, c, kLostFocusSlot);
    }
    host.unlock(window);
}

HostGraphics graphicsOfControl(Host& host, HostControl c, const char* who) {
    Host::Desktop& d = host.desktop();
    ControlRecord* rec = d.control(c, who);
    if (!rec || !rec->window || !d.usable(rec->window)) return nullptr;
    WindowNative* w = d.find<WindowNative>(rec->window);
    if (!w) return nullptr;
    const Rect& b = rec->bounds;
    // The clip is in window coordinates, with the control's corner passed as the origin. Bounds of
    // 10, 20, 100 x 50 give the origin 10, 20 and a clip from 10, 20 to 110, 70.
    RECT clip{b.left, b.top, b.left + b.width, b.top + b.height};
    return d.newGraphics(rec->window, &w->surface, POINT{b.left, b.top}, &clip);
}

// ---- entries ----------------------------------------------------------------

HostWindow getControlWindow(HostControl c) {
    ControlRecord* rec = hostFor("getControlWindow").desktop().control(c, "getControlWindow");
    return rec ? rec->window : nullptr;
}

// Reports edges, not a size: a control at left 10 with width 100 gives right 110. The caller's
// rectangle is left untouched when the control is not found.
void GetControlBounds(HostControl c, ControlBounds* r) {
    Host& host = hostFor("GetControlBounds");
    ControlRecord* rec = host.desktop().control(c, "GetControlBounds");
    if (!rec) return;
    if (!r) {
        host.violation("GetControlBounds: nil rectangle");
        return;
    }
    const Rect& b = rec->bounds;
    // The narrowing loses nothing, since placeControl() and setControlBounds() refuse bounds with
    // an edge outside 16 bits.
    r->top = static_cast<std::int16_t>(b.top);
    r->left = static_cast<std::int16_t>(b.left);
    r->bottom = static_cast<std::int16_t>(b.top + b.height);
    r->right = static_cast<std::int16_t>(b.left + b.width);
}

HostBool GetControlVisible(HostControl c) {
    ControlRecord* rec = hostFor("GetControlVisible").desktop().control(c, "GetControlVisible");
    return rec && rec->visible ? 1 : 0;
}

HostBool GetTabPanelVisible(HostControl c) {
    ControlRecord* rec = hostFor("GetTabPanelVisible").desktop().control(c, "GetTabPanelVisible");
    return rec && rec->tabPanelVisible ? 1 : 0;
}

HostBool REALGetControlEnabled(HostControl c) {
    ControlRecord* rec =
        hostFor("REALGetControlEnabled").desktop().control(c, "REALGetControlEnabled");
    return rec && rec->enabled ? 1 : 0;
}

HostBool REALGetControlFocus(HostControl c) {
    // A control that is in no window, or is not found, counts as unfocused.
    return hasFocus(hostFor("REALGetControlFocus"), c, "REALGetControlFocus") ? 1 : 0;
}

void REALSetControlFocus(HostControl c, HostBool focus) {
    moveFocus(hostFor("REALSetControlFocus"), c, focus != 0, "REALSetControlFocus");
}

HostString PluginDefaultControlFont() {
    return hostFor("PluginDefaultControlFont").newString(kDefaultControlFont);
}

std::int32_t PluginDefaultControlFontSize() {
    hostFor("PluginDefaultControlFontSize");
    return kDefaultControlFontSize;
}

HostGraphics REALGetControlGraphics(HostControl c) {
    // Gives null for a control that is in no window.
    return graphicsOfControl(hostFor("REALGetControlGraphics"), c, "REALGetControlGraphics");
}

} // namespace

bool Host::controlFocus(HostControl c) {
    // Shares its code with the plug-in's entry; only the name given for reports differs, which
    // tells who asked.
    return hasFocus(*this, c, "controlFocus");
}

void Host::setControlFocus(HostControl c, bool focus) {
    moveFocus(*this, c, focus, "setControlFocus");
}

HostGraphics Host::controlGraphics(HostControl c) {
    return graphicsOfControl(*this, c, "controlGraphics");
}

void addControlEntries(EntryTable& table) {
    table.emplace("getControlWindow", entryAddress(getControlWindow));
    table.emplace("GetControlBounds", entryAddress(GetControlBounds));
    table.emplace("GetControlVisible", entryAddress(GetControlVisible));
    table.emplace("GetTabPanelVisible", entryAddress(GetTabPanelVisible));
    table.emplace("REALGetControlEnabled", entryAddress(REALGetControlEnabled));
    table.emplace("REALGetControlFocus", entryAddress(REALGetControlFocus));
    table.emplace("REALSetControlFocus", entryAddress(REALSetControlFocus));
    table.emplace("PluginDefaultControlFont", entryAddress(PluginDefaultControlFont));
    table.emplace("PluginDefaultControlFontSize", entryAddress(PluginDefaultControlFontSize));
    table.emplace("REALGetControlGraphics", entryAddress(REALGetControlGraphics));
}

} // namespace vell::hostrt
