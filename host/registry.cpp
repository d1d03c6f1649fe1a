// Registration of classes, controls and interfaces, with a strict check of
// every record.
#include "host.h"
#include "internal.h"

#include <algorithm>

namespace vell::hostrt {

namespace {

// The match is exact and case-sensitive. checkProperties runs it before storedWidth, so a class or
// interface name never gets through as a property type.
bool knownPropertyType(std::string_view t) {
    return t == "Boolean" || t == "Integer" || t == "Color" || t == "String" || t == "Picture" ||
           t == "Variant";
}

bool knownGroup(std::string_view g) {
    return g == "Colors" || g == "Appearance" || g == "Behavior" || g == "Font";
}

// Bytes a directly stored field takes up, used for the bounds and overlap checks: one for a
// Boolean, four for the rest. Picture and Variant also get four here, but checkProperties refuses
// them as stored fields.
std::int32_t storedWidth(std::string_view type) {
    if (type == "Boolean") return 1;
    return 4;
}

// A null text means no list and gives an empty result with ok true. An empty text is different: it
// gives one empty part. "A,,B" gives three parts, the middle one empty. Bad parts stay in the
// result and just clear ok, so the caller decides what to do with them.
std::vector<std::string> splitList(const char* text, bool& ok) {
    std::vector<std::string> out;
    ok = true;
    if (!text) return out;
    std::string_view s = text;
    while (true) {
        auto comma = s.find(',');
        // Without a further comma the length is npos, which substr cuts down to the rest of the
        // text, so the last name needs no separate case.
        std::string_view part = s.substr(0, comma);
        if (!isIdentifier(part)) ok = false;
        out.emplace_back(part);
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    return out;
}

} // namespace

// The key is the whole declaration text as registered, not the method name, so a difference in
// spacing or case finds nothing. The pointer leads into the methods vector and holds until that
// vector changes.
const MethodInfo* ClassInfo::method(std::string_view text) const {
    for (auto& m : methods)
        if (m.text == text) return &m;
    return nullptr;
}

const PropertyInfo* ClassInfo::property(std::string_view n) const {
    for (auto& p : properties)
        if (p.name == n) return &p;
    return nullptr;
}

bool ClassInfo::implements(std::string_view iface) const {
    return std::find(interfaces.begin(), interfaces.end(), iface) != interfaces.end();
}

// The records sit behind unique_ptr, so a returned pointer stays good when later registrations
// make classes_ grow.
const ClassInfo* Host::findClass(std::string_view name) const {
    for (auto& c : classes_)
        if (c->name == name) return c.get();
    return nullptr;
}

const InterfaceInfo* Host::findInterface(std::string_view name) const {
    for (auto& i : interfaces_)
        if (i->name == name) return i.get();
    return nullptr;
}

// Pointers come in registration order and stay owned by the host.
std::vector<const ClassInfo*> Host::classes() const {
    std::vector<const ClassInfo*> out;
    for (auto& c : classes_) out.push_back(c.get());
    return out;
}

std::vector<const InterfaceInfo*> Host::interfaces() const {
    std::vector<const InterfaceInfo*> out;
    for (auto& i : interfaces_) out.push_back(i.get());
    return out;
}

// Goes through the whole table and reports each fault instead of stopping at the first, then
// returns false if there was one. Parsed rows are appended to out even when another check failed,
// so the caller must throw out away on false, as registerClass and registerInterface do by
// dropping their info.
bool Host::checkMethods(const std::string& owner, const MethodEntry* rows, std::int32_t count,
                        bool interfaceRows, std::vector<MethodInfo>& out) {
    bool ok = true;
    // A count of 0 with a null table is a valid empty table. A negative count, or a positive one
    // without rows, ends the check before a row is read.
    if (count < 0 || (count > 0 && !rows)) {
        violation(owner + ": bad method table (count " + std::to_string(count) + ")");
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const MethodEntry& row = rows[i];
        std::string where = owner + " method row " + std::to_string(i + 1);
        if (!row.declaration) {
            violation(where + ": nil declaration");
            ok = false;
            continue;
        }
        std::string why;
        auto d = parseDeclaration(row.declaration, DeclarationStyle::Method, &why);
        if (!d) {
            violation(where + " \"" + row.declaration + "\": " + why);
            ok = false;
            continue;
        }
        if (std::string wrong = misspelledType(*d); !wrong.empty()) {
            violation(where + " \"" + row.declaration + "\": " + wrong);
            ok = false;
        }
        // The two kinds of table have opposite needs: an interface row must leave both routine and
        // setter null, while a class row must have a routine and may add a setter.
        if (interfaceRows && (row.routine || row.setter)) {
            violation(where + ": interface rows carry no routines");
            ok = false;
        }
        if (!interfaceRows && !row.routine) {
            violation(where + " \"" + row.declaration + "\": nil routine");
            ok = false;
        }
        // Host::assign passes the assigned value with the type of the declared result, so a setter
        // on a method without a result would have no type for it.
        if (row.setter && d->result.empty()) {
            violation(where + " \"" + row.declaration + "\": a setter needs a result type");
            ok = false;
        }
        // Whole texts are compared, so two methods that share a name but differ in their
        // parameters are both accepted.
        for (auto& m : out)
            if (m.text == row.declaration) {
                violation(where + " \"" + row.declaration + "\": declared twice");
                ok = false;
            }
        // The declaration is moved out here, so checks that read d have to come before this step.
        out.push_back(MethodInfo{row.declaration, std::move(*d), row.routine, row.setter});
    }
    return ok;
}

// Each PropertyInfo keeps a pointer to its row, and typed gets and sets read the accessors through
// it later. The table must therefore outlive the class.
bool Host::checkProperties(const std::string& owner, const PropertyEntry* rows, std::int32_t count,
                           std::int32_t dataSize, bool control, ClassInfo& info) {
    bool ok = true;
    if (count < 0 || (count > 0 && !rows)) {
        violation(owner + ": bad property table (count " + std::to_string(count) + ")");
        return false;
    }
    struct Field {
        std::uint32_t offset, width;
        const char* name;
    };
    std::vector<Field> fields; // the stored fields so far, each inside the data
    for (std::int32_t i = 0; i < count; ++i) {
        const PropertyEntry& row = rows[i];
        std::string where = owner + " property row " + std::to_string(i + 1);
        auto bad = [&](const std::string& what) {
            violation(where + ": " + what);
            ok = false;
        };
        // A row without a usable name or type is skipped at once, because the later checks and
        // messages build on both. Faults found after that are gathered, and the row is still filed
        // in info.
        if (!row.name || !isIdentifier(row.name)) {
            bad("bad or nil name");
            continue;
        }
        where += " \"" + std::string(row.name) + "\"";
        if (!row.type || !knownPropertyType(row.type)) {
            bad("unknown type");
            continue;
        }
        if (row.group && !knownGroup(row.group))
            bad("unknown group \"" + std::string(row.group) + "\"");
        // Expected flags depend on the group first and the kind of owner second: 1 with a group, 2
        // for a control's property without one, 0 for a plain class's property without one.
        std::uint32_t wantFlags = row.group ? 1u : (control ? 2u : 0u);
        if (row.flags != wantFlags)
            bad("flags " + std::to_string(row.flags) + ", expected " + std::to_string(wantFlags));
        if (row.reserved != 0) bad("word 7 is not 0");
        if (row.enumerationCount < 0 || (row.enumerationCount > 0 && !row.enumeration))
            bad("bad enumeration list");
        for (std::int32_t e = 0; e < row.enumerationCount && row.enumeration; ++e)
            if (!row.enumeration[e]) bad("nil enumeration name");
        if (row.enumerationCount > 0 && std::string_view(row.type) != "Integer")
            bad("an enumeration needs an Integer");
        // The directAccess() marker in either accessor turns param into a byte offset into the
        // instance data. Otherwise param is just a value handed to the accessor routines.
        bool direct = row.getter == directAccess() || row.setter == directAccess();
        auto width = static_cast<std::uint32_t>(storedWidth(row.type));
        auto size = static_cast<std::uint32_t>(dataSize);
        // Testing width > size first keeps the unsigned size - width from wrapping, and
        // subtracting avoids an overflow in param + width. With 8 bytes of data an Integer may
        // start at 4 at the latest, since 8 - 4 = 4, while a Boolean may start at 7.
        if (direct && (width > size || row.param > size - width)) {
            bad("stored field at " + std::to_string(row.param) + " lies outside the data");
        } else if (direct) {
            // Both ranges exclude their end, so neighbours may touch. Against an Integer at 4, a
            // Boolean at 7 overlaps (7 < 8 and 4 < 8), while one at 8 does not (8 < 8 fails).
            for (const Field& f : fields)
                if (row.param < f.offset + f.width && f.offset < row.param + width)
                    bad("stored field at " + std::to_string(row.param) + " overlaps \"" + f.name +
                        "\" at " + std::to_string(f.offset));
            fields.push_back(Field{row.param, width, row.name});
        }
        std::string_view type = row.type;
        if (direct && (type == "Picture" || type == "Variant"))
            bad("a " + std::string(type) + " cannot be a stored field");
        if (!row.getter && !row.setter) bad("neither getter nor setter");
        for (auto& p : info.properties)
            if (p.name == row.name) bad("declared twice");
        info.properties.push_back(PropertyInfo{&row, row.name, row.type});
    }
    return ok;
}

// Looks at the record's own words and leaves its tables to checkProperties and checkMethods. The
// plugin flag turns on the two version checks; the others apply either way.
bool Host::checkClassDefinition(const ClassDefinition& def, bool plugin) {
    bool ok = true;
    std::string owner = "class " + std::string(def.name ? def.name : "(nil)");
    auto bad = [&](const std::string& what) {
        violation(owner + ": " + what);
        ok = false;
    };
    if (!def.name || !isIdentifier(def.name)) bad("bad or nil class name");
    if (plugin && def.version != 5 && def.version != 6)
        bad("unknown version " + std::to_string(def.version));
    // A loadVersion_ of 0 means there is no version to compare with, so the check is left out then
    // and also outside loading.
    if (plugin && loading_ && loadVersion_ != 0 && def.version != loadVersion_)
        bad("version " + std::to_string(def.version) + " differs from the declared " +
            std::to_string(loadVersion_));
    if (def.superclass) bad("a superclass is not supported");
    if (def.dataSize < 0) bad("negative data size");
    // Registration writes this word at its end, so a record that already has a value is not a
    // fresh one.
    if (def.dataOffset != 0) bad("InstanceData offset word is not 0 before registration");
    for (auto w : def.reserved11)
        if (w) bad("words 11 to 14 are not 0");
    for (auto w : def.reserved16)
        if (w) bad("words 16 and 17 are not 0");
    if (def.name && findClass(def.name)) bad("registered twice");
    return ok;
}

// Gives the record its InstanceData offset and files it; the caller writes
// the offset into the record.
std::uint32_t Host::addClass(std::unique_ptr<ClassInfo> info) {
    assignDataOffset(*info, loading_);
    // Copied out now because moving info into classes_ below leaves the local pointer null.
    const std::uint32_t offset = info->dataOffset;
    registrations_.push_back((info->isControl ? "control " : "class ") + info->name);
    classes_.push_back(std::move(info));
    return offset;
}

// Runs the record, property, method and interface list checks even after one has failed, so a
// single attempt reports all their faults. A class that fails is not filed and its record gets no
// data offset.
void Host::registerClass(ClassDefinition* def) {
    if (!def) {
        violation("PluginRegisterClass with nil record");
        return;
    }
    bool ok = checkClassDefinition(*def, true);
    auto info = std::make_unique<ClassInfo>();
    info->name = def->name ? def->name : "";
    info->origin = currentOrigin_;
    info->classDef = def;
    info->dataSize = def->dataSize;
    info->constructor = def->constructor;
    info->destructor = def->destructor;
    std::string owner = "class " + info->name;
    // The &= operator always evaluates its right side. An && here would skip the later checks
    // after the first failure.
    ok &= checkProperties(owner, def->properties, def->propertyCount, def->dataSize, false, *info);
    ok &= checkMethods(owner, def->methods, def->methodCount, false, info->methods);
    bool listOk = true;
    info->interfaces = splitList(def->interfaces, listOk);
    if (!listOk) {
        violation(owner + ": bad interface list \"" + std::string(def->interfaces) + "\"");
        ok = false;
    }
    // Each pair is compared once, so an interface named three times is reported three times:
    // second with first, then third with first and with second.
    for (std::size_t i = 0; i < info->interfaces.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (info->interfaces[i] == info->interfaces[j]) {
                violation(owner + ": interface " + info->interfaces[i] + " named twice");
                ok = false;
            }
    if (!ok || info->name.empty()) return;
    // An interface that is not registered yet is passed over here, and registerInterface checks
    // this class when it arrives. A missing method is reported but does not stop the class from
    // being registered.
    for (const std::string& name : info->interfaces)
        if (const InterfaceInfo* iface = findInterface(name)) checkInterfaceRows(*info, *iface);
    def->dataOffset = addClass(std::move(info));
}

// A class that names an interface declares every method of it, spelled alike.
void Host::checkInterfaceRows(const ClassInfo& cls, const InterfaceInfo& iface) {
    for (const MethodInfo& m : iface.methods)
        if (!cls.method(m.text))
            violation("class " + cls.name + " names " + iface.name + " but lacks \"" + m.text +
                      "\"");
}

// Nothing is filed until all checks have passed. Its method rows go through checkMethods in
// interface mode, so they carry declarations without routines.
void Host::registerInterface(InterfaceDefinition* def) {
    if (!def) {
        violation("PluginRegisterInterface with nil record");
        return;
    }
    auto info = std::make_unique<InterfaceInfo>();
    info->name = def->name ? def->name : "";
    info->origin = currentOrigin_;
    std::string owner = "interface " + info->name;
    bool ok = true;
    if (def->version != 5 || (loading_ && loadVersion_ != 0 && def->version != loadVersion_)) {
        violation(owner + ": unexpected version " + std::to_string(def->version));
        ok = false;
    }
    if (!def->name || !isIdentifier(def->name)) {
        violation(owner + ": bad or nil name");
        ok = false;
    } else if (findInterface(def->name)) {
        violation(owner + ": registered twice");
        ok = false;
    }
    ok &= checkMethods(owner, def->methods, def->methodCount, true, info->methods);
    if (!ok) return;
    // Catches up on classes that named this interface before it existed. Together with the loop in
    // registerClass this covers both orders of registration.
    for (auto& c : classes_)
        if (c->implements(info->name)) checkInterfaceRows(*c, *info);
    registrations_.push_back("interface " + info->name);
    interfaces_.push_back(std::move(info));
}

// Names are looked up among what is registered at the time of the call, so it has to run after the
// classes and interfaces that refer to each other are in. It reports and changes nothing.
// Properties need no pass here, as their types come from a fixed list.
void Host::checkTypeNames() {
    auto check = [&](const std::string& owner, const std::string& text, const Declaration& d) {
        for (const std::string& t : typesNamed(d))
            if (!isBuiltInType(t) && !findClass(t) && !findInterface(t))
                violation(owner + " \"" + text + "\": no class or interface is named " + t);
    };
    for (auto& c : classes_) {
        const std::string owner = (c->isControl ? "control " : "class ") + c->name;
        for (const MethodInfo& m : c->methods) check(owner, m.text, m.declaration);
        for (const EventInfo& e : c->events) check(owner, e.text, e.declaration);
    }
    for (auto& i : interfaces_)
        for (const MethodInfo& m : i->methods) check("interface " + i->name, m.text, m.declaration);
}

// Builds a plug-in style record and sends it through registerClass, so user classes meet the same
// checks. The record points into the strings and rows of owned, which lives on the heap and is
// kept in userClasses_, so those pointers stay good after the move.
void Host::defineClass(const UserClass& userClass) {
    auto owned = std::make_unique<OwnedUserClass>();
    owned->name = userClass.name;
    owned->interfaces = userClass.interfaces;
    owned->declarations.reserve(userClass.methods.size());
    for (auto& m : userClass.methods) owned->declarations.push_back(m.declaration);
    // Text pointers are taken in a second loop, once declarations is complete. Growing that vector
    // could move its strings, and a short string may hold its characters inside itself.
    for (std::size_t i = 0; i < userClass.methods.size(); ++i)
        owned->rows.push_back(MethodEntry{userClass.methods[i].routine, userClass.methods[i].setter,
                                          owned->declarations[i].c_str()});
    ClassDefinition& d = owned->def;
    d.version = 5;
    d.name = owned->name.c_str();
    d.dataSize = userClass.dataSize;
    d.constructor = userClass.constructor;
    d.destructor = userClass.destructor;
    d.methods = owned->rows.empty() ? nullptr : owned->rows.data();
    d.methodCount = static_cast<std::int32_t>(owned->rows.size());
    // No interfaces must be passed as null, since splitList would turn an empty text into one
    // empty name.
    d.interfaces = owned->interfaces.empty() ? nullptr : owned->interfaces.c_str();
    // The origin is swapped just for this call, because registerClass copies currentOrigin_ into
    // the class, and is then put back for whatever load is under way.
    std::string saved = currentOrigin_;
    currentOrigin_ = "user";
    registerClass(&d);
    currentOrigin_ = saved;
    userClasses_.push_back(std::move(owned));
}

} // namespace vell::hostrt
