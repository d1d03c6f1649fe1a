// The class reference's check (tools/reference.h): the skeleton that
// vell-inspect --markdown prints passes it, and a reference with one fault
// (a member missing, one that is not registered, a changed type, a lost
// setter, a renamed class, changed interfaces, a member under the wrong
// heading) fails it, naming the fault.
#include "reference.h"

#include "support/host_test.h"

#include <filesystem>
#include <fstream>

namespace vell::test {
namespace {

// Each row is one edit to a fresh skeleton: the first occurrence of find gives way to instead, and
// an empty instead deletes it. The report need only be part of what the check says, so a changed
// type, which is both an unregistered row and a missing one, can be pinned by either message.
struct Fault {
    const char* name;
    const char* find;    // in the skeleton
    const char* instead; // what the faulty copy has there
    const char* report;  // what the check must say
};

const Fault kFaults[] = {
    {"member missing", "#### `Refresh()`\n", "",
     "registered but not documented: ## Control `TreeView`, Methods: #### `Refresh()`"},
    {"member not registered", "#### `Depth() as Integer`\n",
     "#### `Depth() as Integer`\n\n#### `Level() as Integer`\n",
     "documented but not registered: ## Class `TreeViewNode`, Methods: #### `Level() as "
     "Integer`"},
    {"event missing", "#### `HeaderClick(headerIndex as Integer)`\n", "",
     "Events: #### `HeaderClick(headerIndex as Integer)`"},
    {"property of another type", "| `NodeOddColor` | Color", "| `NodeOddColor` | Integer",
     "documented but not registered: ## Control `TreeView`, Properties: `NodeOddColor` | Integer "
     "| Colors | read, assign"},
    {"property missing", "| `LastError` | Integer | - | read only | | |\n", "",
     "registered but not documented: ## Class `ObjectCollection`, Properties: `LastError`"},
    {"setter lost", "#### `ItemText(columnIndex as Integer) as String` (assignable)",
     "#### `ItemText(columnIndex as Integer) as String`",
     "documented but not registered: ## Class `TreeViewNode`, Methods: #### "
     "`ItemText(columnIndex as Integer) as String`"},
    {"class renamed", "## Class `GammaRamp`", "## Class `GammaRamps`",
     "registered but not documented: ## Class `GammaRamp`"},
    {"interfaces changed", "implements `IArray`, `IIterator`, `IArrayReader`.",
     "implements `IArray`.",
     "should say: Registered by `VellObjectArray`; implements `IArray`, `IIterator`, "
     "`IArrayReader`."},
    {"constructor under methods", "### Constructors\n\n#### `ObjectArray()`",
     "### Methods\n\n#### `ObjectArray()`",
     "registered but not documented: ## Class `ObjectArray`, Constructors: #### `ObjectArray()`"},
    {"documented twice", "## Interface `IComparer`",
     "## Interface `IComparer`\n\nRegistered by `VellInterfaces`.\n\n## Interface `IComparer`",
     "documented twice: ## Interface `IComparer`"},
};

class ReferenceCheck : public HostTest {
  protected:
    void SetUp() override {
        for (const char* d : {"VellTreeView", "VellObjectArray", "VellObjectCollection",
                              "VellInterfaces", "VellGammaLib"})
            load(d);
        // Has to follow the loads, since the sections are gathered from what the host holds at
        // that moment. The skeleton is then printed from these same sections, so a difference
        // found later comes from the edit and not from a second reading of the host.
        sections = inspect::sectionsOf(host);
        skeleton = inspect::markdown(sections);
    }

    // The comparison takes a path, so the text goes through a temporary file that is removed
    // before the differences are returned. The counter gives each call within a test its own name,
    // starting with vell-reference-1.md.
    std::vector<std::string> check(const std::string& text) {
        const auto path = std::filesystem::temp_directory_path() /
                          ("vell-reference-" + std::to_string(++written) + ".md");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the comparison opens it. Binary mode keeps the line ends as they are in the string.
        std::ofstream(path, std::ios::binary) << text;
        std::vector<std::string> out = inspect::compareWithReference(path.string(), sections);
        std::filesystem::remove(path);
        return out;
    }

    std::vector<inspect::Section> sections;
    std::string skeleton;
    int written = 0;
};

TEST_F(ReferenceCheck, TheSkeletonPassesAndEachFaultIsNamed) {
    EXPECT_EQ(sections.size(), 15u);
    // The unedited skeleton has to give no differences, or a fault's report below could not be put
    // down to its edit.
    EXPECT_TRUE(check(skeleton).empty());
    for (const Fault& f : kFaults) {
        SCOPED_TRACE(f.name);
        // A new copy for each row keeps the faults from adding up.
        std::string faulty = skeleton;
        const std::size_t at = faulty.find(f.find);
        // Stops the whole test when a row no longer matches the skeleton, because replace would
        // throw on npos.
        ASSERT_NE(at, std::string::npos) << "the skeleton has no " << f.find;
        faulty.replace(at, std::string_view(f.find).size(), f.instead);
        const std::vector<std::string> differences = check(faulty);
        std::string all;
        for (const std::string& d : differences) all += d + "\n";
        // A substring search over the joined lines, so further differences caused by the same edit
        // do not fail the row. On failure the full list is printed.
        EXPECT_NE(all.find(f.report), std::string::npos) << all;
    }
}

TEST_F(ReferenceCheck, HandWrittenTextBesideTheDeclarationsIsFree) {
    // Explanations, a default and a description in the property rows, and
    // sections of its own.
    std::string text =
        "# Reference\n\nIntroduction.\n\n## Part codes\n\n#### `Not a member`\n\n" + skeleton;
    const std::string row = "| `Text` | String | - | read, assign | | |";
    // Only the last two cells change, the ones the skeleton leaves empty; name, type and access
    // stay as registered.
    text.replace(text.find(row), row.size(),
                 "| `Text` | String | - | read, assign | Nil | The text of column 0. |");
    const std::string method = "#### `Refresh()`\n";
    // Inserting after the heading's line end leaves the heading itself whole, with the explanation
    // below it.
    text.insert(text.find(method) + method.size(), "\nPaints the control now.\n");
    EXPECT_TRUE(check(text).empty());
    // An empty document gives one difference for each section, 15 here, and none for the members
    // inside them.
    EXPECT_EQ(check("").size(), sections.size()) << "every section missing";
}

} // namespace
} // namespace vell::test
