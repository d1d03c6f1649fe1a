// Our host runtime: loads plug-ins, answers their resolver, registers their
// records, gives objects and strings counted lives and lets tests and tools
// call into registered classes by declaration, as the real host would.
//
// One Host is current at a time (the resolver is a plain function); it is the
// newest one constructed and still alive.
#pragma once

#include "blocks.h"
#include "callcounts.h"
#include "declaration.h"
#include "typedcalls.h"
#include "values.h"

#include "hostbinding/entries.h"
#include "hostbinding/records.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace vell::hostrt {

// Host-private layouts (internal.h).
struct ObjectHeader;
struct StringBlock;
struct LoadedPlugin;
struct OwnedUserClass;

// Every host object starts with guard bytes; its InstanceData follows
// at its class's offset, which the host writes into the record it registers.
// The offsets differ between records, so a plug-in that finds its data
// through another record's offset, or at a constant one, is caught by the
// guards. Only records of one plug-in load, of one kind (class or control)
// and of one data size share an offset: classes whose handlers are shared
// find the data of all of them through one record, as the host allows.
inline constexpr std::uint32_t kFirstDataOffset = 24;
inline constexpr std::uint32_t kDataOffsetStep = 8;
// With the host's checks off (Host::Checks) every record has this offset and
// no guard bytes follow the data.
inline constexpr std::uint32_t kTrustedDataOffset = 8;

class Host {
  public:
    // What the host checks on every call a plug-in makes. On, as in every
    // test: each lock and release finds its object or string among the host's
    // own blocks and checks its mark, its state, its guard bytes or its
    // record, and every entry call is counted. Off, as a real host runs
    // plug-ins: the host trusts what it is handed and finds the header in
    // front of the address; a lock or release of what is not alive, or a
    // write outside an object's data, is then not caught, and timesCalled
    // answers 0. The reference account is kept alike in both. Only the
    // benchmarks and the showcase (--fast-host) ask for Off.
    enum class Checks { On, Off };

    explicit Host(Checks checks = Checks::On);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    static Host& current() {
        if (!current_) noHost();
        return *current_;
    }
    bool checking() const { return checks_ == Checks::On; }

    // ---- resolver -------------------------------------------------------
    void setVersion(double version) { version_ = version; }
    double version() const { return version_; }
    void setInRuntime(bool inRuntime) { inRuntime_ = inRuntime; }
    bool inRuntime() const { return inRuntime_; }
    void removeEntry(const std::string& name); // the resolver answers null for it
    void removeAllEntries();
    void setEntry(const std::string& name, void* routine);
    void restoreEntry(const std::string& name); // back to the host's own routine
    // Sees every answer before the plug-in does and may change it; `call` counts
    // the questions for that name, from 1.
    using ResolverHook = std::function<void*(std::string_view name, int call, void* answer)>;
    void setResolverHook(ResolverHook hook) { resolverHook_ = std::move(hook); }
    int timesAsked(std::string_view name) const;
    const std::vector<std::string>& askedNames() const { return asked_; }
    void clearAsked() { asked_.clear(); }
    void* resolve(const char* name);
    // How often a plug-in called a host entry.
    int timesCalled(std::string_view entry) const;
    // Entry names are the host's own literals, so they are counted by address;
    // timesCalled adds up the literals that spell the name.
    void countCall(const char* entry) {
        if (checking()) called_.count(entry);
    }

    // ---- plug-ins -------------------------------------------------------
    // Loads a fresh copy of a deliverable ("VellObjectArray") from the plug-in
    // folder, or of any plug-in file, and calls its REALPluginMain.
    bool load(std::string_view deliverable);
    bool loadFile(const std::string& path);
    static std::string pluginPath(std::string_view deliverable);
    const std::vector<std::int32_t>& declaredVersions() const { return declaredVersions_; }
    void noteDeclaredVersion(std::int32_t v) {
        declaredVersions_.push_back(v);
        loadVersion_ = v;
    }
    bool loading() const { return loading_; }

