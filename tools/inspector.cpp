// Loads plug-in files into the host runtime and prints what each registered,
// as the host read it; or the class reference's declarations (reference.h).
#include "reference.h"

#include "host/host.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using namespace vell;
using namespace vell::hostrt;

namespace {

// For the optional strings of a definition: passing a null pointer to %s is undefined, so a
// visible word is printed instead.
const char* text(const char* s) {
    return s ? s : "(nil)";
}

// Tells how a property is read or written. The value of directAccess() is a marker that is
// compared and not called here; a routine that is neither null nor this marker belongs to the
// plug-in.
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
        // The values continue the property's line as a quoted list with a comma before each one
        // but the first, for example "a","b". Without values nothing is added.
        if (e.enumerationCount > 0) {
            std::printf(" enumeration=");
            for (std::int32_t i = 0; i < e.enumerationCount; ++i)
                std::printf("%s\"%s\"", i ? "," : "", text(e.enumeration[i]));
        }
        std::printf("\n");
    }
}

// printClass asks for the assignable mark; the listing of an interface goes without it.
void printMethods(const std::vector<MethodInfo>& methods, bool showAssignable) {
    for (const MethodInfo& m : methods)
        std::printf("    method %s%s\n", m.text.c_str(),
                    showAssignable && m.setter ? "  [assignable]" : "");
}

// isControl decides which of controlDef and classDef is read, so the other pointer is never
// touched. Events, behaviour slots and event instances are printed for controls only.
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
        // Prints the indexes of the slots that are not null, so an empty list means that the
        // control fills none.
        std::printf("    behaviour slots filled:");
        for (int i = 0; i < kBehaviourSlots; ++i)
            if (d.behaviour->slot[i]) std::printf(" %d", i);
        std::printf("\n");
        for (std::int32_t i = 0; i < d.eventInstanceCount; ++i)
            std::printf("    event instance %s\n", text(d.eventInstances[i].name));
    }
}

// Goes to stdout when asked for with --help and to stderr after a wrong option.
const char* const kUsage =
    "usage: vell-inspect [NAME|PATH ...]\n"
    "       vell-inspect --markdown\n"
    "       vell-inspect --check REFERENCE\n"
    "  NAME|PATH ...       load each deliverable (VellTreeView) from the plug-in folder,\n"
    "                      or each plug-in file, and print what it registered, as the\n"
    "                      host read it; without arguments all five deliverables\n"
    "  --markdown          print the declarations of every class, control and interface\n"
    "                      the five deliverables register, as the class reference's\n"
    "                      skeleton (markdown)\n"
    "  --check REFERENCE   compare a class reference (docs/reference.md) with what the\n"
    "                      deliverables register; exit 1 and name each registered\n"
    "                      member it lacks and each documented one no longer registered\n"
    "  --help              this text\n";

// The deliverables in the order the reference presents them.
const char* const kReferenceOrder[] = {"VellTreeView", "VellObjectArray", "VellObjectCollection",
                                       "VellInterfaces", "VellGammaLib"};

// The reference's sections of all five deliverables, each loaded alone;
// false (with the reason on stderr) when one does not load cleanly.
bool referenceSections(std::vector<inspect::Section>& out) {
    // A new Host on each pass keeps the registrations of one deliverable from turning up in the
    // sections of another.
    for (const char* name : kReferenceOrder) {
        Host host;
        if (!host.load(name)) {
            std::fprintf(stderr, "vell-inspect: cannot load %s\n", Host::pluginPath(name).c_str());
            return false;
        }
        // All violations are printed before giving up, so one run shows everything that is wrong
        // with this deliverable. Those after it are not loaded.
        for (const std::string& v : host.violations())
            std::fprintf(stderr, "vell-inspect: %s: VIOLATION: %s\n", name, v.c_str());
        if (!host.violations().empty()) return false;
        // Taken while the host is still alive, as it goes out of scope at the end of this pass.
        for (inspect::Section& s : inspect::sectionsOf(host)) out.push_back(std::move(s));
    }
    return true;
}

// Nothing reaches stdout until every deliverable has loaded, so a failure does not leave half a
// skeleton in a redirected file. The result is the exit code.
int printMarkdown() {
    std::vector<inspect::Section> sections;
    if (!referenceSections(sections)) return 1;
    std::fputs(inspect::markdown(sections).c_str(), stdout);
    return 0;
}

// Returns the exit code: 1 when a deliverable does not load or the reference differs, 0 when they
// agree. Differences go to stdout, load errors to stderr.
int checkReference(const std::string& path) {
    std::vector<inspect::Section> sections;
    if (!referenceSections(sections)) return 1;
    const std::vector<std::string> differences = inspect::compareWithReference(path, sections);
    for (const std::string& d : differences) std::printf("%s\n", d.c_str());
    if (!differences.empty()) {
        std::printf("(vell-inspect --markdown prints every declaration as the reference "
                    "spells it)\n");
        return 1;
    }
    // Reached only when nothing differs, so the totals of what is registered are also those of
    // what is documented.
    std::size_t members = 0;
    for (const inspect::Section& s : sections) members += s.members.size();
    std::printf("%s documents all %zu classes, controls and interfaces and their %zu members\n",
                path.c_str(), sections.size(), members);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> names(argv + 1, argv + argc);
    if (!names.empty() && (names[0] == "--help" || names[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // --markdown must stand alone and --check needs exactly one path. Other uses fall through to
    // the loop below: "--markdown x" ends there with exit code 2, as does a dash option placed
    // after a name.
    if (names.size() == 1 && names[0] == "--markdown") return printMarkdown();
    if (names.size() == 2 && names[0] == "--check") return checkReference(names[1]);
    for (const std::string& n : names)
        if (std::string_view(n).starts_with("-")) {
            std::fprintf(stderr, "vell-inspect: unknown option or arguments: %s\n%s", n.c_str(),
                         kUsage);
            return 2;
        }
    if (names.empty())
        names = {"VellInterfaces", "VellObjectArray", "VellObjectCollection", "VellGammaLib",
                 "VellTreeView"};
    int status = 0;
    for (const std::string& name : names) {
        // One host for each name, so an earlier plug-in's registrations and violations are not
        // printed again under the next.
        Host host;
        // A slash or backslash anywhere makes the argument a path. A file in the current folder
        // therefore has to be given as "./name.dll"; without the separator it is looked up as a
        // deliverable in the plug-in folder.
        bool isPath = name.find('/') != std::string::npos || name.find('\\') != std::string::npos;
        std::string path = isPath ? name : Host::pluginPath(name);
        std::printf("== %s\n", path.c_str());
        // A failed load sets the exit code but does not stop the printing: whatever was registered
        // before the failure and the violations are still shown.
        if (!host.loadFile(path)) status = 1;
        for (std::int32_t v : host.declaredVersions())
            std::printf("  declared plug-in interface version %d\n", v);
        for (const std::string& r : host.registrations()) {
            // An entry is a kind and a name with a space between, split at the first space. Kinds
            // other than "interface" are looked up among the classes, which include the controls.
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
        // Violations make the exit code 1 even when the load itself succeeded.
        for (const std::string& v : host.violations()) {
            std::printf("  VIOLATION: %s\n", v.c_str());
            status = 1;
        }
        std::printf("\n");
    }
    return status;
}
