// VellInterfaces: six interfaces, in order, with their exact declarations.
#include "support/host_test.h"

namespace vell::test {
namespace {

class Interfaces : public HostTest {};

TEST_F(Interfaces, SixInterfacesInOrderWithTheirDeclarations) {
    load("VellInterfaces");
    // Compared by position and character for character, so the order of interfaces and methods,
    // the parameter names and the missing space after a comma all count.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"IStringIterator",
         {"HasNext() as Boolean", "GetNext() as String", "MoveFirst()", "PeekNext() as String"}},
        {"IIterator",
         {"HasNext() as Boolean", "GetNext() as Object", "MoveFirst()", "PeekNext() as Object"}},
        {"IArray",
         {"Append(item as Object)", "Insert(Where as Integer,item as Object)",
          "RemoveAt(Where as Integer)", "Resize(NewCount as Integer)",
          "Swap(ElementA as Integer,ElementB as Integer)", "GetAt(n as Integer) as Object",
          "SetAt(n as Integer,item as Object)", "Count() as Integer"}},
        {"IArrayReader", {"GetAt(n as Integer) as Object", "Count() as Integer"}},
        {"IComparer", {"Compare(a as Object,b as Object) as Integer"}},
        {"IVariantComparer", {"Compare(a as Variant,b as Variant) as Integer"}},
    };
    auto registered = host.interfaces();
    // Ends the test on a wrong count, so the loop never indexes past the registered list.
    ASSERT_EQ(registered.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(registered[i]->name, expected[i].first);
        // Gathering the texts first lets one comparison cover number, order and spelling, and a
        // failure prints both lists whole.
        std::vector<std::string> declarations;
        for (auto& m : registered[i]->methods) declarations.push_back(m.text);
        EXPECT_EQ(declarations, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(host.timesCalled("PluginRegisterInterface"), 6);
    // Six registrations go through one lookup of the host's entry by name.
    EXPECT_EQ(host.timesAsked("PluginRegisterInterface"), 1); // found once, then kept
    EXPECT_TRUE(host.classes().size() == 1);                  // only the host's own Variant class
}

TEST_F(Interfaces, AUserClassTakesPartThroughTheInterfaceItNames) {
    // Loaded before the class is defined, so that the IIterator it names is already registered.
    load("VellInterfaces");
    // The four handlers are stubs under the exact declarations of IIterator. The test looks them
    // up and does not call them, so their results play no part.
    host.defineClass(
        UserClass{"Counter",
                  4,
                  nullptr,
                  nullptr,
                  {{"HasNext() as Boolean", fn([](HostObject) -> HostBool { return 1; })},
                   {"GetNext() as Object", fn([](HostObject) -> HostObject { return nullptr; })},
                   {"MoveFirst()", fn([](HostObject) {})},
                   {"PeekNext() as Object", fn([](HostObject) -> HostObject { return nullptr; })}},
                  "IIterator"});
    HostObject it = host.newInstance("Counter");
    EXPECT_NE(host.interfaceRoutine(it, "IIterator", "HasNext"), nullptr);
    // IStringIterator declares the very same HasNext() as Boolean, yet the answer is null: a class
    // takes part only in the interface it names, and a matching method is not enough.
    EXPECT_EQ(host.interfaceRoutine(it, "IStringIterator", "HasNext"), nullptr);
    host.unlock(it);
}

} // namespace
} // namespace vell::test