    // ---- registrations --------------------------------------------------
    void registerClass(ClassDefinition* def);
    void registerControl(ControlDefinition* def);
    void registerInterface(InterfaceDefinition* def);
    void defineClass(const UserClass& userClass);
    const ClassInfo* findClass(std::string_view name) const;
    const InterfaceInfo* findInterface(std::string_view name) const;
    // Everything registered, in order, each as "class Name", "control Name" or
    // "interface Name".
    const std::vector<std::string>& registrations() const { return registrations_; }
    std::vector<const ClassInfo*> classes() const;
    std::vector<const InterfaceInfo*> interfaces() const;

    // ---- violations -----------------------------------------------------
    // Anything a plug-in did that the host does not accept. A test fails on any.
    void violation(std::string what);
    const std::vector<std::string>& violations() const { return violations_; }
    // Hands the violations so far to a test that expects them, and forgets them.
    std::vector<std::string> takeViolations() { return std::exchange(violations_, {}); }
    // Declarations may name classes and interfaces that are registered later,
    // so these names are checked once everything is in: each type named in a
    // method, interface or event declaration that is neither one of the
    // host's own types nor a registered class or interface is a violation.
    // A host that loads a plug-in alone (the inspector) does not ask for it.
    void checkTypeNames();

    // ---- objects and strings --------------------------------------------
    HostObject newInstance(std::string_view className); // class constructor; 1 reference
    template <class... A>
    HostObject construct(std::string_view className, std::string_view constructorDeclaration,
                         A... args);
    void lock(HostObject o);
    void unlock(HostObject o);
    bool alive(HostObject o) const;
    std::int32_t refCount(HostObject o) const;
    const ClassInfo* classOf(HostObject o) const;
    // The InstanceData of a live object, at its class's offset; null for nil
    // or an object that is not alive.
    template <class Data>
    Data* data(HostObject o) const {
        return reinterpret_cast<Data*>(dataAddress(o));
    }
    char* dataAddress(HostObject o) const;

    HostString newString(std::string_view text); // 1 reference
    // As "REALBuildString": a new string of the bytes, 1 reference; nil, with
    // a violation, for a negative length, a nil text with a length, or bytes
    // the host can tell run past their block (a string's text, an object's
    // InstanceData). Nil without one when there is no memory.
    HostString buildString(const char* text, std::int32_t length);
    void lock(HostString s);
    void unlock(HostString s);
    bool alive(HostString s) const;
    std::int32_t refCount(HostString s) const;
    static std::string text(HostString s);

    HostObject newVariant(VariantValue value); // 1 reference; a String or Object is locked
    VariantValue variantValue(HostObject variant) const;

    // What is still alive: one line per object and string.
    std::vector<std::string> account() const;

    // ---- global methods -------------------------------------------------
    void setGlobalMethod(const std::string& module, const std::string& declaration, Routine r);
    void removeGlobalMethod(const std::string& module, const std::string& declaration);
    Routine globalMethod(std::string_view module, std::string_view declaration) const;

    // ---- lookups the plug-ins make --------------------------------------
    Routine loadObjectMethod(HostObject o, const char* declaration);
    Routine interfaceRoutine(HostObject o, const char* iface, const char* method);

    // ---- calls by declaration -------------------------------------------
    template <class R = void, class... A>
    R call(HostObject self, std::string_view declaration, A... args);
    // Assigns through the setter of an assignable method: the value comes last.
    template <class V, class... A>
    void assign(HostObject self, std::string_view declaration, V value, A... args);
    template <class T>
    T get(HostObject self, std::string_view property);
    template <class T>
    void set(HostObject self, std::string_view property, T value);

