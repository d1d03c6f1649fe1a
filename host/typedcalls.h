// Calls by declaration with C++ types: how each argument and result type
// crosses to a routine, and which declared types it stands for. The Host's
// typed calls (host.h) stand on these.
#pragma once

#include "declaration.h"
#include "values.h"

#include "hostbinding/entries.h"
#include "hostbinding/records.h"

#include <cstdint>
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

} // namespace vell::hostrt
