// The host binding as a plug-in carries it: the entry sequence, lazy and eager
// slots, neutral results, stored properties and assignable methods.
#include "support/host_test.h"

#include "hostbinding/methodslot.h"
#include "hostbinding/refcounted.h"

namespace vell::test {
namespace {

// Loads plug-ins into a simulated host and checks the binding from the host's side: which names
// were asked for and how often, what was registered, and what reached the instance data. Some
// tests load the deliverables named here, each into a host of its own; the others drive the class
// "Probe" through the fixture's host and end by giving back the references they hold. Because
// start-up resolves names while a plug-in loads, a missing entry or resolver hook meant to affect
// it has to be set up before the load. The last tests need no host and exercise reference counting
// and method slots directly.
const std::vector<std::string> kDeliverables = {
    "VellTreeView", "VellObjectCollection", "VellObjectArray", "VellInterfaces", "VellGammaLib"};

class Binding : public HostTest {
  protected:
    // Loads the probe plug-in and returns a new instance holding one reference, which the test
    // must unlock. The null check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    HostObject probe() {
        load("VellProbe");
        HostObject p = host.newInstance("Probe");
        EXPECT_NE(p, nullptr);
        return p;
    }
};

TEST_F(Binding, EveryDeliverableDeclaresItsVersionFirst) {
    for (const std::string& name : kDeliverables) {
        // A fresh host for each name keeps the list of asked names free of what an earlier
        // deliverable asked for.
        Host h;
        ASSERT_TRUE(h.load(name)) << name;
        ASSERT_FALSE(h.askedNames().empty()) << name;
        EXPECT_EQ(h.askedNames().front(), "RegisterPluginVersion") << name;
        // Comparing with a one-element list also proves that the version is declared exactly once.
        EXPECT_EQ(h.declaredVersions(), std::vector<std::int32_t>{name == "VellTreeView" ? 6 : 5})
            << name;
        EXPECT_TRUE(h.violations().empty()) << name;
    }
}

TEST_F(Binding, AResolverThatKnowsNoNamesRegistersNothing) {
    for (const std::string& name : kDeliverables) {
        Host h;
        // The entries must go before the load, since start-up asks for them during it. The load
        // itself still succeeds.
        h.removeAllEntries();
        ASSERT_TRUE(h.load(name)) << name;
        EXPECT_TRUE(h.registrations().empty()) << name;
        EXPECT_TRUE(h.declaredVersions().empty()) << name;
        EXPECT_TRUE(h.violations().empty()) << name;
    }
}

TEST_F(Binding, EagerEntriesAreBoundInOrderBeforeTheGate) {
    struct Case {
        const char* deliverable;
        // The complete list of names in order, so an extra, missing or swapped request fails the
        // comparison.
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"VellObjectArray",
         {"RegisterPluginVersion", "REALUnlockObject", "REALLockObject", "REALGetRBVersion"}},
        {"VellObjectCollection",
         {"RegisterPluginVersion", "REALUnlockObject", "REALLockObject", "REALLockString",
          "REALUnlockString", "REALGetRBVersion"}},
        {"VellTreeView", {"RegisterPluginVersion", "REALGetRBVersion"}},
    };
    for (const Case& c : cases) {
        Host h;
        h.setVersion(1.0); // below every gate: start-up stops after the version query
        ASSERT_TRUE(h.load(c.deliverable));
        EXPECT_EQ(h.askedNames(), c.asked) << c.deliverable;
        EXPECT_TRUE(h.registrations().empty()) << c.deliverable;
    }
}

TEST_F(Binding, NeutralResultsWhileTheHostLacksTheEntry) {
    // Only registration is offered, so every other wrapper finds nothing.
    void* reg = nullptr;
    // Installed before probe() so that it already governs the plug-in's start-up. Registration has
    // to be answered, or there would be no "Probe" class to instantiate.
    host.setResolverHook([&](std::string_view name, int, void* answer) -> void* {
        if (name == "PluginRegisterClass") reg = answer;
        return name == "PluginRegisterClass" ? answer : nullptr;
    });
    HostObject p = probe();
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(host.call<double>(p, "RuntimeVersion() as Double"), 0.0);
    EXPECT_FALSE(host.call<bool>(p, "InRuntime() as Boolean"));
    // The neutral result here is true, so a wrapper's fallback is not simply zero or false.
    EXPECT_TRUE(host.call<bool>(p, "TabPanelVisible() as Boolean"));
    EXPECT_EQ(host.call<std::int32_t>(p, "BoundsTop() as Integer"), -5); // rectangle untouched
    HostString name = host.newString("Probe");
    EXPECT_EQ(host.call<HostObject>(p, "NewInstance(name as String) as Object", name), nullptr);
    host.unlock(name);
    host.call(p, "Lock(o as Object)", p); // the eager slot is empty: nothing is called
    EXPECT_EQ(host.refCount(p), 1);
    EXPECT_EQ(host.timesCalled("REALLockObject"), 0);
    // The hook captures the local reg by reference, so it must be gone before this function
    // returns.
    host.setResolverHook(nullptr);
    host.unlock(p);
}

