// How strictly the host reads the records a plug-in registers: each flaw is
// a violation, and the record is refused.
#include "support/host_test.h"

#include <functional>
#include <set>

namespace vell::test {
namespace {

// Whether one of the violations contains the text ("" matches any).
bool reported(const std::vector<std::string>& violations, std::string_view text) {
    for (const std::string& v : violations)
        if (v.find(text) != std::string::npos) return true;
    // An empty list ends here too, so a case that names no text still needs at least one violation
    // to pass.
    return false;
}

// A valid class record that each case below spoils in one way.
struct SampleClass {
    const char* const names[2] = {"One", "Two"};
    // The data is 8 bytes long: Count takes bytes 0 to 3 and Mode bytes 4 to 7, so the two stored
    // fields fill it exactly and a small change to an offset is already a flaw. Count shows a row
    // with neither group nor flags, Mode one with both; the host wants the two together.
    PropertyEntry properties[2] = {
        {nullptr, "Count", "Integer", 0, directAccess(), nullptr, 0, 0, 0, nullptr},
        {"Behavior", "Mode", "Integer", 1, directAccess(), directAccess(), 4, 0, 2, names},
    };
    MethodEntry methods[1] = {{routine(+[](HostObject) {}), nullptr, "Reset()"}};
    // The record points at the arrays of this same object. A copied SampleClass would still refer
    // to the arrays of its source, which is why each case builds its own and spoils it by
    // reference.
    ClassDefinition def = {5,       "Sample",     nullptr,    8,     0,
                           nullptr, nullptr,      properties, 2,     methods,
                           1,       {0, 0, 0, 0}, nullptr,    {0, 0}};
};

class Records : public HostTest {};

TEST_F(Records, AValidRecordIsRegisteredAndGetsTheDataOffset) {
    SampleClass s;
    host.registerClass(&s.def);
    ASSERT_NE(host.findClass("Sample"), nullptr);
    // The host writes the offset into the record it was given, so the record must be writable and
    // must agree with what the host keeps for the class.
    EXPECT_EQ(s.def.dataOffset, host.findClass("Sample")->dataOffset);
    EXPECT_GE(s.def.dataOffset, hostrt::kFirstDataOffset);
}

// Each case names the flaw and a part of the violation it must give ("" for
// any violation).
template <class Record>
struct Flaw {
    const char* what;
    // A std::function rather than a plain function pointer, because two of the control cases
    // capture a handler in their lambda.
    std::function<void(Record&)> spoil;
    const char* reported = "";
};

TEST_F(Records, EveryFlawIsAViolationAndTheClassIsRefused) {
    // The offsets are chosen around the 8 bytes of data and the 4 bytes of an Integer. Offset 6
    // would end at 10, past the data. Offset 0xFFFFFFFE plus 4 wraps to 2 in 32 bits, so a check
    // of the sum alone would let it through. Offset 2 covers bytes 2 to 5 and meets Count, which
    // ends at 3; offset 0 covers Count entirely. Those two lie inside the data, so only a
    // comparison with the other rows finds them, and the expected text says which row was hit.
    const std::vector<Flaw<SampleClass>> cases = {
        {"nil name", [](SampleClass& s) { s.def.name = nullptr; }},
        {"unknown version", [](SampleClass& s) { s.def.version = 4; }},
        {"offset already written", [](SampleClass& s) { s.def.dataOffset = 24; }},
        {"reserved word", [](SampleClass& s) { s.def.reserved11[2] = 1; }},
        {"reserved tail word", [](SampleClass& s) { s.def.reserved16[1] = 1; }},
        {"superclass", [](SampleClass& s) { s.def.superclass = "Variant"; }},
        {"unknown property type", [](SampleClass& s) { s.properties[0].type = "Single"; }},
        {"flags without group", [](SampleClass& s) { s.properties[0].flags = 1; }},
        {"group without flags", [](SampleClass& s) { s.properties[1].flags = 0; }},
        {"unknown group", [](SampleClass& s) { s.properties[1].group = "Misc"; }},
        {"word 7", [](SampleClass& s) { s.properties[0].reserved = 3; }},
        {"enumeration without names",
         [](SampleClass& s) { s.properties[1].enumeration = nullptr; }},
        {"stored field outside the data", [](SampleClass& s) { s.properties[1].param = 6; }},
        {"stored field wrapping around",
         [](SampleClass& s) { s.properties[1].param = 0xFFFFFFFE; }},
        {"stored Picture", [](SampleClass& s) { s.properties[0].type = "Picture"; }},
        {"property count past the rows", [](SampleClass& s) { s.def.propertyCount = -1; }},
        {"bad declaration", [](SampleClass& s) { s.methods[0].declaration = "Reset( )"; }},
        {"nil routine", [](SampleClass& s) { s.methods[0].routine = nullptr; }},
        {"setter without result",
         [](SampleClass& s) { s.methods[0].setter = s.methods[0].routine; }},
        {"interface list with a space",
         [](SampleClass& s) { s.def.interfaces = "IArray, IIterator"; }},
        {"stored fields overlapping", [](SampleClass& s) { s.properties[1].param = 2; },
         "overlaps \"Count\""},
        {"stored field on the same bytes", [](SampleClass& s) { s.properties[1].param = 0; },
         "overlaps \"Count\""},
        {"built-in type in other letter case",
         [](SampleClass& s) { s.methods[0].declaration = "Reset(n as integer)"; },
         "not the host's Integer"},
        {"result type in other letter case",
         [](SampleClass& s) { s.methods[0].declaration = "Reset() as BOOLEAN"; },
         "not the host's Boolean"},
    };
    for (const auto& c : cases) {
        // Each case gets a new host, so a violation left by one case cannot satisfy the next and
        // the name Sample is free again.
        Host h;
        SampleClass s;
        c.spoil(s);
        h.registerClass(&s.def);
        EXPECT_TRUE(reported(h.violations(), c.reported)) << c.what;
        // One bad row is enough to refuse the whole class, not just that property or method.
        EXPECT_EQ(h.findClass("Sample"), nullptr) << c.what;
    }
}

TEST_F(Records, InterfaceRowsCarryDeclarationsOnly) {
    MethodEntry rows[] = {{nullptr, nullptr, "Compare(a as Object,b as Object) as Integer"}};
    InterfaceDefinition good = {5, "IGood", rows, 1};
    host.registerInterface(&good);
    EXPECT_NE(host.findInterface("IGood"), nullptr);

    // The same kind of row with a routine filled in: valid in a class, a flaw in an interface.
    MethodEntry withRoutine[] = {{routine(+[](HostObject) {}), nullptr, "Go()"}};
    InterfaceDefinition bad = {5, "IBad", withRoutine, 1};
    host.registerInterface(&bad);
    EXPECT_EQ(host.findInterface("IBad"), nullptr);
    // The row itself is valid here; what the host must object to is the name, which the first
    // record already holds.
    InterfaceDefinition again = {5, "IGood", rows, 1};
    host.registerInterface(&again);
    // One violation for the routine in IBad and one for the second IGood. The valid record must
    // have added none.
    EXPECT_EQ(host.takeViolations().size(), 2u);
}

// A class naming an interface must declare all of its methods, whichever of
// the two is registered first.
TEST_F(Records, AClassNamingAnInterfaceDeclaresAllItsMethods) {
    MethodEntry rows[] = {{nullptr, nullptr, "HasNext() as Boolean"},
                          {nullptr, nullptr, "MoveFirst()"}};
    InterfaceDefinition iface = {5, "IWalk", rows, 2};
    auto hasNext = fn([](HostObject) -> HostBool { return 0; });
    // Before lacks MoveFirst, but the host cannot know that while IWalk is still unregistered. The
    // violation has to come when the interface arrives, so the host must go back over the classes
    // that named it.
    host.defineClass(
        UserClass{"Before", 0, nullptr, nullptr, {{"HasNext() as Boolean", hasNext}}, "IWalk"});
    host.registerInterface(&iface);
    // After is checked as it is registered, since IWalk is now known. Its second method is written
    // MoveFirst, without the parentheses of the interface's row, and that must still bring a
    // violation naming the class.
    host.defineClass(UserClass{"After",
                               0,
                               nullptr,
                               nullptr,
                               {{"HasNext() as Boolean", hasNext}, {"MoveFirst", hasNext}},
                               "IWalk"});
    auto v = host.takeViolations();
    // Fatal, because the next lines index the list. The order matters too: Before is reported when
    // the interface comes in, After only later.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NE(v[0].find("Before"), std::string::npos);
    EXPECT_NE(v[1].find("After"), std::string::npos);
}

// A valid control record, and the words the host writes into it.
struct SampleControl {
    // Two Booleans at offsets 0 and 1, so each takes a single byte. Busy has no group but carries
    // the flag value 2; unlike an ungrouped row of a class, it may not have flags 0, as a case
    // below shows.
    PropertyEntry properties[2] = {
        {"Appearance", "Shown", "Boolean", 1, directAccess(), directAccess(), 0, 0, 0, nullptr},
        {nullptr, "Busy", "Boolean", 2, directAccess(), directAccess(), 1, 0, 0, nullptr},
    };
    // The second value of each row is the word the host fills in, and it must be 0 on entry. The
    // declarations also cover the accepted spellings: no parentheses, empty ones, and a space
    // after each comma.
    EventEntry events[3] = {
        {"MouseExit", 0},
        {"KeyDown(charCode as Integer, keyCode as Integer, modifiers as Integer) as Boolean", 0},
        {"SelectionChanged()", 0},
    };
    ControlBehaviour behaviour{};
    // One host event named by its bare name and one by a full declaration. No test here raises
    // them, so the handlers need not take the coordinates.
    EventInstanceEntry instances[2] = {
        {"MouseMove", routine(+[](HostObject) {})},
        {"MouseDown(x as Integer,y as Integer) as Boolean", routine(+[](HostObject) {})}};
    // Version 6, where a class record has 5; the version case below uses 5 to show that the one is
    // not accepted for the other.
    ControlDefinition def = {6,
                             "Sample",
                             8,
                             {321, 169, 170, 171, 200},
                             properties,
                             2,
                             nullptr,
                             0,
                             events,
                             3,
                             &behaviour,
                             0,
                             instances,
                             2,
                             {0, 0, 0, 0, 0, 0}};
};

TEST_F(Records, AControlRecordGetsItsOffsetAndEventWords) {
    SampleControl c;
    host.registerControl(&c.def);
    ASSERT_NE(host.findClass("Sample"), nullptr);
    EXPECT_EQ(c.def.dataOffset, host.findClass("Sample")->dataOffset);
    EXPECT_GE(c.def.dataOffset, hostrt::kFirstDataOffset);
    // A set drops duplicates, so three entries at the end prove that the three words differ as
    // well as being nonzero.
    std::set<std::uint32_t> words;
    for (auto& e : c.events) {
        EXPECT_NE(e.hostWord, 0u) << e.declaration;
        words.insert(e.hostWord);
    }
    EXPECT_EQ(words.size(), 3u);
}

TEST_F(Records, EveryControlFlawIsAViolation) {
    const auto handler = routine(+[](HostObject) {});
    // The event instance cases separate three mistakes. A name the host has no event for is
    // refused, and so is SelectionChanged, which exists only because this control declares it. A
    // known event with another shape does not fit: MouseDown without its Boolean result, MouseMove
    // without y. Two rows for one event clash even when spelled differently, as the bare MouseMove
    // of row 0 and the full declaration put into row 1.
    const std::vector<Flaw<SampleControl>> cases = {
        {"version", [](SampleControl& c) { c.def.version = 5; }},
        {"reserved word", [](SampleControl& c) { c.def.reserved18[5] = 1; }},
        {"event word filled", [](SampleControl& c) { c.events[2].hostWord = 7; }},
        {"event declaration", [](SampleControl& c) { c.events[2].declaration = "Changed(x)"; }},
        {"nil behaviour", [](SampleControl& c) { c.def.behaviour = nullptr; }},
        {"run-time property flags", [](SampleControl& c) { c.properties[1].flags = 0; }},
        {"nil event instance handler", [](SampleControl& c) { c.instances[0].handler = nullptr; }},
        {"event declared twice", [](SampleControl& c) { c.events[2].declaration = "MouseExit"; },
         "declared twice"},
        {"event type in other letter case",
         [](SampleControl& c) { c.events[2].declaration = "SelectionChanged(n as integer)"; },
         "not the host's Integer"},
        {"event instance of no host event",
         [](SampleControl& c) { c.instances[0].name = "MouseWheel"; }, "no such control event"},
        {"event instance misspelt", [](SampleControl& c) { c.instances[0].name = "MouseMov"; },
         "no such control event"},
        {"event instance of a declared event",
         [](SampleControl& c) { c.instances[0].name = "SelectionChanged()"; },
         "no such control event"},
        {"event instance without the host's result",
         [](SampleControl& c) { c.instances[1].name = "MouseDown(x as Integer,y as Integer)"; },
         "does not fit"},
        {"event instance with other parameters",
         [](SampleControl& c) { c.instances[0].name = "MouseMove(x as Integer)"; }, "does not fit"},
        {"host event handled twice",
         [](SampleControl& c) { c.instances[1].name = "MouseMove(x as Integer,y as Integer)"; },
         "handled twice"},
        {"stored fields overlapping", [](SampleControl& c) { c.properties[1].param = 0; },
         "overlaps \"Shown\""},
        {"a slot between the host's",
         [handler](SampleControl& c) { c.behaviour.slot[11] = handler; }, "slot 11"},
        {"the last slot", [handler](SampleControl& c) { c.behaviour.slot[24] = handler; },
         "slot 24"},
    };
    for (const auto& c : cases) {
        Host h;
        SampleControl s;
        c.spoil(s);
        h.registerControl(&s.def);
        // The text makes sure the intended flaw was found and not another: Busy moved to offset 0
        // must be reported as overlapping Shown.
        EXPECT_TRUE(reported(h.violations(), c.reported)) << c.what;
        EXPECT_EQ(h.findClass("Sample"), nullptr) << c.what;
    }
}

// Every slot the host defines may be filled, and a host event may be named
// by its name alone or by a declaration of the host's shape.
TEST_F(Records, TheHostsSlotsAndEventsAreAccepted) {
    SampleControl c;
    const auto handler = routine(+[](HostObject) {});
    // One handler serves all the slots, because only the registration is tested and no control is
    // placed.
    for (BehaviourSlot slot :
         {kConstructSlot, kDestroySlot, kPaintSlot, kMouseDownSlot, kMouseDragSlot, kMouseUpSlot,
          kGotFocusSlot, kLostFocusSlot, kKeyDownSlot, kOpenSlot, kCloseSlot, kDrawIntoSlot,
          kStateChangedSlot, kMouseWheelSlot})
        c.behaviour.slot[slot] = handler;
    // This spelling has a space after the comma, while the sample's MouseDown has none; both fit
    // the host's shape.
    c.instances[0].name = "MouseDrag(x as Integer, y as Integer)";
    c.instances[1].name = "MouseExit()";
    host.registerControl(&c.def);
    EXPECT_NE(host.findClass("Sample"), nullptr);
}

// A declaration may name a class or interface registered after it, so type
// names are checked once everything is in; the fixture asks for it at the
// end of every test.
TEST_F(Records, TypeNamesMustNameAClassOrInterfaceOnceAllIsRegistered) {
    // A separate host, because the misspelt names below stay registered and the fixture's own
    // check at the end would go over them as well.
    Host h;
    auto none = fn([](HostObject) {});
    // Append and Walk use names that are registered further down, Insert and Count use misspelt
    // ones, and Paint uses types that need no registration by the test.
    h.defineClass(
        UserClass{"Tree",
                  0,
                  nullptr,
                  nullptr,
                  {{"Append(node as TreeViewNode)", none},
                   {"Walk(w as IWalker) as TreeViewNode", none},
                   {"Insert(node as TreeVewNode)", none},
                   {"Count() as Intger", none},
                   {"Paint(g as Graphics,p as Picture,v as Variant,o as Object)", none}}});
    SampleControl c;
    c.events[2].declaration = "NodeExpanded(node as TreeVewNode,nodeIndex as Integer)";
    h.registerControl(&c.def);
    // Nothing may be reported yet, not even the misspelt names: at this point they look just like
    // TreeViewNode, which is still to come.
    ASSERT_TRUE(h.violations().empty());
    h.defineClass(UserClass{"TreeViewNode", 0});
    MethodEntry rows[] = {{nullptr, nullptr, "Visit(node as TreeViewNode)"},
                          {nullptr, nullptr, "Done() as Sngle"}};
    InterfaceDefinition walker = {5, "IWalker", rows, 2};
    h.registerInterface(&walker);
    h.checkTypeNames();
    auto v = h.takeViolations();
    // Two from Tree, one from the control's event and one from the interface's own row. The names
    // that were merely late must add nothing.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(reported(v, "\"Insert(node as TreeVewNode)\": no class or interface is named "
                            "TreeVewNode"));
    EXPECT_TRUE(reported(v, "\"Count() as Intger\": no class or interface is named Intger"));
    EXPECT_TRUE(reported(v, "control Sample \"NodeExpanded"));
    EXPECT_TRUE(reported(v, "interface IWalker \"Done() as Sngle\""));
}

} // namespace
} // namespace vell::test
