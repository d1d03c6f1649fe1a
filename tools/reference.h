// The class reference's declarations, as the plug-ins register them: one
// section per class, control and interface, with its property rows, its
// constructor, method and event headings. `vell-inspect --markdown` prints
// them as the skeleton of docs/reference.md; `vell-inspect --check FILE`
// compares a reference with them, so that a registered member the
// reference lacks, or a documented one that is no longer registered, is
// reported.
#pragma once

#include "host/host.h"

#include <string>
#include <vector>

namespace vell::inspect {

// What a section lists, in the order a section shows them.
enum class Kind { Properties, Constructors, Methods, Events };

struct Member {
    Kind kind;
    // A property: its row's first four cells ("`Name` | Type | Group | Access");
    // anything else: its heading ("#### `Refresh()`").
    std::string key;
};

struct Section {
    std::string heading;      // "## Control `TreeView`"
    std::string registeredBy; // "Registered by `VellTreeView`."
    std::vector<Member> members;
};

// The sections of what a host holds, in registration order, each naming the
// deliverable that registered it.
std::vector<Section> sectionsOf(const hostrt::Host& host);

// The sections as markdown: headings, property tables with empty columns
// for the default and the explanation, member headings.
std::string markdown(const std::vector<Section>& sections);

// The differences between a reference file and the sections, one line each;
// empty when every section and member is documented and nothing more. A
// file that cannot be read gives one line saying so.
std::vector<std::string> compareWithReference(const std::string& path,
                                              const std::vector<Section>& sections);

} // namespace vell::inspect