TEST_F(Binding, ALazyEntryMissingAtFirstIsFoundLaterAndThenKept) {
    HostObject p = probe();
    host.removeEntry("REALGetRBVersion");
    EXPECT_EQ(host.call<double>(p, "RuntimeVersion() as Double"), 0.0);
    // The probe's start-up has no version gate, so loading did not ask for this name: the first
    // call makes the count 1, the retry below makes it 2, and there it stays.
    EXPECT_EQ(host.timesAsked("REALGetRBVersion"), 1);

    host.restoreEntry("REALGetRBVersion");
    host.setVersion(5.5);
    EXPECT_EQ(host.call<double>(p, "RuntimeVersion() as Double"), 5.5);
    EXPECT_EQ(host.timesAsked("REALGetRBVersion"), 2);

    // Found once: never asked again, even though the resolver now says no.
    host.removeEntry("REALGetRBVersion");
    EXPECT_EQ(host.call<double>(p, "RuntimeVersion() as Double"), 5.5);
    EXPECT_EQ(host.timesAsked("REALGetRBVersion"), 2);
    host.unlock(p);
}

TEST_F(Binding, AnEagerSlotIsFilledOnceAtStartUp) {
    HostObject p = probe();
    EXPECT_EQ(host.timesAsked("REALLockObject"), 1);
    host.call(p, "Lock(o as Object)", p);
    // One reference from probe() and one from Lock make 2, hence the two unlocks at the end.
    EXPECT_EQ(host.refCount(p), 2);
    EXPECT_EQ(host.timesAsked("REALLockObject"), 1);
    host.unlock(p);
    host.unlock(p);
}

TEST_F(Binding, AnEagerSlotEmptyAtStartUpStaysEmpty) {
    // Only the first request is refused. A second one would succeed, so the unchanged reference
    // count shows that the call did not try again.
    host.setResolverHook([](std::string_view name, int call, void* answer) -> void* {
        return name == "REALLockObject" && call == 1 ? nullptr : answer;
    });
    HostObject p = probe();
    host.call(p, "Lock(o as Object)", p);
    EXPECT_EQ(host.refCount(p), 1);
    EXPECT_EQ(host.timesAsked("REALLockObject"), 1);
    host.setResolverHook(nullptr);
    host.unlock(p);
}

TEST_F(Binding, TheHostReadsAndWritesAStoredFieldItself) {
    HostObject p = probe();
    host.set(p, "Stored", true);
    // Byte 4 is where the stored field lies, just after the 32-bit word that the constructor sets
    // to 7.
    EXPECT_EQ(host.data<std::uint8_t>(p)[4], 1);
    host.data<std::uint8_t>(p)[4] = 0;
    EXPECT_FALSE(host.get<bool>(p, "Stored"));
    host.data<std::uint8_t>(p)[4] = 0x80; // any non-zero byte is true
    EXPECT_TRUE(host.get<bool>(p, "Stored"));
    EXPECT_EQ(host.data<std::int32_t>(p)[0], 7); // the neighbouring word untouched
    host.unlock(p);
}

TEST_F(Binding, ReadOnlyAndWriteOnlyProperties) {
    HostObject p = probe();
    EXPECT_EQ(host.get<std::int32_t>(p, "ReadOnly"), 107); // the getter receives param 100
    host.set(p, "WriteOnly", 40);
    // The getter adds its param to the word: 7 + 100 gave 107, and after writing 40 it gives 40 +
    // 100 = 140.
    EXPECT_EQ(host.get<std::int32_t>(p, "ReadOnly"), 140);

    host.set(p, "ReadOnly", 1);
    host.get<std::int32_t>(p, "WriteOnly");
    EXPECT_EQ(host.takeViolations().size(), 2u); // the host refuses both
    host.unlock(p);
}

