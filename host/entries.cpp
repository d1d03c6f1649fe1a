// The host entries a plug-in finds through the resolver. Each is a plain
// function that forwards to the current Host and counts the call.
#include "host.h"
#include "internal.h"

namespace vell::hostrt {
namespace {

Host& H(const char* entry) {
    Host& h = Host::current();
    h.countCall(entry);
    return h;
}

void RegisterPluginVersion(std::int32_t v) {
    H("RegisterPluginVersion").noteDeclaredVersion(v);
}
void PluginRegisterClass(ClassDefinition* d) {
    H("PluginRegisterClass").registerClass(d);
}
void PluginRegisterControl(ControlDefinition* d) {
    H("PluginRegisterControl").registerControl(d);
}
void PluginRegisterInterface(InterfaceDefinition* d) {
    H("PluginRegisterInterface").registerInterface(d);
}
double REALGetRBVersion() {
    return H("REALGetRBVersion").version();
}
HostBool REALinRuntime() {
    return H("REALinRuntime").inRuntime() ? 1 : 0;
}
HostObject PluginNewInstance(const char* name) {
    return name ? H("PluginNewInstance").newInstance(name) : nullptr;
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
Routine REALLoadObjectMethod(HostObject o, const char* d) {
    return H("REALLoadObjectMethod").loadObjectMethod(o, d);
}
Routine GetInterfaceRoutine(HostObject o, const char* i, const char* m) {
    return H("GetInterfaceRoutine").interfaceRoutine(o, i, m);
}
Routine REALLoadGlobalMethod(const char* module, const char* d) {
    if (!d) return nullptr;
    return H("REALLoadGlobalMethod").globalMethod(module ? module : "", d);
}

template <class F>
void* entry(F* f) {
    return reinterpret_cast<void*>(f);
}

EntryTable withDesktopEntries(EntryTable table) {
    addDesktopEntries(table);
    return table;
}

} // namespace

const EntryTable& hostEntryTable() {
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
        {"REALLoadObjectMethod", entry(REALLoadObjectMethod)},
        {"GetInterfaceRoutine", entry(GetInterfaceRoutine)},
        {"REALLoadGlobalMethod", entry(REALLoadGlobalMethod)},
    });
    return table;
}

} // namespace vell::hostrt
