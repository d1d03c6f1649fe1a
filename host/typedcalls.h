// Calls by declaration with C++ types: how each argument and result type
// crosses to a routine, which declared types it stands for, and the Host's
// typed call templates. Included by host.h.
#pragma once

#include "host.h"

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace vell::hostrt {

// How a C++ argument or result type crosses to a routine, and which declared
// types it stands for.
template <class T>
struct HostType;
// The primary template has no body, so an argument or result type without a specialisation does
// not compile. Each one supplies Abi, accepts, toAbi and fromAbi, which the call templates below
// combine.
template <>
struct HostType<std::int32_t> {
    using Abi = std::int32_t;
    static bool accepts(std::string_view t) { return typeKind(t) == TypeKind::Integer; }
    static Abi toAbi(std::int32_t v) { return v; }
    static std::int32_t fromAbi(Abi v) { return v; }
};
template <>
struct HostType<bool> {
    using Abi = HostBool;
    static bool accepts(std::string_view t) { return typeKind(t) == TypeKind::Boolean; }
    // Outgoing values are exactly 1 or 0, while fromAbi takes any non-zero value a routine returns
    // as true.
    static Abi toAbi(bool v) { return v ? 1 : 0; }
    static bool fromAbi(Abi v) { return v != 0; }
};
template <>
struct HostType<double> {
    using Abi = double;
    static bool accepts(std::string_view t) { return typeKind(t) == TypeKind::Double; }
    static Abi toAbi(double v) { return v; }
    static double fromAbi(Abi v) { return v; }
};
template <>
struct HostType<Color> {
    using Abi = std::uint32_t;
    static bool accepts(std::string_view t) { return typeKind(t) == TypeKind::Color; }
    static Abi toAbi(Color v) { return v.rgb; }
    static Color fromAbi(Abi v) { return Color{v}; }
};
template <>
struct HostType<HostString> {
    using Abi = HostString;
    static bool accepts(std::string_view t) { return typeKind(t) == TypeKind::String; }
    // The handle crosses as it is and no reference is taken or released here. Host::get and
    // Host::set do that themselves for stored String fields.
    static Abi toAbi(HostString v) { return v; }
    static HostString fromAbi(Abi v) { return v; }
};
template <>
struct HostType<HostObject> {
    using Abi = HostObject;
    // One C++ type stands for three declared kinds. Just the kind is compared, so the actual class
    // of the object passed is not checked here.
    static bool accepts(std::string_view t) {
        auto k = typeKind(t);
        return k == TypeKind::Object || k == TypeKind::Variant || k == TypeKind::Picture;
    }
    static Abi toAbi(HostObject v) { return v; }
    static HostObject fromAbi(Abi v) { return v; }
};
// A ByRef Integer parameter.
template <>
struct HostType<std::int32_t*> {
    using Abi = std::int32_t*;
    // Accepts the same declared type as a plain Integer. What tells the two apart is byRef, which
    // signatureMatches compares with the parameter.
    static bool accepts(std::string_view t) { return typeKind(t) == TypeKind::Integer; }
    static Abi toAbi(std::int32_t* v) { return v; }
    static std::int32_t* fromAbi(Abi v) { return v; }
    static constexpr bool byRef = true;
};

// The mere presence of a byRef member decides, not its value, so the by-value specialisations need
// not define one.
template <class T>
constexpr bool isByRef() {
    if constexpr (requires { HostType<T>::byRef; })
        return true;
    else
        return false;
}

// A literal nullptr stands for a nil object.
template <class T>
using Plain = std::conditional_t<std::is_same_v<std::decay_t<T>, std::nullptr_t>, HostObject,
                                 std::decay_t<T>>;

// Compares the C++ argument types with a parsed declaration and reports each argument that does
// not fit. The argument values play no part: default-made objects serve as type tags.
template <class... A>
bool Host::signatureMatches(const Declaration& d, std::string_view what) {
    // The count must agree first, because the lambda below indexes parameters once per argument
    // without a bounds check.
    if (d.parameters.size() != sizeof...(A)) {
        violation(std::string(what) + ": called with " + std::to_string(sizeof...(A)) +
                  " arguments");
        return false;
    }
    std::size_t i = 0;
    bool ok = true;
    // The comma fold calls this from left to right, so each type meets the parameter at its own
    // position. Since i has already moved on when a message is built, arguments are numbered from
    // 1.
    auto one = [&](auto tag) {
        using T = decltype(tag);
        const Parameter& p = d.parameters[i++];
        // Type and passing mode must both fit. For a ByRef Integer parameter an std::int32_t*
        // matches, while an std::int32_t has the right kind but fails on byRef.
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

// A void R needs an empty type and any other R needs a declared one, so a caller cannot silently
// ignore a result. The same test serves property types and the value given to assign.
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

// Finds the method by its declaration text, checks the arguments and result, then calls the
// routine with the instance first. If a step fails, the routine is not called and the caller gets
// R{}, such as 0 or a null handle.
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
        // Routines are stored without their real type. The checks compare the C++ types with the
        // declaration, not with the routine, so this cast relies on the routine having the
        // signature it was declared with.
        reinterpret_cast<Fn>(m->routine)(self, HostType<Plain<A>>::toAbi(rawArgs)...);
    } else {
        using Fn = typename HostType<R>::Abi (*)(HostObject, typename HostType<Plain<A>>::Abi...);
        return HostType<R>::fromAbi(
            reinterpret_cast<Fn>(m->routine)(self, HostType<Plain<A>>::toAbi(rawArgs)...));
    }
}

// Calls the setter with the instance, the arguments, then the value, and returns nothing. For one
// Integer parameter and a String result it receives self, the Integer and the String, in that
// order.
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
    // The marker is compared before the cast below because it stands for a stored field here, not
    // for a getter to call.
    if (p->entry->getter == directAccess()) {
        typename HostType<V>::Abi v{};
        // Copying bytes avoids an aligned read through a cast pointer, as registration does not
        // check the offset for alignment.
        std::memcpy(&v, data<char>(self) + p->entry->param, sizeof v);
        // The field keeps its own reference, so the caller gets a separate one and has to release
        // it. A string from a getter routine is passed on without a lock here.
        if constexpr (std::is_same_v<V, HostString>) lock(v);
        return HostType<V>::fromAbi(v);
    }
    using Fn = typename HostType<V>::Abi (*)(HostObject, std::uint32_t);
    return HostType<V>::fromAbi(reinterpret_cast<Fn>(p->entry->getter)(self, p->entry->param));
}

