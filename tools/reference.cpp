/*
 * Turns what the host read from a plug-in into sections of text, writes them as markdown and
 * checks a written reference against them. sectionsOf builds a heading, a "Registered by" line and
 * one text key per member for each registration; markdown prints these grouped by kind.
 * compareWithReference reads a file back into the same form through readReference and compares
 * plain strings. The functions that build keys and those that parse them must therefore agree to
 * the character, and a change in spelling makes existing references differ.
 */
#include "reference.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string_view>

namespace vell::inspect {

using namespace vell::hostrt;

namespace {

// Sets the order of the subsections in the markdown and is the list that kindNamed searches. A
// kind left out here would be neither printed nor recognised when read back.
constexpr Kind kKinds[] = {Kind::Properties, Kind::Constructors, Kind::Methods, Kind::Events};

const char* title(Kind k) {
    switch (k) {
    case Kind::Properties:
        return "Properties";
    case Kind::Constructors:
        return "Constructors";
    case Kind::Methods:
        return "Methods";
    case Kind::Events:
        return "Events";
    }
    return "";
}

// The backticks are part of the format: isSectionHeading and the table row test in readReference
// look for them.
std::string code(const std::string& s) {
    return "`" + s + "`";
}

// The type, followed by the numbered values if it has any. A type T with the values off and on
// becomes T: 0 = "off", 1 = "on". A null value text gives an empty pair of quotes.
std::string typeCell(const PropertyEntry& e) {
    std::string t = e.type;
    for (std::int32_t i = 0; i < e.enumerationCount; ++i)
        t += std::string(i ? ", " : ": ") + std::to_string(i) + " = \"" +
             (e.enumeration[i] ? e.enumeration[i] : "") + "\"";
    return t;
}

// Where the IDE lists it: its group, "run time" for a control's property
// that the IDE does not list, "-" for the properties of plain classes.
std::string groupCell(const PropertyEntry& e) {
    if (e.group) return e.group;
    // The whole flags value is compared, not a single bit.
    return e.flags == 2 ? "run time" : "-";
}

std::string accessCell(const PropertyEntry& e) {
    if (e.getter && e.setter) return "read, assign";
    if (e.getter) return "read only";
    return e.setter ? "assign only" : "none";
}

// The first four cells of a table row without the outer bars, which markdown adds. rowKey splits
// at each bar, so no cell may contain one itself.
std::string propertyKey(const PropertyEntry& e) {
    return code(e.name) + " | " + typeCell(e) + " | " + groupCell(e) + " | " + accessCell(e);
}

// The heading marks belong to the key, so it can be printed as it is and compared with a whole
// line of the file.
std::string methodKey(const MethodInfo& m) {
    return "#### " + code(m.text) + (m.setter ? " (assignable)" : "");
}

// A constructor method is named after its class.
bool isConstructor(const MethodInfo& m, const std::string& className) {
    // The bracket keeps longer names out: for a class List, "List(n)" is a constructor and
    // "ListAll()" is not.
    return m.text.starts_with(className + "(");
}

Section classSection(const ClassInfo& c, const std::string& deliverable) {
    Section s;
    s.heading = std::string("## ") + (c.isControl ? "Control " : "Class ") + code(c.name);
    s.registeredBy = "Registered by " + code(deliverable);
    // Gives, for example, "Registered by X; implements A, B." with the names in backticks. The
    // line is compared as a whole, so the order of the interfaces counts too.
    if (!c.interfaces.empty()) {
        s.registeredBy += "; implements ";
        for (std::size_t i = 0; i < c.interfaces.size(); ++i)
            s.registeredBy += (i ? ", " : "") + code(c.interfaces[i]);
    }
    s.registeredBy += ".";
    for (const PropertyInfo& p : c.properties)
        s.members.push_back({Kind::Properties, propertyKey(*p.entry)});
    for (const MethodInfo& m : c.methods)
        s.members.push_back(
            {isConstructor(m, c.name) ? Kind::Constructors : Kind::Methods, methodKey(m)});
    for (const EventInfo& e : c.events) s.members.push_back({Kind::Events, "#### " + code(e.text)});
    return s;
}

// An interface has no constructors, properties or events here; its methods all go under Methods.
Section interfaceSection(const InterfaceInfo& i, const std::string& deliverable) {
    Section s;
    s.heading = "## Interface " + code(i.name);
    s.registeredBy = "Registered by " + code(deliverable) + ".";
    for (const MethodInfo& m : i.methods) s.members.push_back({Kind::Methods, methodKey(m)});
    return s;
}

// "VellObjectArray" from the plug-in file's name ("VellObjectArray.dll").
std::string deliverableOf(const std::string& origin) {
    // Without a separator find_last_of returns npos, and adding 1 wraps it to 0, so the whole
    // string is the name.
    std::string name = origin.substr(origin.find_last_of("/\\") + 1);
    // Only the last extension is cut: "a.b.dll" gives "a.b". A name without a dot stays whole.
    return name.substr(0, name.rfind('.'));
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The carriage return goes as well, so a file with Windows line ends gives the same keys where
    // getline leaves it in.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

// The first four cells of a table row, as propertyKey writes them.
std::string rowKey(const std::string& row) {
    std::vector<std::string> cells;
    // Starts behind the leading bar. The columns after the fourth, Default and What it does, are
    // ignored, so their text is free. A row with too few bars gives a shorter key, which then
    // matches no property.
    std::size_t at = row.find('|') + 1;
    while (cells.size() < 4) {
        const std::size_t bar = row.find('|', at);
        if (bar == std::string::npos) break;
        cells.push_back(trimmed(std::string_view(row).substr(at, bar - at)));
        at = bar + 1;
    }
    std::string key;
    for (std::size_t i = 0; i < cells.size(); ++i) key += (i ? " | " : "") + cells[i];
    return key;
}

// The backtick is required, so that a general heading such as "## Class overview" does not start a
// section.
bool isSectionHeading(const std::string& line) {
    return line.starts_with("## Class `") || line.starts_with("## Control `") ||
           line.starts_with("## Interface `");
}

// Points into the constant table above, so the result stays valid; null means that the title is
// not one of ours.
const Kind* kindNamed(std::string_view name) {
    for (const Kind& k : kKinds)
        if (name == title(k)) return &k;
    return nullptr;
}

// A reference file read back into sections, with the line of each member.
struct Documented {
    Section section;
    // Runs parallel to section.members: lines[i] is the line of members[i], so the two must grow
    // together.
    std::vector<int> lines;
    int headingLine = 0;
    // Zero means that no such line was found, as line numbers start at 1.
    int registeredByLine = 0;
};

std::vector<Documented> readReference(std::istream& in) {
    std::vector<Documented> out;
    // Points to the last element of out. Growing the vector may move its elements, so the pointer
    // is set again right after each push_back.
    Documented* current = nullptr;
    const Kind* kind = nullptr;
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string line = trimmed(raw);
        if (line.starts_with("## ")) {
            // Each second-level heading ends the section before it, even one that starts no new
            // section; lines are then skipped until the next class, control or interface.
            current = nullptr;
            kind = nullptr;
            if (isSectionHeading(line)) {
                out.push_back({});
                current = &out.back();
                current->section.heading = line;
                current->headingLine = number;
            }
        } else if (!current) {
            continue;
        } else if (line.starts_with("### ")) {
            // An unknown title sets kind to null, and the entries below it are passed over.
            kind = kindNamed(std::string_view(line).substr(4));
        } else if (line.starts_with("Registered by ") && current->registeredByLine == 0) {
            // Only the first such line of a section counts, so later text may begin with the same
            // words.
            current->section.registeredBy = line;
            current->registeredByLine = number;
        } else if (kind && *kind != Kind::Properties && line.starts_with("#### ")) {
            current->section.members.push_back({*kind, line});
            current->lines.push_back(number);
        } else if (kind && *kind == Kind::Properties && line.starts_with("| `")) {
            // The table's title row and its dashes do not begin with a bar and a backtick, so only
            // property rows get here.
            current->section.members.push_back({*kind, rowKey(line)});
            current->lines.push_back(number);
        }
    }
    return out;
}

std::string where(const Section& s, const Member& m) {
    return s.heading + ", " + title(m.kind) + ": " + m.key;
}

} // namespace

std::vector<Section> sectionsOf(const Host& host) {
    std::vector<Section> out;
    for (const std::string& r : host.registrations()) {
        // An entry reads "kind name". One that the host cannot find under its name gets no
        // section.
        const auto space = r.find(' ');
        const std::string kind = r.substr(0, space), name = r.substr(space + 1);
        if (kind == "interface") {
            if (const InterfaceInfo* i = host.findInterface(name))
                out.push_back(interfaceSection(*i, deliverableOf(i->origin)));
        } else if (const ClassInfo* c = host.findClass(name)) {
            out.push_back(classSection(*c, deliverableOf(c->origin)));
        }
    }
    return out;
}

std::string markdown(const std::vector<Section>& sections) {
    // Blocks separated by one empty line: headings, the "Registered by" line,
    // a whole property table.
    std::vector<std::string> blocks;
    for (const Section& s : sections) {
        blocks.push_back(s.heading);
        blocks.push_back(s.registeredBy);
        // Members are picked by kind whatever their order in the section, and keep their order
        // within a kind. The heading is written with the first match, so a kind without members
        // leaves no trace.
        for (Kind k : kKinds) {
            // The rows are gathered into one block, because an empty line between them would end
            // the table.
            std::string table;
            bool first = true;
            for (const Member& m : s.members) {
                if (m.kind != k) continue;
                if (first) blocks.push_back(std::string("### ") + title(k));
                first = false;
                if (k == Kind::Properties)
                    table += "| " + m.key + " | | |\n";
                else
                    blocks.push_back(m.key);
            }
            // The last newline is dropped, since joining the blocks adds one to each.
            if (!table.empty())
                blocks.push_back("| Property | Type | Group | Access | Default | What it does |\n"
                                 "|---|---|---|---|---|---|\n" +
                                 table.substr(0, table.size() - 1));
        }
    }
    std::string out;
    // Each block ends its own line, and each but the first has a newline put before it: a and b
    // become "a\n\nb\n".
    for (const std::string& b : blocks) out += (out.empty() ? "" : "\n") + b + "\n";
    return out;
}

std::vector<std::string> compareWithReference(const std::string& path,
                                              const std::vector<Section>& sections) {
    std::ifstream in(path);
    // An unreadable file is returned as a difference, so the caller needs no separate error path.
    if (!in) return {"cannot read " + path};
    const std::vector<Documented> documented = readReference(in);
    std::vector<std::string> out;
    auto line = [&](int n) { return path + ":" + std::to_string(n) + ": "; };
    // The map points into documented, which is const and so keeps its elements in place.
    std::map<std::string, const Documented*> byHeading;
    for (const Documented& d : documented) {
        // emplace keeps the first section of a heading. A second one is reported here, and its
        // members are not compared.
        if (!byHeading.emplace(d.section.heading, &d).second)
            out.push_back(line(d.headingLine) + "documented twice: " + d.section.heading);
    }
    std::map<std::string, const Section*> registered;
    for (const Section& s : sections) registered.emplace(s.heading, &s);

    for (const Section& s : sections) {
        auto found = byHeading.find(s.heading);
        if (found == byHeading.end()) {
            out.push_back(path + ": registered but not documented: " + s.heading);
            continue;
        }
        const Documented& d = *found->second;
        // When the section has no such line its text is empty and differs, and the message then
        // points to the heading.
        if (d.section.registeredBy != s.registeredBy)
            out.push_back(line(d.registeredByLine ? d.registeredByLine : d.headingLine) +
                          s.heading + " should say: " + s.registeredBy);
        // Members compared as multisets of (kind, key).
        std::vector<bool> matched(d.section.members.size(), false);
        for (const Member& m : s.members) {
            // A new flag that hides the iterator of the same name. Each documented member can be
            // matched once, so two equal registered members need two entries in the file.
            bool found = false;
            for (std::size_t i = 0; i < d.section.members.size() && !found; ++i) {
                const Member& dm = d.section.members[i];
                if (!matched[i] && dm.kind == m.kind && dm.key == m.key) matched[i] = found = true;
            }
            if (!found) out.push_back(path + ": registered but not documented: " + where(s, m));
        }
        // What was not matched is in the file only, either no longer registered or written once
        // too often.
        for (std::size_t i = 0; i < matched.size(); ++i)
            if (!matched[i])
                out.push_back(line(d.lines[i]) + "documented but not registered: " +
                              where(d.section, d.section.members[i]));
    }
    // The other direction: sections of the file whose heading no registration produces. A class
    // turned into a control shows up in both loops, since the heading names the kind.
    for (const Documented& d : documented)
        if (!registered.count(d.section.heading))
            out.push_back(line(d.headingLine) +
                          "documented but not registered: " + d.section.heading);
    return out;
}

} // namespace vell::inspect
