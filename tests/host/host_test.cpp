// The host runtime's own behaviour: how strictly it reads records, how it
// counts lives, and how it answers lookups.
#include "support/host_test.h"

#include <functional>
#include <set>

namespace vell::test {
namespace {

using hostrt::DeclarationStyle;
using hostrt::parseDeclaration;

TEST(Declarations, AcceptExactlyTheWrittenForms) {
    struct Case {
        const char* text;
        DeclarationStyle style;
        bool ok;
    };
    const Case cases[] = {
        {"MoveFirst()", DeclarationStyle::Method, true},
        {"Restore", DeclarationStyle::Method, true},
        {"Count() as Integer", DeclarationStyle::Method, true},
        {"Insert(Where as Integer,item as Object)", DeclarationStyle::Method, true},
        {"NodeFromPoint(x as Integer,y as Integer,ByRef nodeIndex as Integer) as TreeViewNode",
         DeclarationStyle::Method, true},
        {"Insert(Where as Integer, item as Object)", DeclarationStyle::Method, false},
        {"KeyDown(charCode as Integer, keyCode as Integer, modifiers as Integer) as Boolean",
         DeclarationStyle::Event, true},
        {"MouseExit", DeclarationStyle::Event, true},
        {"Count()as Integer", DeclarationStyle::Method, false},
        {"Count as Integer", DeclarationStyle::Method, false},
        {"Count() As Integer", DeclarationStyle::Method, false},
        {"Append(item Object)", DeclarationStyle::Method, false},
        {"Append(item as Object", DeclarationStyle::Method, false},
        {"Append(item as Object,)", DeclarationStyle::Method, false},
        {"(x as Integer)", DeclarationStyle::Method, false},
        {"", DeclarationStyle::Method, false},
        {"Get Next()", DeclarationStyle::Method, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDeclaration(c.text, c.style).has_value(), c.ok) << c.text;

    auto d = parseDeclaration("Swap(ElementA as Integer,ByRef b as Integer) as Boolean",
                              DeclarationStyle::Method);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name, "Swap");
    ASSERT_EQ(d->parameters.size(), 2u);
    EXPECT_FALSE(d->parameters[0].byRef);
    EXPECT_TRUE(d->parameters[1].byRef);
    EXPECT_EQ(d->parameters[1].type, "Integer");
    EXPECT_EQ(d->result, "Boolean");
}

// A valid class record that each case below spoils in one way.
struct SampleClass {
    const char* const names[2] = {"One", "Two"};
    PropertyEntry properties[2] = {
        {nullptr, "Count", "Integer", 0, directAccess(), nullptr, 0, 0, 0, nullptr},
        {"Behavior", "Mode", "Integer", 1, directAccess(), directAccess(), 4, 0, 2, names},
    };
    MethodEntry methods[1] = {{routine(+[](HostObject) {}), nullptr, "Reset()"}};
    ClassDefinition def = {5,       "Sample",     nullptr,    8,     0,
                           nullptr, nullptr,      properties, 2,     methods,
                           1,       {0, 0, 0, 0}, nullptr,    {0, 0}};
};

class Records : public HostTest {};

TEST_F(Records, AValidRecordIsRegisteredAndGetsTheDataOffset) {
    SampleClass s;
    host.registerClass(&s.def);
    ASSERT_NE(host.findClass("Sample"), nullptr);
    EXPECT_EQ(s.def.dataOffset, hostrt::kDataOffset);
    EXPECT_NE(s.def.dataOffset, 0u);
}

TEST_F(Records, EveryFlawIsAViolationAndTheClassIsRefused) {
    const std::vector<std::pair<const char*, std::function<void(SampleClass&)>>> cases = {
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
    };
    for (auto& [what, spoil] : cases) {
        Host h;
        SampleClass s;
        spoil(s);
        h.registerClass(&s.def);
        EXPECT_FALSE(h.violations().empty()) << what;
        EXPECT_EQ(h.findClass("Sample"), nullptr) << what;
    }
}

TEST_F(Records, InterfaceRowsCarryDeclarationsOnly) {
    MethodEntry rows[] = {{nullptr, nullptr, "Compare(a as Object,b as Object) as Integer"}};
    InterfaceDefinition good = {5, "IGood", rows, 1};
    host.registerInterface(&good);
    EXPECT_NE(host.findInterface("IGood"), nullptr);

    MethodEntry withRoutine[] = {{routine(+[](HostObject) {}), nullptr, "Go()"}};
    InterfaceDefinition bad = {5, "IBad", withRoutine, 1};
    host.registerInterface(&bad);
    EXPECT_EQ(host.findInterface("IBad"), nullptr);
    InterfaceDefinition again = {5, "IGood", rows, 1};
    host.registerInterface(&again);
    EXPECT_EQ(host.takeViolations().size(), 2u);
}

// A class naming an interface must declare all of its methods, whichever of
// the two is registered first.
TEST_F(Records, AClassNamingAnInterfaceDeclaresAllItsMethods) {
    MethodEntry rows[] = {{nullptr, nullptr, "HasNext() as Boolean"},
                          {nullptr, nullptr, "MoveFirst()"}};
    InterfaceDefinition iface = {5, "IWalk", rows, 2};
    auto hasNext = fn([](HostObject) -> HostBool { return 0; });
    host.defineClass(
        UserClass{"Before", 0, nullptr, nullptr, {{"HasNext() as Boolean", hasNext}}, "IWalk"});
    host.registerInterface(&iface);
    host.defineClass(UserClass{"After",
                               0,
                               nullptr,
                               nullptr,
                               {{"HasNext() as Boolean", hasNext}, {"MoveFirst", hasNext}},
                               "IWalk"});
    auto v = host.takeViolations();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NE(v[0].find("Before"), std::string::npos);
    EXPECT_NE(v[1].find("After"), std::string::npos);
}

// A plug-in that ignores the InstanceData offset writes into the guard bytes
// in front of its data, or past its end; the host reports it and carries on.
TEST_F(Records, WritesOutsideTheInstanceDataAreCaught) {
    for (int word = -6; word <= 1; ++word) {
        static int target;
        target = word;
        Host h;
        h.defineClass(UserClass{"Careless", 4, fn([](HostObject self) {
                                    std::int32_t* data = reinterpret_cast<std::int32_t*>(
                                        reinterpret_cast<char*>(self) + hostrt::kDataOffset);
                                    data[target] = 0x12345678;
                                })});
        HostObject o = h.newInstance("Careless");
        h.unlock(o);
        auto v = h.takeViolations();
        if (word == 0) {
            EXPECT_TRUE(v.empty());
        } else {
            ASSERT_EQ(v.size(), 1u) << "word " << word;
            EXPECT_NE(v[0].find("outside its InstanceData"), std::string::npos);
        }
        EXPECT_TRUE(h.account().empty());
    }
}

// A valid control record, and the words the host writes into it.
struct SampleControl {
    PropertyEntry properties[2] = {
        {"Appearance", "Shown", "Boolean", 1, directAccess(), directAccess(), 0, 0, 0, nullptr},
        {nullptr, "Busy", "Boolean", 2, directAccess(), directAccess(), 1, 0, 0, nullptr},
    };
    EventEntry events[3] = {
        {"MouseExit", 0},
        {"KeyDown(charCode as Integer, keyCode as Integer, modifiers as Integer) as Boolean", 0},
        {"SelectionChanged()", 0},
    };
    ControlBehaviour behaviour{};
    EventInstanceEntry instances[2] = {
        {"MouseMove", routine(+[](HostObject) {})},
        {"MouseDown(x as Integer,y as Integer) as Boolean", routine(+[](HostObject) {})}};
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
    EXPECT_EQ(c.def.dataOffset, hostrt::kDataOffset);
    std::set<std::uint32_t> words;
    for (auto& e : c.events) {
        EXPECT_NE(e.hostWord, 0u) << e.declaration;
        words.insert(e.hostWord);
    }
    EXPECT_EQ(words.size(), 3u);
}

TEST_F(Records, EveryControlFlawIsAViolation) {
    const std::vector<std::pair<const char*, std::function<void(SampleControl&)>>> cases = {
        {"version", [](SampleControl& c) { c.def.version = 5; }},
        {"reserved word", [](SampleControl& c) { c.def.reserved18[5] = 1; }},
        {"event word filled", [](SampleControl& c) { c.events[2].hostWord = 7; }},
        {"event declaration", [](SampleControl& c) { c.events[2].declaration = "Changed(x)"; }},
        {"nil behaviour", [](SampleControl& c) { c.def.behaviour = nullptr; }},
        {"run-time property flags", [](SampleControl& c) { c.properties[1].flags = 0; }},
        {"nil event instance handler", [](SampleControl& c) { c.instances[0].handler = nullptr; }},
    };
    for (auto& [what, spoil] : cases) {
        Host h;
        SampleControl c;
        spoil(c);
        h.registerControl(&c.def);
        EXPECT_FALSE(h.violations().empty()) << what;
        EXPECT_EQ(h.findClass("Sample"), nullptr) << what;
    }
}

class Lives : public HostTest {
  protected:
    static inline int destroyed = 0;
    void SetUp() override {
        destroyed = 0;
        host.defineClass(UserClass{"Thing", 4, nullptr, fn([](HostObject) { ++destroyed; })});
    }
};

TEST_F(Lives, ObjectsAreCountedAndDestroyedAtZero) {
    HostObject o = host.newInstance("Thing");
    EXPECT_EQ(host.refCount(o), 1);
    host.lock(o);
    host.unlock(o);
    EXPECT_EQ(destroyed, 0);
    host.unlock(o);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(host.alive(o));
    host.lock(static_cast<HostObject>(nullptr));
    host.unlock(static_cast<HostObject>(nullptr));
    EXPECT_TRUE(host.violations().empty());
}

TEST_F(Lives, ReleasingWhatIsNotAliveIsReported) {
    HostObject o = host.newInstance("Thing");
    host.unlock(o);
    host.unlock(o);
    HostString s = host.newString("x");
    host.unlock(s);
    host.unlock(s);
    EXPECT_EQ(host.takeViolations().size(), 2u);
}

// Freed blocks are not handed out again at once, so a stale release cannot
// land on a newer object or string that took the same address.
TEST_F(Lives, AStaleReleaseNeverHitsANewerObject) {
    HostObject old = host.newInstance("Thing");
    host.unlock(old);
    std::vector<HostObject> newer;
    for (int i = 0; i < 100; ++i) newer.push_back(host.newInstance("Thing"));
    host.unlock(old);
    EXPECT_EQ(host.takeViolations().size(), 1u);
    for (HostObject o : newer) {
        EXPECT_EQ(host.refCount(o), 1);
        host.unlock(o);
    }
}

TEST_F(Lives, AStaleReleaseNeverHitsANewerString) {
    HostString old = host.newString("old");
    host.unlock(old);
    std::vector<HostString> newer;
    for (int i = 0; i < 100; ++i) newer.push_back(host.newString("new"));
    host.unlock(old);
    EXPECT_EQ(host.takeViolations().size(), 1u);
    for (HostString s : newer) {
        EXPECT_EQ(host.refCount(s), 1);
        EXPECT_EQ(Host::text(s), "new");
        host.unlock(s);
    }
}

TEST_F(Lives, TheAccountNamesWhatIsStillAlive) {
    HostObject o = host.newInstance("Thing");
    HostString s = host.newString("kept");
    auto account = host.account();
    ASSERT_EQ(account.size(), 2u);
    EXPECT_NE((account[0] + account[1]).find("Thing"), std::string::npos);
    EXPECT_NE((account[0] + account[1]).find("\"kept\""), std::string::npos);
    host.unlock(o);
    host.unlock(s);
}

TEST_F(Lives, StringsKeepTheHostRecordLayout) {
    HostString s = host.newString(std::string("a\0b", 3));
    const auto* words = reinterpret_cast<const std::uint32_t*>(s);
    const char* buffer = reinterpret_cast<const char*>(words[1]);
    EXPECT_EQ(buffer[1], 'a');
    EXPECT_EQ(buffer[3], 'b');
    EXPECT_EQ(buffer[4], '\0');
    EXPECT_EQ(words[3], 3u);
    EXPECT_EQ(Host::text(s), std::string("a\0b", 3));
    host.lock(s);
    EXPECT_EQ(host.refCount(s), 2);
    host.unlock(s);
    host.unlock(s);
}

TEST_F(Lives, VariantsBoxValuesAndHoldTheirObject) {
    HostObject thing = host.newInstance("Thing");
    HostObject boxed = host.newVariant(thing);
    EXPECT_EQ(host.refCount(thing), 2);
    host.unlock(thing);
    EXPECT_EQ(std::get<HostObject>(host.variantValue(boxed)), thing);
    host.unlock(boxed);
    EXPECT_EQ(destroyed, 1);

    HostObject n = host.newVariant(std::int32_t{42});
    HostObject c = host.newVariant(Color{0x102030});
    HostObject t = host.newVariant(std::string("text"));
    EXPECT_EQ(std::get<std::int32_t>(host.variantValue(n)), 42);
    EXPECT_EQ(std::get<Color>(host.variantValue(c)).rgb, 0x102030u);
    EXPECT_EQ(std::get<std::string>(host.variantValue(t)), "text");
    for (HostObject v : {n, c, t}) host.unlock(v);
}

TEST_F(Lives, ConstructionRunsTheConstructorThenTheConstructorMethod) {
    static std::string order;
    order.clear();
    host.defineClass(UserClass{"Made",
                               4,
                               fn([](HostObject) { order += "constructor;"; }),
                               nullptr,
                               {{"Made(n as Integer)", fn([](HostObject, std::int32_t n) {
                                     order += "method " + std::to_string(n) + ";";
                                 })}}});
    HostObject o = host.construct("Made", "Made(n as Integer)", 5);
    EXPECT_EQ(order, "constructor;method 5;");
    host.unlock(o);
}

class Lookups : public HostTest {
  protected:
    void SetUp() override {
        static MethodEntry rows[] = {
            {nullptr, nullptr, "Compare(a as Variant,b as Variant) as Integer"}};
        static InterfaceDefinition iface = {5, "IVariantComparer", rows, 1};
        host.registerInterface(&iface);
        auto compare = fn([](HostObject, HostObject, HostObject) -> std::int32_t { return 0; });
        host.defineClass(UserClass{"Listed",
                                   0,
                                   nullptr,
                                   nullptr,
                                   {{"Compare(a as Variant,b as Variant) as Integer", compare}},
                                   "IVariantComparer"});
        host.defineClass(UserClass{"Unlisted",
                                   0,
                                   nullptr,
                                   nullptr,
                                   {{"Compare(a as Variant,b as Variant) as Integer", compare}}});
        host.defineClass(UserClass{"WrongShape",
                                   0,
                                   nullptr,
                                   nullptr,
                                   {{"Compare(a as Object,b as Object) as Integer", compare}},
                                   "IVariantComparer"});
        // The host reports the missing Variant form at registration.
        EXPECT_EQ(host.takeViolations().size(), 1u);
    }
    Routine interfaceRoutine(HostObject o, const char* iface, const char* method) {
        using Fn = Routine (*)(HostObject, const char*, const char*);
        return reinterpret_cast<Fn>(host.resolve("GetInterfaceRoutine"))(o, iface, method);
    }
};

TEST_F(Lookups, InterfaceRoutinesOnlyForListedInterfacesAndDeclaredMethods) {
    struct Case {
        const char* cls;
        const char* iface;
        const char* method;
        bool found;
    };
    const Case cases[] = {
        {"Listed", "IVariantComparer", "Compare", true},
        {"Listed", "IVariantComparer", "compare", false},
        {"Listed", "IComparer", "Compare", false},
        {"Unlisted", "IVariantComparer", "Compare", false},
        {"WrongShape", "IVariantComparer", "Compare", false},
    };
    for (const Case& c : cases) {
        HostObject o = host.newInstance(c.cls);
        EXPECT_EQ(interfaceRoutine(o, c.iface, c.method) != nullptr, c.found)
            << c.cls << " " << c.iface << "." << c.method;
        host.unlock(o);
    }
    EXPECT_EQ(interfaceRoutine(nullptr, "IVariantComparer", "Compare"), nullptr);
}

TEST_F(Lookups, ObjectMethodsByExactDeclarationAndGlobalsFromTheTable) {
    HostObject o = host.newInstance("Listed");
    EXPECT_NE(host.loadObjectMethod(o, "Compare(a as Variant,b as Variant) as Integer"), nullptr);
    EXPECT_EQ(host.loadObjectMethod(o, "Compare(a as Variant, b as Variant) as Integer"), nullptr);
    EXPECT_EQ(host.loadObjectMethod(nullptr, "Compare(a as Variant,b as Variant) as Integer"),
              nullptr);
    host.unlock(o);

    using Global = Routine (*)(const char*, const char*);
    auto load = reinterpret_cast<Global>(host.resolve("REALLoadGlobalMethod"));
    Routine light = fn([]() -> std::uint32_t { return 0xDDDDDD; });
    host.setGlobalMethod("", "LightBevelColor() as Color", light);
    EXPECT_EQ(load("", "LightBevelColor() as Color"), light);
    host.removeGlobalMethod("", "LightBevelColor() as Color");
    EXPECT_EQ(load("", "LightBevelColor() as Color"), nullptr);
}

TEST_F(Lookups, CallsWhoseArgumentsDoNotFitTheDeclarationAreRefused) {
    HostObject o = host.newInstance("Listed");
    host.call<std::int32_t>(o, "Compare(a as Variant,b as Variant) as Integer", 1, 2);
    host.call<bool>(o, "Compare(a as Variant,b as Variant) as Integer", o, o);
    host.call<std::int32_t>(o, "Compare(a as Variant,b as Variant) as Integer", o);
    host.call(o, "Missing()");
    EXPECT_EQ(host.takeViolations().size(), 5u); // one for each of the two wrong arguments
    EXPECT_EQ(host.call<std::int32_t>(o, "Compare(a as Variant,b as Variant) as Integer", o, o), 0);
    host.unlock(o);
}

TEST_F(Lookups, TheResolverRecordsEveryQuestionAndHooksMayChangeAnswers) {
    host.setResolverHook([](std::string_view name, int call, void* answer) -> void* {
        return name == "REALLockObject" && call == 2 ? nullptr : answer;
    });
    EXPECT_NE(host.resolve("REALLockObject"), nullptr);
    EXPECT_EQ(host.resolve("REALLockObject"), nullptr);
    EXPECT_NE(host.resolve("REALLockObject"), nullptr);
    EXPECT_EQ(host.resolve("NoSuchEntry"), nullptr);
    EXPECT_EQ(host.timesAsked("REALLockObject"), 3);
    EXPECT_EQ(host.askedNames().back(), "NoSuchEntry");
}

} // namespace
} // namespace vell::test
