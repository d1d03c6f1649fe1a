// A plug-in made only for the tests: built from the same host binding as the
// deliverables, it exposes a few wrappers and slots as methods of a class
// "Probe", so the tests can watch the binding from the host's side.
#include "hostbinding/entries.h"
#include "hostbinding/instance.h"
#include "hostbinding/plugin.h"

namespace vell {

const std::int32_t kPluginVersion = 5;

namespace {

struct ProbeData {
    std::int32_t word; // written by "WriteOnly" and the setter of "Item"
    HostBool stored;   // read and written by the host itself
    std::uint8_t pad[3];
    std::int32_t lastIndex; // the index the setter of "Item" received
};

extern ClassDefinition probeClass;

ProbeData* data(HostObject self) {
    return instanceData<ProbeData>(probeClass, self);
}

void construct(HostObject self) {
    data(self)->word = 7;
}
std::int32_t readOnly(HostObject self, std::uint32_t param) {
    return data(self)->word + static_cast<std::int32_t>(param);
}
void writeOnly(HostObject self, std::uint32_t, std::int32_t v) {
    data(self)->word = v;
}

double runtimeVersion(HostObject) {
    return host::REALGetRBVersion();
}
HostBool inRuntime(HostObject) {
    return host::REALinRuntime();
}
HostBool tabPanelVisible(HostObject) {
    return host::GetTabPanelVisible(nullptr);
}
HostObject newInstance(HostObject, HostString name) {
    return host::PluginNewInstance(stringText(name));
}
void lock(HostObject, HostObject o) {
    host::REALLockObject(o);
}
std::int32_t boundsTop(HostObject) {
    ControlBounds r{-5, -5, -5, -5};
    host::GetControlBounds(nullptr, &r);
    return r.top;
}
std::int32_t item(HostObject self, std::int32_t) {
    return data(self)->word;
}
void setItem(HostObject self, std::int32_t n, std::int32_t v) {
    data(self)->lastIndex = n;
    data(self)->word = v;
}
std::int32_t lastIndex(HostObject self) {
    return data(self)->lastIndex;
}

PropertyEntry properties[] = {
    {nullptr, "Stored", "Boolean", 0, directAccess(), directAccess(), 4, 0, 0, nullptr},
    {nullptr, "ReadOnly", "Integer", 0, routine(readOnly), nullptr, 100, 0, 0, nullptr},
    {nullptr, "WriteOnly", "Integer", 0, nullptr, routine(writeOnly), 0, 0, 0, nullptr},
};

MethodEntry methods[] = {
    {routine(runtimeVersion), nullptr, "RuntimeVersion() as Double"},
    {routine(inRuntime), nullptr, "InRuntime() as Boolean"},
    {routine(tabPanelVisible), nullptr, "TabPanelVisible() as Boolean"},
    {routine(newInstance), nullptr, "NewInstance(name as String) as Object"},
    {routine(lock), nullptr, "Lock(o as Object)"},
    {routine(boundsTop), nullptr, "BoundsTop() as Integer"},
    {routine(item), routine(setItem), "Item(n as Integer) as Integer"},
    {routine(lastIndex), nullptr, "LastIndex() as Integer"},
};

ClassDefinition probeClass = {
    5,       "Probe",    nullptr, sizeof(ProbeData), 0, routine(construct),
    nullptr, properties, 3,       methods,           8, {0, 0, 0, 0},
    nullptr, {0, 0}};

} // namespace

void startUp() {
    bindEager({Entry::REALLockObject});
    host::PluginRegisterClass(&probeClass);
}

} // namespace vell