TEST_F(Binding, AnAssignableMethodsSetterGetsInstanceIndexAndValue) {
    HostObject p = probe();
    // The assigned value comes first and the index after it, so the setter receives n = 3 and v =
    // 99.
    host.assign(p, "Item(n as Integer) as Integer", 99, 3);
    EXPECT_EQ(host.call<std::int32_t>(p, "LastIndex() as Integer"), 3);
    // The probe's getter ignores its index, so asking for 0 still returns the 99 stored under 3.
    EXPECT_EQ(host.call<std::int32_t>(p, "Item(n as Integer) as Integer", 0), 99);
    host.unlock(p);
}

} // namespace
} // namespace vell::test

namespace vell::test {
namespace {

class Counted : public RefCountedObject {
  public:
    // Keeps a reference to the caller's counter, which must outlive the object because the
    // destructor writes to it.
    explicit Counted(int& destroyed) : destroyed_(destroyed) {}
    ~Counted() override { ++destroyed_; }

  private:
    int& destroyed_;
};

TEST(RefCounted, OneReleaseOfANewObjectDestroysIt) {
    int destroyed = 0;
    auto* o = new Counted(destroyed);
    EXPECT_EQ(o->refCount(), 1);
    // This drops the only reference and deletes the object, so o must not be used afterwards.
    o->release();
    EXPECT_EQ(destroyed, 1);
}

} // namespace
} // namespace vell::test

namespace vell::test {
namespace {

TEST(MethodSlots, AnEmptySlotIsNeverCalledAndGivesTheNeutralResult) {
    MethodSlot<std::int32_t(std::int32_t)> twice;
    MethodSlot<void(std::int32_t*)> bump;
    std::int32_t n = 1;
    // The neutral result is the caller's, whatever it is.
    for (std::int32_t neutral : {-1, 0, 7, INT32_MIN}) EXPECT_EQ(twice.call(neutral, 5), neutral);
    static const char text[] = "x";
    MethodSlot<const char*(std::int32_t)> name;
    EXPECT_EQ(name.call(nullptr, 1), nullptr);
    // Compares the pointers, not the characters: the very pointer passed as neutral comes back.
    EXPECT_EQ(name.call(text, 1), text);
    bump.call(&n);
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(twice.bound());

    // The unary plus turns the captureless lambda into a plain function pointer, the form a
    // routine is made from.
    twice.set(routine(+[](std::int32_t v) { return 2 * v; }));
    bump.set(routine(+[](std::int32_t* p) { ++*p; }));
    EXPECT_TRUE(twice.bound());
    EXPECT_EQ(twice.call(-1, 5), 10);
    EXPECT_EQ(twice.call(0, 5), 10); // a bound slot ignores the neutral result
    bump.call(&n);
    EXPECT_EQ(n, 2);
    bump.clear();
    bump.call(&n);
    EXPECT_EQ(n, 2);
}

// Setting a slot that already holds a routine replaces it: the new one is
// called from then on, the old one never again.
TEST(MethodSlots, RebindingABoundSlotReplacesItsRoutine) {
    // Static because a lambda without captures cannot reach an ordinary local; reset on the next
    // line because a static keeps its value if the test runs again in the same process.
    static int firstCalls = 0;
    firstCalls = 0;
    MethodSlot<std::int32_t(std::int32_t)> slot(routine(+[](std::int32_t v) {
        ++firstCalls;
        return v + 1;
    }));
    EXPECT_EQ(slot.call(-1, 5), 6);
    slot.set(routine(+[](std::int32_t v) { return v * 10; }));
    EXPECT_EQ(slot.call(-1, 5), 50);
    EXPECT_EQ(slot.call(-1, 6), 60);
    // Still 1 after three calls through the slot: only the call before the rebinding reached the
    // first routine.
    EXPECT_EQ(firstCalls, 1);
    slot.set(nullptr); // rebinding to nothing empties it
    EXPECT_FALSE(slot.bound());
    EXPECT_EQ(slot.call(-3, 5), -3);
    EXPECT_EQ(firstCalls, 1);
}

} // namespace
} // namespace vell::test
