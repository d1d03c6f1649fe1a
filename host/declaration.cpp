/*
 * Splits a declaration such as "Find(ByRef s as String) as Integer" into name, parameters and
 * result, and classifies type names. parseDeclaration() consumes the text from left to right and
 * hands each piece between commas to parseParameter(); the first fault ends the parse, with its
 * reason passed through fail(). Parsing checks only that a type is an identifier, so "integer"
 * parses and is caught separately by misspelledType().
 */
#include "declaration.h"

#include <cctype>

namespace vell::hostrt {

bool isIdentifier(std::string_view text) {
    if (text.empty()) return false;
    // The cast matters because the character functions are undefined for negative char values.
    if (!(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

namespace {

constexpr const char* kBuiltInTypes[] = {"Integer", "Boolean", "Double", "Color",   "String",
                                         "Picture", "Variant", "Object", "Graphics"};

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

bool isBuiltInType(std::string_view type) {
    for (const char* t : kBuiltInTypes)
        if (type == t) return true;
    return false;
}

// An exact spelling is skipped, so "integer" gives "Integer" while "Integer" gives null.
const char* builtInMisspelled(std::string_view type) {
    for (const char* t : kBuiltInTypes)
        if (type != t && sameLetters(type, t)) return t;
    return nullptr;
}

// Reports the first misspelling only, parameters before the result.
std::string misspelledType(const Declaration& d) {
    for (const std::string& t : typesNamed(d))
        if (const char* builtIn = builtInMisspelled(t))
            return "type " + t + " is not the host's " + builtIn;
    return {};
}

std::vector<std::string> typesNamed(const Declaration& d) {
    std::vector<std::string> out;
    for (const Parameter& p : d.parameters) out.push_back(p.type);
    if (!d.result.empty()) out.push_back(d.result);
    return out;
}

TypeKind typeKind(std::string_view type) {
    if (type == "Integer") return TypeKind::Integer;
    if (type == "Boolean") return TypeKind::Boolean;
    if (type == "Double") return TypeKind::Double;
    if (type == "Color") return TypeKind::Color;
    if (type == "String") return TypeKind::String;
    if (type == "Picture") return TypeKind::Picture;
    if (type == "Variant") return TypeKind::Variant;
    // Graphics, class and interface names, and misspelled built-ins all end up here.
    return TypeKind::Object;
}

namespace {

// Returns false so that a caller can report and leave in one statement; `why` may be null.
bool fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

// The keyword " as "; npos when there is none. The language reads its
// keywords in any case, so "As" is the same keyword.
std::size_t findAs(std::string_view text) {
    // Tries each space in turn, since the first one need not begin the keyword.
    for (std::size_t i = text.find(' '); i != std::string_view::npos; i = text.find(' ', i + 1))
        if (text.size() - i >= 4 && sameLetters(text.substr(i, 4), " as ")) return i;
    return std::string_view::npos;
}

// "name as Type", optionally preceded by "ByRef ".
bool parseParameter(std::string_view text, Parameter& p, std::string* why) {
    constexpr std::string_view byRef = "ByRef ";
    // Compared exactly, unlike " as "; in any other case the word stays in the name, which then
    // fails as an identifier.
    if (text.substr(0, byRef.size()) == byRef) {
        p.byRef = true;
        text.remove_prefix(byRef.size());
    }
    auto as = findAs(text);
    if (as == std::string_view::npos) return fail(why, "parameter without \" as \"");
    p.name = std::string(text.substr(0, as));
    // Skips the four characters of " as ": in "n as Integer" it is found at 1 and the type starts
    // at 5. A second space would stay in the type and be refused.
    p.type = std::string(text.substr(as + 4));
    if (!isIdentifier(p.name)) return fail(why, "bad parameter name '" + p.name + "'");
    if (!isIdentifier(p.type)) return fail(why, "bad parameter type '" + p.type + "'");
    return true;
}

} // namespace

std::optional<Declaration> parseDeclaration(std::string_view text, DeclarationStyle style,
                                            std::string* why) {
    Declaration d;
    // The name ends at the first '(' or space, so "Count as Integer" leaves " as Integer" for the
    // result.
    std::size_t i = 0;
    while (i < text.size() && text[i] != '(' && text[i] != ' ') ++i;
    d.name = std::string(text.substr(0, i));
    if (!isIdentifier(d.name)) {
        fail(why, "bad name '" + d.name + "'");
        return std::nullopt;
    }
    std::string_view rest = text.substr(i);
    if (!rest.empty() && rest[0] == '(') {
        d.hasParentheses = true;
        auto close = rest.find(')');
        if (close == std::string_view::npos) {
            fail(why, "missing ')'");
            return std::nullopt;
        }
        // Drops both parentheses: "(a as Color)" closes at 11, leaving the ten characters between.
        // For "()" this is empty and the loop does not run.
        std::string_view params = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
        while (!params.empty()) {
            auto comma = params.find(',');
            Parameter p;
            // Without a comma the count is npos, which takes all that remains.
            if (!parseParameter(params.substr(0, comma), p, why)) return std::nullopt;
            d.parameters.push_back(std::move(p));
            if (comma == std::string_view::npos) break;
            params.remove_prefix(comma + 1);
            if (!params.empty() && params[0] == ' ') params.remove_prefix(1);
            // Without this test the loop would simply end and accept "a as Color,".
            if (params.empty()) {
                fail(why, "trailing ','");
                return std::nullopt;
            }
        }
    }
    if (!rest.empty()) {
        constexpr std::string_view as = " as ";
        // The order of the tests matters: findAs() gives npos for fewer than four characters, so
        // the second substr, which throws when it starts past the end, is not reached.
        if (findAs(rest.substr(0, as.size())) != 0 || !isIdentifier(rest.substr(as.size()))) {
            fail(why, "bad text after the name or parameters: '" + std::string(rest) + "'");
            return std::nullopt;
        }
        d.result = std::string(rest.substr(as.size()));
    }
    // As a method "Count as Integer" is refused and "Count() as Integer" accepted; an event may
    // take either form.
    if (style == DeclarationStyle::Method && !d.hasParentheses && !d.result.empty()) {
        fail(why, "a result needs parentheses before it");
        return std::nullopt;
    }
    return d;
}

} // namespace vell::hostrt
