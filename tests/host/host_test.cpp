// The host runtime's own behaviour: how it reads declarations and how it
// answers lookups.
#include "support/host_test.h"

namespace vell::test {
namespace {

using hostrt::DeclarationStyle;
using hostrt::parseDeclaration;

// Runs each text through parseDeclaration and compares only whether a value came back, so a row
// says nothing about the parsed parts; the Swap declaration after the loop covers those.
TEST(Declarations, AcceptExactlyTheWrittenForms) {
    struct Case {
        const char* text;
        // Passed to the parser with the text, so each row is judged under the one style it names.
        DeclarationStyle style;
        bool ok;
    };
    // Many refused rows sit one slip away from an accepted one. "Count() as Integer" passes, while
    // "Count()as Integer" lacks the space before the keyword and "Count as Integer" gives a result
    // without parentheses. "Restore" and "MouseExit" show that a bare name is enough when there is
    // no result.
    const Case cases[] = {
        {"MoveFirst()", DeclarationStyle::Method, true},
        {"Restore", DeclarationStyle::Method, true},
        {"Count() as Integer", DeclarationStyle::Method, true},
        {"Insert(Where as Integer,item as Object)", DeclarationStyle::Method, true},
        {"NodeFromPoint(x as Integer,y as Integer,ByRef nodeIndex as Integer) as TreeViewNode",
         DeclarationStyle::Method, true},
        // The language reads its keywords in any case, and a single space may
        // follow a comma, in methods as in events.
        {"Insert(Where as Integer, item as Object)", DeclarationStyle::Method, true},
        {"Insert(Where as Integer,  item as Object)", DeclarationStyle::Method, false},
        {"Move(node As TreeViewNode, target As TreeViewNode) As Boolean", DeclarationStyle::Method,
         true},
        {"KeyDown(charCode as Integer, keyCode as Integer, modifiers as Integer) as Boolean",
         DeclarationStyle::Event, true},
        {"MouseExit", DeclarationStyle::Event, true},
        {"Count()as Integer", DeclarationStyle::Method, false},
        {"Count as Integer", DeclarationStyle::Method, false},
        {"Count() As Integer", DeclarationStyle::Method, true},
        {"Count() Asx Integer", DeclarationStyle::Method, false},
        {"Changing(node As TreeViewNode, newState As Integer) As Boolean", DeclarationStyle::Event,
         true},
        {"Changing(node As TreeViewNode) AS Boolean", DeclarationStyle::Event, true},
        {"Changing(node Asx TreeViewNode)", DeclarationStyle::Event, false},
        {"Append(item Object)", DeclarationStyle::Method, false},
        {"Append(item as Object", DeclarationStyle::Method, false},
        {"Append(item as Object,)", DeclarationStyle::Method, false},
        {"(x as Integer)", DeclarationStyle::Method, false},
        {"", DeclarationStyle::Method, false},
        {"Get Next()", DeclarationStyle::Method, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDeclaration(c.text, c.style).has_value(), c.ok) << c.text;

    // One declaration that mixes a plain and a ByRef parameter and has a result, so that each part
    // of the parse can be checked.
    auto d = parseDeclaration("Swap(ElementA as Integer,ByRef b as Integer) as Boolean",
                              DeclarationStyle::Method);
    // Stops the test here if the parse failed, because the lines below dereference the optional.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name, "Swap");
    ASSERT_EQ(d->parameters.size(), 2u);
    EXPECT_FALSE(d->parameters[0].byRef);
    // ByRef ends up in this flag and is not left in the type, which is still plain "Integer"
    // below.
    EXPECT_TRUE(d->parameters[1].byRef);
    EXPECT_EQ(d->parameters[1].type, "Integer");
    EXPECT_EQ(d->result, "Boolean");
}

// Gives each test three classes that differ in one respect: whether they list the interface, and
// whether their method matches its declaration.
class Lookups : public HostTest {
  protected:
    void SetUp() override {
        // Static, like iface below, because iface points to these rows and the host is given the
        // address of iface; both must outlive SetUp.
        static MethodEntry rows[] = {
            {nullptr, nullptr, "Compare(a as Variant,b as Variant) as Integer"}};
        static InterfaceDefinition iface = {5, "IVariantComparer", rows, 1};
        host.registerInterface(&iface);
        // Takes the object itself and then the two arguments; Variant parameters arrive as
        // HostObject. The fixed 0 is the result that the last call in the argument test expects.
        auto compare = fn([](HostObject, HostObject, HostObject) -> std::int32_t { return 0; });
        host.defineClass(UserClass{"Listed",
                                   0,
                                   nullptr,
                                   nullptr,
                                   {{"Compare(a as Variant,b as Variant) as Integer", compare}},
                                   "IVariantComparer"});
        // Has the same method as Listed but names no interface, so a matching method alone must
        // not be enough.
        host.defineClass(UserClass{"Unlisted",
                                   0,
                                   nullptr,
                                   nullptr,
                                   {{"Compare(a as Variant,b as Variant) as Integer", compare}}});
        // Names the interface but declares Object parameters where it asks for Variant.
        host.defineClass(UserClass{"WrongShape",
                                   0,
                                   nullptr,
                                   nullptr,
                                   {{"Compare(a as Object,b as Object) as Integer", compare}},
                                   "IVariantComparer"});
        // The host reports the missing Variant form at registration.
        EXPECT_EQ(host.takeViolations().size(), 1u);
    }
    // Asks through the resolver by entry name. The cast must match the entry's real signature,
    // since nothing checks it.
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
    // Only the first row is found. Each other row changes one thing: the case of the method name,
    // the interface asked for, a class that lists no interface, or a method of the wrong shape.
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
        // Gives back the one reference that newInstance returned, so no object outlives its row.
        host.unlock(o);
    }
    EXPECT_EQ(interfaceRoutine(nullptr, "IVariantComparer", "Compare"), nullptr);
}

TEST_F(Lookups, ObjectMethodsByExactDeclarationAndGlobalsFromTheTable) {
    HostObject o = host.newInstance("Listed");
    EXPECT_NE(host.loadObjectMethod(o, "Compare(a as Variant,b as Variant) as Integer"), nullptr);
    // One space after the comma is enough to miss. The parser accepts both spellings, but this
    // lookup compares the text as written.
    EXPECT_EQ(host.loadObjectMethod(o, "Compare(a as Variant, b as Variant) as Integer"), nullptr);
    EXPECT_EQ(host.loadObjectMethod(nullptr, "Compare(a as Variant,b as Variant) as Integer"),
              nullptr);
    host.unlock(o);

    using Global = Routine (*)(const char*, const char*);
    auto load = reinterpret_cast<Global>(host.resolve("REALLoadGlobalMethod"));
    Routine light = fn([]() -> std::uint32_t { return 0xDDDDDD; });
    host.setGlobalMethod("", "LightBevelColor() as Color", light);
    EXPECT_EQ(load("", "LightBevelColor() as Color"), light);
    // The entry resolved earlier is used again after the removal, which shows that it consults the
    // table at each call.
    host.removeGlobalMethod("", "LightBevelColor() as Color");
    EXPECT_EQ(load("", "LightBevelColor() as Color"), nullptr);
}

TEST_F(Lookups, CallsWhoseArgumentsDoNotFitTheDeclarationAreRefused) {
    HostObject o = host.newInstance("Listed");
    host.call<std::int32_t>(o, "Compare(a as Variant,b as Variant) as Integer", 1, 2);
    host.call<bool>(o, "Compare(a as Variant,b as Variant) as Integer", o, o);
    host.call<std::int32_t>(o, "Compare(a as Variant,b as Variant) as Integer", o);
    host.call(o, "Missing()");
    // The sum is 2 + 1 + 1 + 1: two integers passed for Variants, a bool result where Integer is
    // declared, one argument instead of two, and a method the class lacks.
    EXPECT_EQ(host.takeViolations().size(), 5u); // one for each of the two wrong arguments
    EXPECT_EQ(host.call<std::int32_t>(o, "Compare(a as Variant,b as Variant) as Integer", o, o), 0);
    host.unlock(o);
}

TEST_F(Lookups, TheResolverRecordsEveryQuestionAndHooksMayChangeAnswers) {
    // The hook sees the name, which request for that name this is, counted from 1, and the answer
    // about to be given; what it returns is what the asker gets. Here only the second request for
    // REALLockObject turns null, and the third gets the real entry again.
    host.setResolverHook([](std::string_view name, int call, void* answer) -> void* {
        return name == "REALLockObject" && call == 2 ? nullptr : answer;
    });
    EXPECT_NE(host.resolve("REALLockObject"), nullptr);
    EXPECT_EQ(host.resolve("REALLockObject"), nullptr);
    EXPECT_NE(host.resolve("REALLockObject"), nullptr);
    EXPECT_EQ(host.resolve("NoSuchEntry"), nullptr);
    // The request answered with null counts too. Another request for this name earlier in the test
    // would shift both this total and the call the hook picks.
    EXPECT_EQ(host.timesAsked("REALLockObject"), 3);
    // Names without an entry are recorded as well, in the order asked.
    EXPECT_EQ(host.askedNames().back(), "NoSuchEntry");
}

} // namespace
} // namespace vell::test
