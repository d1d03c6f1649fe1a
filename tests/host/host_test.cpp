// The host runtime's own behaviour: how it reads declarations, how it counts
// lives, and how it answers lookups.
#include "support/host_test.h"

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