    // ---- windows, controls, pictures and graphics -----------------------
    // (pictures.cpp, graphics.cpp, windows.cpp, controls.cpp, callbacks.cpp, png.cpp)
    //
    // Coordinates: a window's pixels and a control's bounds are window
    // coordinates (0, 0 is the window's top-left pixel). A control's graphics
    // draws in control coordinates (0, 0 is the control's top-left pixel) and
    // is clipped to the control's bounds; the device context REALGraphicsDC
    // gives for it works in window coordinates, clipped the same way. A
    // picture's graphics and its device context work in picture coordinates.
    // Text sizes are pixels; size 0 is the default size, 12.

    // A window of the host's own window class, shown (without activation) at
    // a screen position that no other live window of the host covers, and
    // white. Host drawing and REALGraphicsDC land in the window's own device
    // context, so WindowFromDC of the latter answers the window. One
    // reference for the caller; its end closes and releases its controls.
    HostWindow newWindow(std::int32_t width, std::int32_t height);
    NativeHandle windowHandle(HostWindow w); // as REALGetWindowHandle
    void showWindow(HostWindow w, bool shown);
    // A new client size, as when the user resizes the window:
    // graphics made afterwards, and snapshots, reach the whole new size. The
    // controls keep their bounds. What the window showed may be gone (Windows
    // keeps no pixels of a resized window; our layer keeps what overlaps), so
    // the caller draws it again.
    void resizeWindow(HostWindow w, std::int32_t width, std::int32_t height);

    // Places an instance of a registered control in a window, with its
    // bounds, and runs its construct callback. The window holds the control's
    // reference, so the answer is borrowed: it lives until removeControl or
    // the window's end, unless someone took a reference of their own.
    HostControl placeControl(HostWindow w, std::string_view control, Rect bounds);
    // Takes a control out of its window (closing it first when it is open)
    // and drops the window's reference; the last reference runs its destroy
    // callback.
    void removeControl(HostControl c);
    HostWindow controlWindow(HostControl c); // borrowed; nil once out of its window
    Rect controlBounds(HostControl c);
    // A change of state reaches an open control through its state changed
    // callback: bounds with bit 8, enabled with bit 2, visibility with bit 4.
    void setControlBounds(HostControl c, Rect bounds);
    void setControlEnabled(HostControl c, bool enabled);
    void setControlVisible(HostControl c, bool visible);
    void setTabPanelVisible(HostControl c, bool visible);
    bool controlEnabled(HostControl c);
    bool controlVisible(HostControl c);
    bool controlFocus(HostControl c);
    bool controlOpen(HostControl c);
    // As REALSetControlFocus: the control that loses the focus gets its lost
    // focus callback first, then the one that gains it its got focus callback.
    void setControlFocus(HostControl c, bool focus);

    // The user's handler of an event the control declares, by the declaration
    // exactly as the control's event row spells it; nullptr removes it. The
    // plug-in finds it with GetEventInstance and calls it with the control
    // first, then the event's arguments.
    void setEventHandler(HostControl c, std::string_view event, Routine handler);

    // The control's callbacks as the host drives them. Mouse positions are
    // window coordinates; modifier bits 0x200 Shift, 0x1000 Control. A
    // callback the control does not take answers false.
    void openControl(HostControl c);
    void closeControl(HostControl c);
    void paintControl(HostControl c, HostGraphics g = nullptr); // borrowed graphics or nil
    void drawControlInto(HostControl c, HostGraphics g);
    bool mouseDown(HostControl c, std::int32_t x, std::int32_t y, std::int32_t modifiers = 0);
    void mouseDrag(HostControl c, std::int32_t x, std::int32_t y);
    void mouseUp(HostControl c, std::int32_t x, std::int32_t y);
    bool keyDown(HostControl c, std::int32_t key, std::int32_t code, std::int32_t modifiers = 0);
    void stateChanged(HostControl c, std::int32_t bits);
    bool mouseWheel(HostControl c, std::int32_t x, std::int32_t y, std::int32_t delta);
    // One of the host's own control events, delivered to the control's handler
    // of it (its event instance row): "MouseMove"(x, y), "MouseExit"(),
    // "MouseEnter"(), "MouseDown"(x, y) as Boolean, "MouseUp"(x, y),
    // "MouseDrag"(x, y), in control coordinates. R{} when the control does not
    // handle the event.
    template <class R = void, class... A>
    R controlEvent(HostControl c, std::string_view event, A... args);

