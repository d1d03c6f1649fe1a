// The host entries a plug-in finds through the resolver. Each is a plain
// function that forwards to the current Host and counts the call.
#include "host.h"
#include "internal.h"

namespace vell::hostrt {
namespace {

// The count is made before the Host looks at any argument, so a call it then refuses is still
// counted. The name passed in is the entry's own key in the table.
Host& H(const char* entry) {
    Host& h = Host::current();
    h.countCall(entry);
    return h;
}

void RegisterPluginVersion(std::int32_t v) {
    H("RegisterPluginVersion").noteDeclaredVersion(v);
}
// Registration belongs in REALPluginMain; later calls are refused.
Host& registering(const char* entry) {
    Host& h = H(entry);
    // Reporting does not stop the caller: the Host is returned either way, so each registering
    // entry tests loading() again before it hands its definition on.
    if (!h.loading()) h.violation(std::string(entry) + " called outside REALPluginMain");
    return h;
}
void PluginRegisterClass(ClassDefinition* d) {
    Host& h = registering("PluginRegisterClass");
    if (h.loading()) h.registerClass(d);
}
void PluginRegisterControl(ControlDefinition* d) {
    Host& h = registering("PluginRegisterControl");
    if (h.loading()) h.registerControl(d);
}
void PluginRegisterInterface(InterfaceDefinition* d) {
    Host& h = registering("PluginRegisterInterface");
    if (h.loading()) h.registerInterface(d);
}
double REALGetRBVersion() {
    return H("REALGetRBVersion").version();
}
HostBool REALinRuntime() {
    return H("REALinRuntime").inRuntime() ? 1 : 0;
}
// The host's own classes (Variant, pictures, windows...) are not made by name.
HostObject PluginNewInstance(const char* name) {
    Host& h = H("PluginNewInstance");
    const ClassInfo* cls = name ? h.findClass(name) : nullptr;
    // The test has to be here because Host::newInstance makes host classes too: newVariant goes
    // through it and then builds the box in the object's data. A nil or unknown name also ends
    // here, with nil.
    if (!cls || cls->origin == "host") return nullptr;
    return h.newInstance(name);
}
void REALLockObject(HostObject o) {
    H("REALLockObject").lock(o);
}
void REALUnlockObject(HostObject o) {
    H("REALUnlockObject").unlock(o);
}
void REALLockString(HostString s) {
    H("REALLockString").lock(s);
}
void REALUnlockString(HostString s) {
    H("REALUnlockString").unlock(s);
}
HostString REALBuildString(const char* text, std::int32_t length) {
    return H("REALBuildString").buildString(text, length);
}
Routine REALLoadObjectMethod(HostObject o, const char* d) {
    return H("REALLoadObjectMethod").loadObjectMethod(o, d);
}
Routine GetInterfaceRoutine(HostObject o, const char* i, const char* m) {
    return H("GetInterfaceRoutine").interfaceRoutine(o, i, m);
}
Routine REALLoadGlobalMethod(const char* module, const char* d) {
    // A nil d returns before H, so that call is not counted; a nil module is counted and looked up
    // as empty text.
    if (!d) return nullptr;
    return H("REALLoadGlobalMethod").globalMethod(module ? module : "", d);
}

// With the host's checks off, as a real host: no call counted, the count
// changed in the header in front of the address.
void trustedLockObject(HostObject o) {
    if (o) ++trustedHeader(o)->refs;
}
void trustedUnlockObject(HostObject o) {
    if (!o) return;
    ObjectHeader* h = trustedHeader(o);
    // From two references, the first release leaves 1 and touches only the header; the second
    // reaches 0, and only then is the Host needed, to run the destructors and retire the block.
    if (--h->refs == 0) Host::current().destroy(o, h);
}
void trustedLockString(HostString s) {
    // A string's count is held twice, in its record and in the host's kept copy, so the Host
    // changes both together; a bare increment in the header would miss them.
    Host::current().lock(s);
}
void trustedUnlockString(HostString s) {
    Host::current().unlock(s);
}

// The cast drops the signature, so whoever takes an address from the table must call it with
// exactly the parameters and result declared here.
template <class F>
void* entry(F* f) {
    return reinterpret_cast<void*>(f);
}

EntryTable withDesktopEntries(EntryTable table) {
    addDesktopEntries(table);
    return table;
}

} // namespace

const EntryTable& hostEntryTable(bool checking) {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays good.
    static const EntryTable table = withDesktopEntries({
        {"RegisterPluginVersion", entry(RegisterPluginVersion)},
        {"PluginRegisterClass", entry(PluginRegisterClass)},
        {"PluginRegisterControl", entry(PluginRegisterControl)},
        {"PluginRegisterInterface", entry(PluginRegisterInterface)},
        {"REALGetRBVersion", entry(REALGetRBVersion)},
        {"REALinRuntime", entry(REALinRuntime)},
        {"PluginNewInstance", entry(PluginNewInstance)},
        {"REALLockObject", entry(REALLockObject)},
        {"REALUnlockObject", entry(REALUnlockObject)},
        {"REALLockString", entry(REALLockString)},
        {"REALUnlockString", entry(REALUnlockString)},
        {"REALBuildString", entry(REALBuildString)},
        {"REALLoadObjectMethod", entry(REALLoadObjectMethod)},
        {"GetInterfaceRoutine", entry(GetInterfaceRoutine)},
        {"REALLoadGlobalMethod", entry(REALLoadGlobalMethod)},
    });
    // Copied after the desktop entries are in, so the two tables differ in just these four
    // addresses. The keys must match those above, or operator[] would add an entry and leave the
    // checked one in place.
    static const EntryTable trusted = [] {
        EntryTable t = table;
        t["REALLockObject"] = entry(trustedLockObject);
        t["REALUnlockObject"] = entry(trustedUnlockObject);
        t["REALLockString"] = entry(trustedLockString);
        t["REALUnlockString"] = entry(trustedUnlockString);
        return t;
    }();
    return checking ? table : trusted;
}

} // namespace vell::hostrt
