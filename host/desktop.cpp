// The desktop: the Host's record of every window, picture, graphics and
// screen it made (the native side of each), the host's own classes for them,
// the checks that an entry was given one of them, and their ends.
#include "desktop.h"

#include <algorithm>
#include <iterator>

namespace vell::hostrt {

namespace {

constexpr std::uint32_t kLightBevel = 0xFFFFFF;
constexpr std::uint32_t kDarkBevel = 0x808080;

// Indexed by DesktopClass, so the order must follow the enum; the assertion below checks only the
// count.
const char* const kClassNames[] = {"Picture", "Graphics", "Window", "Screen"};
static_assert(std::size(kClassNames) == static_cast<std::size_t>(DesktopClass::Count));

// The hostDestructor of each desktop class. It is given only the object, so it finds the desktop
// through the current Host.
void desktopObjectDestroyed(HostObject o) {
    Host::current().desktop().destroyed(o);
}

std::uint32_t lightBevelColor() {
    return kLightBevel;
}
std::uint32_t darkBevelColor() {
    return kDarkBevel;
}

} // namespace

// Both limits count: 32767 by 512 is 16776704 pixels and passes, 32767 by 513 is 16809471 and
// exceeds 16777216.
bool sizeOffered(std::int32_t width, std::int32_t height) {
    return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
           std::int64_t{width} * height <= kMaxSurfacePixels;
}

Host::Desktop::Desktop(Host& h) : host(h) {
    for (int i = 0; i < static_cast<int>(DesktopClass::Count); ++i) {
        if (host.findClass(kClassNames[i]))
            host.violation(std::string("a plug-in registered the host's own class ") +
                           kClassNames[i]);
        auto info = std::make_unique<ClassInfo>();
        info->name = kClassNames[i];
        // PluginNewInstance refuses classes with this origin, so a plug-in cannot make one without
        // its native side.
        info->origin = "host";
        info->hostDestructor = desktopObjectDestroyed;
        host.assignDataOffset(*info, false);
        classes[i] = info.get();
        host.classes_.push_back(std::move(info));
    }
}

Host::Desktop::~Desktop() {
    // The Host is ending: windows go without calling anyone's code, so a
    // window procedure a plug-in installed is taken out first.
    for (auto& [o, native] : natives)
        if (auto* w = dynamic_cast<WindowNative*>(native.get()); w && w->handle)
            SetWindowLongA(w->handle, GWL_WNDPROC,
                           static_cast<LONG>(reinterpret_cast<LONG_PTR>(hostWindowProc)));
    // The natives are dropped directly, not through destroyed(), so this step closes no controls
    // and gives back no references itself.
    natives.clear();
    controls.clear();
}

void Host::DesktopDeleter::operator()(Desktop* d) const {
    delete d;
}

Host::Desktop& Host::desktop() {
    // Made on first use. desktop_ is still empty while the constructor runs, so nothing called
    // from there may ask for desktop() again.
    if (!desktop_) desktop_.reset(new Desktop(*this));
    return *desktop_;
}

void Host::installDesktopGlobals() {
    setGlobalMethod("", "LightBevelColor() as Color", routine(lightBevelColor));
    setGlobalMethod("", "DarkBevelColor() as Color", routine(darkBevelColor));
}

HostObject Host::Desktop::make(DesktopClass cls, std::unique_ptr<Native> native) {
    HostObject o = host.newInstance(classes[static_cast<int>(cls)]->name);
    // On failure the native side is freed with the parameter, so a raw pointer the caller kept to
    // it is dead.
    if (!o) return nullptr;
    natives.emplace(o, std::move(native));
    return o;
}

bool Host::Desktop::usable(HostObject o) const {
    ObjectHeader* h = host.header(o);
    return h && h->state == ObjectHeader::Alive;
}

void Host::Desktop::wrongObject(HostObject o, const char* entry, const char* what) {
    std::string why;
    if (!o)
        why = "nil";
    else if (const ClassInfo* cls = host.classOf(o))
        why = "an object of class " + cls->name;
    else
        why = "an object that is not alive";
    host.violation(std::string(entry) + ": " + why + " given for a " + what);
}

ControlRecord* Host::Desktop::control(HostControl c, const char* entry) {
    auto it = controls.find(c);
    // A record stays until controlDestroyed erases it, so finding one does not prove the control
    // is alive.
    if (it == controls.end() || !host.alive(c)) {
        wrongObject(c, entry, "control");
        return nullptr;
    }
    return &it->second;
}

HostGraphics Host::Desktop::newGraphics(HostObject owner, Surface* surface, POINT origin,
                                        const RECT* clip) {
    auto native = std::make_unique<GraphicsNative>();
    GraphicsNative* g = native.get();
    g->surface = surface;
    g->origin = origin;
    if (clip) {
        RECT whole{0, 0, surface->width(), surface->height()};
        RECT inside{std::max(clip->left, whole.left), std::max(clip->top, whole.top),
                    std::min(clip->right, whole.right), std::min(clip->bottom, whole.bottom)};
        // A clip from 120 to 150 on a surface 100 wide comes out as 120 to 100. Raising right to
        // 120 makes an empty region, which lets nothing be drawn, whereas a null clip would mean
        // the whole surface.
        if (inside.right < inside.left) inside.right = inside.left;
        if (inside.bottom < inside.top) inside.bottom = inside.top;
        g->clip = CreateRectRgn(inside.left, inside.top, inside.right, inside.bottom);
    }
    HostGraphics o = make(DesktopClass::Graphics, std::move(native));
    if (!o) return nullptr;
    // The owner is locked only once the graphics exists, so a failed make leaves no reference to
    // give back. g is still valid because the map now owns the same object.
    g->owner = owner;
    host.lock(owner);
    return o;
}

void Host::Desktop::destroyed(HostObject o) {
    if (auto* w = find<WindowNative>(o)) {
        // The list is moved out first, so closing a control cannot change the vector being walked.
        std::vector<HostControl> inside = std::move(w->controls);
        w->controls.clear();
        w->focus = nullptr;
        for (HostControl c : inside) {
            auto it = controls.find(c);
            if (it != controls.end() && it->second.open) host.closeControl(c);
        }
        // A second pass, after all are closed, so controls keep their window while closing.
        // Records are looked up again because closing may have erased some, and window is cleared
        // before unlock, which may end the control.
        for (HostControl c : inside) {
            auto it = controls.find(c);
            if (it != controls.end()) it->second.window = nullptr;
            host.unlock(c);
        }
    }
    auto node = natives.extract(o);
    if (node.empty()) return;
    if (auto* p = dynamic_cast<PictureNative*>(node.mapped().get()); p && p->locks > 0)
        host.violation("a picture ended while its description was locked");
    if (auto* g = dynamic_cast<GraphicsNative*>(node.mapped().get())) {
        // The picture holds no reference on its graphics, so this pointer would dangle if it were
        // left set.
        if (auto* p = find<PictureNative>(g->owner); p && p->graphics == o) p->graphics = nullptr;
        // The owner is copied because reset frees g, and the native goes before the unlock because
        // its surface may belong to an owner that ends there.
        HostObject owner = g->owner;
        node.mapped().reset();
        host.unlock(owner);
    }
}

void Host::Desktop::controlDestroyed(HostControl c) {
    auto it = controls.find(c);
    if (it == controls.end()) return;
    if (it->second.constructed) runSlot(host, c, kDestroySlot);
    // Erased by key, since the slot runs outside code that may change the map and invalidate the
    // iterator.
    controls.erase(c);
}

void addDesktopEntries(EntryTable& table) {
    addPictureEntries(table);
    addGraphicsEntries(table);
    addWindowEntries(table);
    addControlEntries(table);
    addCallbackEntries(table);
}

} // namespace vell::hostrt