template <class T>
void Host::set(HostObject self, std::string_view name, T rawValue) {
    using V = Plain<T>;
    // Turns a literal nullptr into a null HostObject, so the code below handles a single type.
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
            // The new string is locked before the old one is unlocked. If both are the same
            // string, the other order could drop its last reference while the field still needs
            // it.
            lock(abi);
            std::memcpy(field, &abi, sizeof abi);
            unlock(old);
        } else {
            std::memcpy(field, &abi, sizeof abi);
        }
        return;
    }
    using Fn = void (*)(HostObject, std::uint32_t, typename HostType<V>::Abi);
    // Accessor routines get param between the instance and the value, so one routine can serve
    // several properties and tell them apart by it.
    reinterpret_cast<Fn>(p->entry->setter)(self, p->entry->param, HostType<V>::toAbi(value));
}

// The instance is created before the constructor text is checked. A wrong constructor is reported
// but the object is still returned, without that constructor having run; null comes back just when
// newInstance gives none.
template <class... A>
HostObject Host::construct(std::string_view className, std::string_view constructorDeclaration,
                           A... args) {
    HostObject o = newInstance(className);
    if (!o) return nullptr;
    // A method the class registered was read when it was registered.
    const ClassInfo* cls = classOf(o);
    const MethodInfo* m = cls ? cls->method(constructorDeclaration) : nullptr;
    std::optional<Declaration> parsed;
    // Text that matches no registered method is parsed here so that its name can still be compared
    // with the class name. Text that does not parse leaves d null and is reported as not being a
    // constructor.
    if (!m) parsed = parseDeclaration(constructorDeclaration, DeclarationStyle::Method);
    const Declaration* d = m ? &m->declaration : parsed ? &*parsed : nullptr;
    if (!d || d->name != className)
        violation(std::string(constructorDeclaration) + ": not a constructor of " +
                  std::string(className));
    else
        call<void>(o, constructorDeclaration, args...);
    return o;
}

// Without a handler routine the arguments are not checked and the caller gets R{}, the same value
// as after a mismatch. The lock is taken after these early returns, so they have nothing to
// release.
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
        // The result is held in r so that the control can be unlocked after the handler has run
        // and before the value is returned.
        R r = HostType<R>::fromAbi(
            reinterpret_cast<Fn>(t.routine)(c, HostType<Plain<A>>::toAbi(rawArgs)...));
        unlock(c);
        return r;
    }
}

} // namespace vell::hostrt