    // A picture of the user's: white, 32 bits deep, one reference.
    HostPicture newPicture(std::int32_t width, std::int32_t height);
    HostGraphics pictureGraphics(HostPicture p); // new reference, as pluginPictureGraphicsGetter
    HostGraphics controlGraphics(HostControl c); // new reference, as REALGetControlGraphics
    NativeHandle graphicsDC(HostGraphics g);     // as REALGraphicsDC

    // The pixels of a window, of a control (its bounds, from its top-left;
    // what lies outside its window reads 0) or of a picture; an empty image
    // for anything else.
    Image snapshot(HostObject what);
    std::uint32_t pixel(HostObject what, std::int32_t x, std::int32_t y);
    // Writes the same pixels as a PNG file.
    bool savePng(HostObject what, const std::string& path);

    // An object whose count came to 0: with the checks off the entries count
    // in its header themselves (internal.h) and hand it here.
    void destroy(HostObject o, ObjectHeader* h);

  private:
    // The header of a live object or string, or of one being destroyed; null
    // for nil, for one given back and for an address that was never one.
    ObjectHeader* header(HostObject o) const;
    ObjectHeader* header(HostString s) const;
    ObjectHeader* headerAt(const void* p, std::uint32_t magic) const;
    [[gnu::noinline]] void lockChecked(HostObject o);
    [[gnu::noinline]] void unlockChecked(HostObject o);
    StringBlock* checkedString(HostString s, const char* what);
    void checkRecord(StringBlock& b);
    void reportDead(const void* p, std::uint32_t magic, const char* what);
    void checkGuards(HostObject o, ObjectHeader& h);
    void reportLinks(const ObjectHeader& h);
    void retire(ObjectHeader* h, std::size_t size);
    bool withinTheirBlock(const char* text, std::size_t length, const char* entry);
    void assignDataOffset(ClassInfo& info, bool shareable);
    void freeEverything();
    void unloadPlugins();
    bool checkClassDefinition(const ClassDefinition& def, bool plugin);
    std::uint32_t addClass(std::unique_ptr<ClassInfo> info);
    bool checkProperties(const std::string& owner, const PropertyEntry* rows, std::int32_t count,
                         std::int32_t dataSize, bool control, ClassInfo& info);
    bool checkMethods(const std::string& owner, const MethodEntry* rows, std::int32_t count,
                      bool interfaceRows, std::vector<MethodInfo>& out);
    const MethodInfo* methodFor(HostObject self, std::string_view declaration);
    const PropertyInfo* propertyFor(HostObject self, std::string_view name);
    template <class... A>
    bool signatureMatches(const Declaration& d, std::string_view what);
    template <class R>
    bool resultMatches(const std::string& type, std::string_view what);

    Checks checks_;
    double version_ = 2023.0;
    bool inRuntime_ = true;
    std::map<std::string, void*, std::less<>> entries_;
    ResolverHook resolverHook_;
    std::vector<std::string> asked_;
    std::map<std::string, int, std::less<>> askedCount_;
    CallCounts called_;
    std::vector<std::int32_t> declaredVersions_;

    std::vector<std::unique_ptr<LoadedPlugin>> plugins_;

    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<std::unique_ptr<InterfaceInfo>> interfaces_;
    std::vector<std::string> registrations_;
    std::vector<std::unique_ptr<OwnedUserClass>> userClasses_;

