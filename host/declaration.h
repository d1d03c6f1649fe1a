// Declaration texts as the host reads them from method, interface and event
// rows: a name, optional parameters in parentheses, an optional result type.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vell::hostrt {

struct Parameter {
    bool byRef = false;
    std::string name;
    std::string type;
};

struct Declaration {
    std::string name;
    bool hasParentheses = false;
    std::vector<Parameter> parameters;
    std::string result; // empty when the declaration has no result
};

// Both read the keyword "as" in any case, and a single space may follow
// each comma between parameters; a method or property without parentheses
// has no result.
enum class DeclarationStyle {
    Method,
    Event,
};

// Parses a declaration strictly; nullopt with a reason when it is malformed.
std::optional<Declaration> parseDeclaration(std::string_view text, DeclarationStyle style,
                                            std::string* why = nullptr);

bool isIdentifier(std::string_view text);

// The host's own type names: Integer, Boolean, Double, Color, String,
// Picture, Variant, Object and Graphics. Any other type name must name a
// registered class or interface.
bool isBuiltInType(std::string_view type);
// The built-in type name that `type` spells in other letter case ("integer"),
// or null.
const char* builtInMisspelled(std::string_view type);
// Every type a declaration names: its parameters' types, then its result's.
std::vector<std::string> typesNamed(const Declaration& d);
// Why a declaration names a built-in type in other letter case; empty when
// it does not.
std::string misspelledType(const Declaration& d);

// The value kinds a declared type stands for.
enum class TypeKind { Integer, Boolean, Double, Color, String, Picture, Variant, Object };
TypeKind typeKind(std::string_view type);

} // namespace vell::hostrt
