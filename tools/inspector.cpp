// Loads plug-in files into the host runtime and prints what each registered,
// as the host read it.
//
//   vell-inspect                 all five deliverables from the plug-in folder
//   vell-inspect NAME|PATH ...   the named deliverables or plug-in files
#include "host/host.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace vell;
using namespace vell::hostrt;

namespace {

const char* text(const char* s) {
    return s ? s : "(nil)";
}

std::string accessor(Routine r) {
    if (!r) return "none";
    if (r == directAccess()) return "stored";
    return "routine";
}

void printProperties(const ClassInfo& c) {
    for (const PropertyInfo& p : c.properties) {
        const PropertyEntry& e = *p.entry;
        std::printf("    property %s as %s  group=%s flags=%u get=%s set=%s param=%u", e.name,
                    e.type, text(e.group), e.flags, accessor(e.getter).c_str(),
                    accessor(e.setter).c_str(), e.param);
        if (e.enumerationCount > 0) {
            std::printf(" enumeration=");
            for (std::int32_t i = 0; i < e.enumerationCount; ++i)
                std::printf("%s\"%s\"", i ? "," : "", text(e.enumeration[i]));
        }
        std::printf("\n");
    }
}

void printMethods(const std::vector<MethodInfo>& methods, bool showAssignable) {
    for (const MethodInfo& m : methods)
        std::printf("    method %s%s\n", m.text.c_str(),
                    showAssignable && m.setter ? "  [assignable]" : "");
}

void printClass(const ClassInfo& c) {
    if (c.isControl) {
        const ControlDefinition& d = *c.controlDef;
        std::printf("control %s  (from %s)\n", c.name.c_str(), c.origin.c_str());
        std::printf(
            "  version %d, data size %d, InstanceData offset %u, host words %d %d %d %d %d\n",
            d.version, d.dataSize, d.dataOffset, d.hostWords[0], d.hostWords[1], d.hostWords[2],
            d.hostWords[3], d.hostWords[4]);
    } else {
        const ClassDefinition& d = *c.classDef;
        std::printf("class %s  (from %s)\n", c.name.c_str(), c.origin.c_str());
        std::printf("  version %d, data size %d, InstanceData offset %u, interfaces %s\n",
                    d.version, d.dataSize, d.dataOffset, text(d.interfaces));
    }
    std::printf("  %zu properties, %zu methods\n", c.properties.size(), c.methods.size());
    printProperties(c);
    printMethods(c.methods, true);
    if (c.isControl) {
        const ControlDefinition& d = *c.controlDef;
        for (const EventInfo& e : c.events)
            std::printf("    event %s  host word %u\n", e.text.c_str(), e.entry->hostWord);
        std::printf("    behaviour slots filled:");
        for (int i = 0; i < kBehaviourSlots; ++i)
            if (d.behaviour->slot[i]) std::printf(" %d", i);
        std::printf("\n");
        for (std::int32_t i = 0; i < d.eventInstanceCount; ++i)
            std::printf("    event instance %s\n", text(d.eventInstances[i].name));
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> names(argv + 1, argv + argc);
    if (names.empty())
        names = {"VellInterfaces", "VellObjectArray", "VellObjectCollection", "VellGammaLib",
                 "VellTreeView"};
    int status = 0;
    for (const std::string& name : names) {
        Host host;
        bool isPath = name.find('/') != std::string::npos || name.find('\\') != std::string::npos;
        std::string path = isPath ? name : Host::pluginPath(name);
        std::printf("== %s\n", path.c_str());
        if (!host.loadFile(path)) status = 1;
        for (std::int32_t v : host.declaredVersions())
            std::printf("  declared plug-in interface version %d\n", v);
        for (const std::string& r : host.registrations()) {
            auto space = r.find(' ');
            std::string kind = r.substr(0, space), what = r.substr(space + 1);
            if (kind == "interface") {
                const InterfaceInfo* i = host.findInterface(what);
                std::printf("interface %s  (%zu methods)\n", i->name.c_str(), i->methods.size());
                printMethods(i->methods, false);
            } else {
                printClass(*host.findClass(what));
            }
        }
        if (host.registrations().empty()) std::printf("  registered nothing\n");
        for (const std::string& v : host.violations()) {
            std::printf("  VIOLATION: %s\n", v.c_str());
            status = 1;
        }
        std::printf("\n");
    }
    return status;
}