    std::vector<std::string> violations_;
    std::string currentOrigin_ = "host";
    bool loading_ = false;         // inside a plug-in's REALPluginMain
    std::int32_t loadVersion_ = 0; // the version that plug-in declared
    // One entry per InstanceData offset handed out: which records may share it.
    struct OffsetGroup {
        std::size_t load; // the plug-in load that registered them
        bool control;
        std::int32_t dataSize;
        bool shareable; // false: the offset belongs to one record alone
    };
    std::vector<OffsetGroup> offsetGroups_;
    void checkInterfaceRows(const ClassInfo& cls, const InterfaceInfo& iface);

    BlockPool blocks_;
    LiveList liveObjects_{blocks_};
    LiveList liveStrings_{blocks_};
    std::uint32_t serial_ = 0;

    std::map<std::pair<std::string, std::string>, Routine, std::less<>> globals_;

    static inline Host* current_ = nullptr;
    [[noreturn]] static void noHost();
    Host* previous_ = nullptr;

    // Windows, controls, pictures and graphics (desktop.h), for the host's
    // own sources.
  public:
    struct Desktop;
    Desktop& desktop();

  private:
    struct DesktopDeleter {
        void operator()(Desktop* d) const;
    };
    void installDesktopGlobals();
    struct EventTarget {
        Routine routine = nullptr;
        const Declaration* declaration = nullptr;
    };
    EventTarget controlEventTarget(HostControl c, std::string_view event);
    std::unique_ptr<Desktop, DesktopDeleter> desktop_;
};

// ---- the typed calls ----------------------------------------------------

template <class... A>
bool Host::signatureMatches(const Declaration& d, std::string_view what) {
    if (d.parameters.size() != sizeof...(A)) {
        violation(std::string(what) + ": called with " + std::to_string(sizeof...(A)) +
                  " arguments");
        return false;
    }
    std::size_t i = 0;
    bool ok = true;
    auto one = [&](auto tag) {
        using T = decltype(tag);
        const Parameter& p = d.parameters[i++];
        if (!HostType<T>::accepts(p.type) || p.byRef != isByRef<T>()) {
            violation(std::string(what) + ": argument " + std::to_string(i) +
                      " does not fit parameter '" + p.name + " as " + p.type + "'");
            ok = false;
        }
    };
    (one(A{}), ...);
    (void)one;
    return ok;
}

template <class R>
bool Host::resultMatches(const std::string& type, std::string_view what) {
    if constexpr (std::is_void_v<R>) {
        if (type.empty()) return true;
    } else {
        if (!type.empty() && HostType<R>::accepts(type)) return true;
    }
    violation(std::string(what) + ": result type does not fit '" + type + "'");
    return false;
}

template <class R, class... A>
R Host::call(HostObject self, std::string_view declaration, A... rawArgs) {
    const MethodInfo* m = methodFor(self, declaration);
    if (!m || !signatureMatches<Plain<A>...>(m->declaration, declaration) ||
        !resultMatches<R>(m->declaration.result, declaration)) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
    if constexpr (std::is_void_v<R>) {
        using Fn = void (*)(HostObject, typename HostType<Plain<A>>::Abi...);
        reinterpret_cast<Fn>(m->routine)(self, HostType<Plain<A>>::toAbi(rawArgs)...);
    } else {
        using Fn = typename HostType<R>::Abi (*)(HostObject, typename HostType<Plain<A>>::Abi...);
        return HostType<R>::fromAbi(
            reinterpret_cast<Fn>(m->routine)(self, HostType<Plain<A>>::toAbi(rawArgs)...));
    }
}

template <class V, class... A>
void Host::assign(HostObject self, std::string_view declaration, V rawValue, A... rawArgs) {
    using Value = Plain<V>;
    const MethodInfo* m = methodFor(self, declaration);
    if (!m) return;
    if (!m->setter) {
        violation(std::string(declaration) + ": not assignable");
        return;
    }
    if (!signatureMatches<Plain<A>...>(m->declaration, declaration) ||
        !resultMatches<Value>(m->declaration.result, declaration))
        return;
    using Fn =
        void (*)(HostObject, typename HostType<Plain<A>>::Abi..., typename HostType<Value>::Abi);
    reinterpret_cast<Fn>(m->setter)(self, HostType<Plain<A>>::toAbi(rawArgs)...,
                                    HostType<Value>::toAbi(rawValue));
}

