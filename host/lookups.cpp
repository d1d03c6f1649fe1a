// The lookups the plug-ins make by declaration, the calls tests make through
// them, and the host's global methods.
#include "host.h"
#include "internal.h"

namespace vell::hostrt {

// A null argument or a method the class lacks gives null quietly, so a plug-in may probe for
// optional methods; only a lookup on an object that is not alive is a violation.
Routine Host::loadObjectMethod(HostObject o, const char* declaration) {
    if (!o || !declaration) return nullptr;
    const ClassInfo* cls = classOf(o);
    if (!cls) {
        violation(std::string("method lookup \"") + declaration +
                  "\" on an object that is not alive");
        return nullptr;
    }
    const MethodInfo* m = cls->method(declaration);
    return m ? m->routine : nullptr;
}

// The caller passes a bare method name. The interface's own table turns it into the full
// declaration, and the object's class is then searched by that text.
Routine Host::interfaceRoutine(HostObject o, const char* iface, const char* method) {
    if (!o || !iface || !method) return nullptr;
    const ClassInfo* cls = classOf(o);
    if (!cls) {
        violation(std::string("interface lookup ") + iface + "." + method +
                  " on an object that is not alive");
        return nullptr;
    }
    if (!cls->implements(iface)) return nullptr;
    const InterfaceInfo* info = findInterface(iface);
    if (!info) return nullptr;
    for (auto& m : info->methods)
        if (m.declaration.name == method) {
            // The first interface method of this name decides the result, even when the class has
            // no routine for it.
            const MethodInfo* impl = cls->method(m.text);
            return impl ? impl->routine : nullptr;
        }
    return nullptr;
}

// Unlike loadObjectMethod, a missing method is a violation here too, so a null result has already
// been reported.
const MethodInfo* Host::methodFor(HostObject self, std::string_view declaration) {
    const ClassInfo* cls = classOf(self);
    if (!cls) {
        violation("call of \"" + std::string(declaration) + "\" on an object that is not alive");
        return nullptr;
    }
    const MethodInfo* m = cls->method(declaration);
    if (!m) violation("class " + cls->name + " has no method \"" + std::string(declaration) + "\"");
    return m;
}

// Reports as methodFor does: a null result follows a violation, either for the object or for the
// name.
const PropertyInfo* Host::propertyFor(HostObject self, std::string_view name) {
    const ClassInfo* cls = classOf(self);
    if (!cls) {
        violation("property " + std::string(name) + " of an object that is not alive");
        return nullptr;
    }
    const PropertyInfo* p = cls->property(name);
    if (!p) violation("class " + cls->name + " has no property " + std::string(name));
    return p;
}

// Module and declaration together form the key; setting the same pair again replaces the earlier
// routine.
void Host::setGlobalMethod(const std::string& module, const std::string& declaration, Routine r) {
    globals_[{module, declaration}] = r;
}

// Removing a pair that was never set does nothing.
void Host::removeGlobalMethod(const std::string& module, const std::string& declaration) {
    globals_.erase({module, declaration});
}

// The declaration must match the stored text exactly. An unknown pair gives null without a
// violation.
Routine Host::globalMethod(std::string_view module, std::string_view declaration) const {
    auto it = globals_.find(std::pair<std::string, std::string>(module, declaration));
    return it == globals_.end() ? nullptr : it->second;
}

} // namespace vell::hostrt