template <class T>
T Host::get(HostObject self, std::string_view name) {
    using V = Plain<T>;
    const PropertyInfo* p = propertyFor(self, name);
    if (!p || !resultMatches<V>(p->type, name)) return T{};
    if (!p->entry->getter) {
        violation(std::string(name) + ": property cannot be read");
        return T{};
    }
    if (p->entry->getter == directAccess()) {
        typename HostType<V>::Abi v{};
        std::memcpy(&v, data<char>(self) + p->entry->param, sizeof v);
        if constexpr (std::is_same_v<V, HostString>) lock(v);
        return HostType<V>::fromAbi(v);
    }
    using Fn = typename HostType<V>::Abi (*)(HostObject, std::uint32_t);
    return HostType<V>::fromAbi(reinterpret_cast<Fn>(p->entry->getter)(self, p->entry->param));
}

template <class T>
void Host::set(HostObject self, std::string_view name, T rawValue) {
    using V = Plain<T>;
    V value = rawValue;
    const PropertyInfo* p = propertyFor(self, name);
    if (!p || !resultMatches<V>(p->type, name)) return;
    if (!p->entry->setter) {
        violation(std::string(name) + ": property is read-only");
        return;
    }
    if (p->entry->setter == directAccess()) {
        auto abi = HostType<V>::toAbi(value);
        char* field = data<char>(self) + p->entry->param;
        if constexpr (std::is_same_v<V, HostString>) {
            HostString old{};
            std::memcpy(&old, field, sizeof old);
            lock(abi);
            std::memcpy(field, &abi, sizeof abi);
            unlock(old);
        } else {
            std::memcpy(field, &abi, sizeof abi);
        }
        return;
    }
    using Fn = void (*)(HostObject, std::uint32_t, typename HostType<V>::Abi);
    reinterpret_cast<Fn>(p->entry->setter)(self, p->entry->param, HostType<V>::toAbi(value));
}

template <class... A>
HostObject Host::construct(std::string_view className, std::string_view constructorDeclaration,
                           A... args) {
    HostObject o = newInstance(className);
    if (!o) return nullptr;
    // A method the class registered was read when it was registered.
    const ClassInfo* cls = classOf(o);
    const MethodInfo* m = cls ? cls->method(constructorDeclaration) : nullptr;
    std::optional<Declaration> parsed;
    if (!m) parsed = parseDeclaration(constructorDeclaration, DeclarationStyle::Method);
    const Declaration* d = m ? &m->declaration : parsed ? &*parsed : nullptr;
    if (!d || d->name != className)
        violation(std::string(constructorDeclaration) + ": not a constructor of " +
                  std::string(className));
    else
        call<void>(o, constructorDeclaration, args...);
    return o;
}

template <class R, class... A>
R Host::controlEvent(HostControl c, std::string_view event, A... rawArgs) {
    EventTarget t = controlEventTarget(c, event);
    if (!t.routine || !signatureMatches<Plain<A>...>(*t.declaration, event) ||
        !resultMatches<R>(t.declaration->result, event)) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
    // The control stays alive until its handler has returned.
    lock(c);
    if constexpr (std::is_void_v<R>) {
        using Fn = void (*)(HostControl, typename HostType<Plain<A>>::Abi...);
        reinterpret_cast<Fn>(t.routine)(c, HostType<Plain<A>>::toAbi(rawArgs)...);
        unlock(c);
    } else {
        using Fn = typename HostType<R>::Abi (*)(HostControl, typename HostType<Plain<A>>::Abi...);
        R r = HostType<R>::fromAbi(
            reinterpret_cast<Fn>(t.routine)(c, HostType<Plain<A>>::toAbi(rawArgs)...));
        unlock(c);
        return r;
    }
}

} // namespace vell::hostrt
