// VellGammaLib: GammaRamp and Gamma driven through the host as a program
// drives them, watched on the screen's gamma ramp.
#include "screen.h"

#include "support/host_test.h"

#ifndef _WIN32
#include "vell/switches.h"
#endif

#include <ostream>

namespace vell::test {
namespace {

// These strings serve twice: as the names the tests call methods by, and as the texts the
// registered declarations are compared with. A change in spacing or spelling therefore breaks the
// declaration check.
constexpr const char* kRestore = "Restore";
constexpr const char* kGetRamp = "GetDisplayGammaRamp(displayNumber as Integer) as GammaRamp";
constexpr const char* kSetRamp = "SetDisplayGammaRamp(displayNumber as Integer,ramp as GammaRamp)";
constexpr const char* kSetValue = "SetDisplayGammaValue(displayNumber as Integer,value as Color)";

// Entries 0, 1, 128 and 255 of one channel's curve.
struct Curve {
    std::uint16_t e0, e1, e128, e255;
    bool operator==(const Curve&) const = default;
};
// GoogleTest prints a Curve through this when a comparison fails. It has to stay in Curve's own
// namespace to be found.
std::ostream& operator<<(std::ostream& out, const Curve& c) {
    return out << "{" << c.e0 << ", " << c.e1 << ", " << c.e128 << ", " << c.e255 << "}";
}
constexpr Curve kBrightest{0, 18820, 56072, 65478}; // channel byte 255
constexpr Curve kDarkest{0, 0, 3104, 64417};        // channel byte 0

// A Ramp is three runs of 256 entries: red from 0, green from 256, blue from 512. For channel 1,
// c[128] is therefore entry 384 of the whole ramp.
Curve curveOf(const Ramp& r, int channel) {
    const std::uint16_t* c = r.data() + 256 * channel;
    return Curve{c[0], c[1], c[128], c[255]};
}

// Multiplying by 257 spreads 0..255 over the full 16-bit range: 128 gives 32896 and 255 gives
// 65535, so the cast loses nothing.
Ramp identity() {
    Ramp r(768);
    for (int i = 0; i < 768; ++i) r[i] = static_cast<std::uint16_t>((i % 256) * 257);
    return r;
}

// Checks that the count stayed the same hold on both platforms, since on Windows both sides are 0.
// A check that expects the count to rise must stand inside #ifndef _WIN32.
int screenWrites() {
#ifdef _WIN32
    return 0; // the real display keeps no count
#else
    return vellwin32::gammaWrites();
#endif
}

// Cases that change the screen's ramp need a display that takes ramps: our
// simulated one always does; a real one (Wine on a virtual display) may not.
#ifdef _WIN32
#define SKIP_UNLESS_THE_SCREEN_TAKES_RAMPS()                                                       \
    if (!screenTakesRamps()) {                                                                     \
        GTEST_SKIP() << "this display refuses gamma ramps";                                        \
    }
#else
// Here a screen that refuses ramps is a failure, not a reason to skip. Both forms return from the
// function they stand in, so the macro belongs directly in a test body, before anything is made
// that would need unlocking.
#define SKIP_UNLESS_THE_SCREEN_TAKES_RAMPS() ASSERT_TRUE(screenTakesRamps())
#endif

class GammaTest : public HostTest {
  protected:
    void SetUp() override {
        resetScreen();
        load("VellGammaLib");
    }
    void TearDown() override {
        // The base class tears down first, so that device contexts given back during its teardown
        // are not counted as outstanding. The screen is reset last, after everything that may
        // still write to it.
        HostTest::TearDown();
#ifndef _WIN32
        EXPECT_EQ(vellwin32::outstandingDCs(), 0) << "a screen device context was not released";
#endif
        resetScreen();
    }

    HostObject newGamma() {
        HostObject g = host.newInstance("Gamma");
        EXPECT_NE(g, nullptr);
        return g;
    }
    bool successful(HostObject g) {
        return host.get<bool>(g, "Successful");
    }
    void setValue(HostObject g, std::uint32_t rgb) {
        host.set(g, "Value", Color{rgb});
    }

    // The block a GammaRamp holds, read through its InstanceData's one word.
    Ramp contents(HostObject gammaRamp) {
        const std::uint16_t* block = *host.data<std::uint16_t*>(gammaRamp);
        // A ramp without a block gives an empty Ramp, which equals no 768-entry one, so a
        // comparison fails instead of reading through null. The result is a copy and stays usable
        // after the object is unlocked.
        return block ? Ramp(block, block + 768) : Ramp{};
    }
};

TEST_F(GammaTest, StartUpRegistersGammaRampThenGammaWithoutAVersionGate) {
    struct Case {
        const char* name;
        void (*prepare)(Host&);
    };
    const Case cases[] = {
        {"version 0.0", [](Host& h) { h.setVersion(0.0); }},
        {"no REALGetRBVersion", [](Host& h) { h.removeEntry("REALGetRBVersion"); }},
    };
    for (const Case& c : cases) {
        // Each case needs a Host of its own: the entries have to be changed before the plug-in
        // loads, and the fixture's host loaded it in SetUp. The registrations are compared as a
        // list, so their order counts as well.
        Host h;
        c.prepare(h);
        ASSERT_TRUE(h.load("VellGammaLib")) << c.name;
        EXPECT_EQ(h.registrations(), (std::vector<std::string>{"class GammaRamp", "class Gamma"}))
            << c.name;
        EXPECT_EQ(h.timesAsked("REALGetRBVersion"), 0) << c.name;
        EXPECT_TRUE(h.violations().empty()) << c.name;
    }
}

TEST_F(GammaTest, RecordsDeclareTheClassesExactly) {
    const hostrt::ClassInfo* ramp = host.findClass("GammaRamp");
    const hostrt::ClassInfo* gamma = host.findClass("Gamma");
    ASSERT_TRUE(ramp && gamma);
    for (const hostrt::ClassInfo* cls : {ramp, gamma}) {
        EXPECT_EQ(cls->classDef->version, 5) << cls->name;
        EXPECT_EQ(cls->classDef->superclass, nullptr) << cls->name;
        EXPECT_EQ(cls->classDef->interfaces, nullptr) << cls->name;
        EXPECT_TRUE(cls->constructor && cls->destructor) << cls->name;
    }
    // The one word is the block pointer that contents() reads; 4 bytes is the size of a pointer in
    // a 32-bit build.
    EXPECT_EQ(ramp->dataSize, 4);
    EXPECT_TRUE(ramp->properties.empty());
    EXPECT_TRUE(ramp->methods.empty());

    EXPECT_EQ(gamma->dataSize, 16);
    struct Property {
        const char* name;
        const char* type;
        bool readable, writable;
    };
    const Property expected[] = {
        {"Value", "Color", false, true},          {"CanSetGamma", "Boolean", true, false},
        {"Successful", "Boolean", true, false},   {"MainDisplayNumber", "Integer", true, false},
        {"DisplayCount", "Integer", true, false},
    };
    // This must be an ASSERT: the loop indexes the registered properties by the length of the
    // expected table, and would run past the end of a shorter list.
    ASSERT_EQ(gamma->properties.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const hostrt::PropertyInfo& p = gamma->properties[i];
        EXPECT_EQ(p.name, expected[i].name);
        EXPECT_EQ(p.type, expected[i].type) << p.name;
        EXPECT_EQ(p.entry->getter != nullptr, expected[i].readable) << p.name;
        EXPECT_EQ(p.entry->setter != nullptr, expected[i].writable) << p.name;
        EXPECT_EQ(p.entry->group, nullptr) << p.name;
        EXPECT_EQ(p.entry->flags, 0u) << p.name;
    }
    std::vector<std::string> declarations;
    for (const hostrt::MethodInfo& m : gamma->methods) declarations.push_back(m.text);
    EXPECT_EQ(declarations, (std::vector<std::string>{kRestore, kGetRamp, kSetRamp, kSetValue}));

    // The host refuses to read "Value" and to set the read-only properties.
    HostObject g = newGamma();
    // The value read is of no interest. What counts is that the host records one violation for the
    // read and one for the write, in the order of the calls.
    host.get<Color>(g, "Value");
    host.set(g, "CanSetGamma", false);
    EXPECT_EQ(host.takeViolations(),
              (std::vector<std::string>{"Value: property cannot be read",
                                        "CanSetGamma: property is read-only"}));
    host.unlock(g);
}

// What a new Gamma finds is what the screen allows; capturing changes nothing.
TEST_F(GammaTest, ANewGammaCapturesWhatTheScreenAllows) {
    const bool takesRamps = screenTakesRamps();
    const std::optional<Ramp> before = screenRamp();
    // Taken after screenTakesRamps(), so that a write made by that probe would not be counted.
    // Only the non-Windows build compares it, hence the cast to void at the end.
    const int writes = screenWrites();
    HostObject g = newGamma();
    EXPECT_EQ(host.get<bool>(g, "CanSetGamma"), takesRamps);
    EXPECT_TRUE(successful(g));
    EXPECT_EQ(host.get<std::int32_t>(g, "MainDisplayNumber"), 1);
    EXPECT_EQ(host.get<std::int32_t>(g, "DisplayCount"), 1);
    EXPECT_EQ(screenRamp(), before);
#ifndef _WIN32
    EXPECT_EQ(screenWrites(), writes + 1); // the captured ramp written back once
#endif
    HostObject read = host.call<HostObject>(g, kGetRamp, 1);
    // Reading depends on whether the screen's ramp can be read, not on whether it can be set, so
    // the expectation comes from before and not from takesRamps.
    EXPECT_EQ(read != nullptr, before.has_value());
    if (read) host.unlock(read);

    host.call(g, kRestore);
    host.unlock(g);
    EXPECT_EQ(screenRamp(), before);
    (void)writes;
}

TEST_F(GammaTest, AColorGivesEachChannelItsOwnCurve) {
    SKIP_UNLESS_THE_SCREEN_TAKES_RAMPS();
    struct Case {
        std::uint32_t color;
        Curve red, green, blue;
    };
    // Colors are 0xRRGGBB: 0xFF0000 has red byte 255 and the other two 0, so red shows kBrightest
    // while green and blue show kDarkest. The single-colour cases would catch swapped channels,
    // which white and black cannot.
    const Case cases[] = {
        {0xFFFFFF, kBrightest, kBrightest, kBrightest}, {0x000000, kDarkest, kDarkest, kDarkest},
        {0xFF0000, kBrightest, kDarkest, kDarkest},     {0x00FF00, kDarkest, kBrightest, kDarkest},
        {0x0000FF, kDarkest, kDarkest, kBrightest},
    };
    HostObject g = newGamma();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Color 0x" << std::hex << c.color);
        setValue(g, c.color);
        EXPECT_TRUE(successful(g));
        const std::optional<Ramp> shown = screenRamp();
        ASSERT_TRUE(shown);
        EXPECT_EQ(curveOf(*shown, 0), c.red);
        EXPECT_EQ(curveOf(*shown, 1), c.green);
        EXPECT_EQ(curveOf(*shown, 2), c.blue);

        // Display 1 takes the same ramp through SetDisplayGammaValue.
        host.call(g, kRestore);
        host.call(g, kSetValue, 1, Color{c.color});
        EXPECT_TRUE(successful(g));
        EXPECT_EQ(screenRamp(), shown);
    }
    // The exponent is kept in single precision: with a double these three
    // entries would come out one off (43376, 20714, 13020).
    setValue(g, 0x01516D);
    // The color splits into red 1, green 81 and blue 109, so the three checks look at entry 233 of
    // red, 176 of green and 138 of blue.
    const std::optional<Ramp> shown = screenRamp();
    ASSERT_TRUE(shown);
    EXPECT_EQ((*shown)[233], 43377);
    EXPECT_EQ((*shown)[256 + 176], 20715);
    EXPECT_EQ((*shown)[512 + 138], 13019);
    host.unlock(g);
}

TEST_F(GammaTest, RestoreWritesTheCapturedRampEachTime) {
    SKIP_UNLESS_THE_SCREEN_TAKES_RAMPS();
    const std::optional<Ramp> captured = screenRamp();
    HostObject g = newGamma();
    setValue(g, 0x000000);
    EXPECT_NE(screenRamp(), captured);
    // Counted after the Value, so that the difference covers the Restore calls. Two calls must
    // give two writes, even though the second finds the captured ramp already on the screen.
    const int writes = screenWrites();
    host.call(g, kRestore);
    EXPECT_EQ(screenRamp(), captured);
    host.call(g, kRestore);
    EXPECT_EQ(screenRamp(), captured);
#ifndef _WIN32
    EXPECT_EQ(screenWrites(), writes + 2);
#endif

    // Destruction restores too.
    setValue(g, 0xFF0000);
    host.unlock(g);
    EXPECT_EQ(screenRamp(), captured);
#ifndef _WIN32
    // Still counted from the same start: two writes by Restore, one by Value and one by
    // destruction make four.
    EXPECT_EQ(screenWrites(), writes + 4);
#endif
    (void)writes;
}

// Captures do not nest. Here a captured the original and b the darkened ramp; releasing a brings
// the original back over b's white, and releasing b afterwards darkens the screen again. The ramp
// that remains is thus the one captured by the Gamma released last.
TEST_F(GammaTest, EachGammaRestoresWhatItCaptured) {
    SKIP_UNLESS_THE_SCREEN_TAKES_RAMPS();
    const std::optional<Ramp> first = screenRamp();
    HostObject a = newGamma();
    setValue(a, 0x000000);
    const std::optional<Ramp> darkened = screenRamp();
    HostObject b = newGamma();
    setValue(b, 0xFFFFFF);
    host.unlock(a);
    EXPECT_EQ(screenRamp(), first);
    host.unlock(b);
    EXPECT_EQ(screenRamp(), darkened);
}

TEST_F(GammaTest, GetDisplayGammaRampReadsTheOneScreenWhateverTheNumber) {
    SKIP_UNLESS_THE_SCREEN_TAKES_RAMPS();
    HostObject g = newGamma();
    setValue(g, 0xFF0000);
    const std::optional<Ramp> shown = screenRamp();
    ASSERT_TRUE(shown);
    // The ramps stay locked until all four are read. If one were released inside the loop, the
    // next could be made at the same address and the check for distinct objects would fail by
    // chance. Each arrives with one reference, which the caller has to give back.
    std::vector<HostObject> read;
    for (std::int32_t display : {1, 7, 0, -1}) {
        HostObject r = host.call<HostObject>(g, kGetRamp, display);
        ASSERT_NE(r, nullptr) << display;
        EXPECT_EQ(host.classOf(r)->name, "GammaRamp") << display;
        EXPECT_EQ(host.refCount(r), 1) << display;
        EXPECT_EQ(contents(r), *shown) << display;
        for (HostObject earlier : read) EXPECT_NE(r, earlier) << display;
        read.push_back(r);
    }
    for (HostObject r : read) host.unlock(r);
    host.unlock(g);
}

TEST_F(GammaTest, GetDisplayGammaRampAnswersNilAndKeepsNothingWhenItCannotRead) {
    struct Case {
        const char* name;
        void (*prepare)(Host&);
    };
    const Case cases[] = {
        {"no PluginNewInstance", [](Host& h) { h.removeEntry("PluginNewInstance"); }},
#ifndef _WIN32
        {"screen unreadable", [](Host&) { vellwin32::switches().gammaReadable = false; }},
#endif
    };
    for (const Case& c : cases) {
        Host h;
        ASSERT_TRUE(h.load("VellGammaLib")) << c.name;
        HostObject g = h.newInstance("Gamma");
        // Prepared only once the Gamma exists, so that its construction runs undisturbed and the
        // read alone meets the missing entry or the unreadable screen. The change is made to a
        // local Host, which leaves the fixture's entries intact.
        c.prepare(h);
        EXPECT_EQ(h.call<HostObject>(g, kGetRamp, 1), nullptr) << c.name;
        h.unlock(g);
        EXPECT_TRUE(h.account().empty()) << c.name;
        EXPECT_TRUE(h.violations().empty()) << c.name;
        resetScreen();
    }
}

TEST_F(GammaTest, SetDisplayGammaRampWritesAGammaRampToDisplayOne) {
    SKIP_UNLESS_THE_SCREEN_TAKES_RAMPS();
    struct Case {
        const char* name;
        bool fresh; // a new GammaRamp rather than one read from the screen
    };
    const Case cases[] = {
        {"a ramp read from the screen", false},
        {"a new GammaRamp, holding the identity", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostObject g = newGamma();
        setValue(g, 0xFF0000);
        HostObject ramp =
            c.fresh ? host.newInstance("GammaRamp") : host.call<HostObject>(g, kGetRamp, 1);
        ASSERT_NE(ramp, nullptr);
        const Ramp held = contents(ramp);
        setValue(g, 0x000000);
        // The screen must differ from the held ramp at this point, or finding that ramp there
        // later would prove nothing.
        ASSERT_NE(screenRamp(), held);
        // A refused write to display 2 turns Successful false first, so the true expected below
        // can come only from the write to display 1. The writes are counted after this step.
        host.call(g, kSetRamp, 2, ramp);
        ASSERT_FALSE(successful(g));
        const int writes = screenWrites();

        host.call(g, kSetRamp, 1, ramp);
        EXPECT_TRUE(successful(g));
        EXPECT_EQ(screenRamp(), held);
#ifndef _WIN32
        EXPECT_EQ(screenWrites(), writes + 1);
#endif
        (void)writes;
        host.unlock(ramp);
        host.unlock(g);
    }
}

// The plug-in keeps a list of the ramps it made. Releasing ramps in another
// order than they were made (more of them than the list's first room) must
// leave every ramp still alive usable by SetDisplayGammaRamp.
TEST_F(GammaTest, RampsReleasedInAnotherOrderThanMadeLeaveTheOthersUsable) {
    SKIP_UNLESS_THE_SCREEN_TAKES_RAMPS();
    HostObject g = newGamma();
    std::vector<HostObject> ramps;
    for (std::uint32_t k = 0; k < 11; ++k) {
        // Multiples of 0x102030 stay within 24 bits up to k = 10, which gives 0xA141E0 because the
        // lower bytes carry into the higher ones. The red byte is different for each k, so no two
        // ramps are made from the same color.
        setValue(g, 0x102030 * k); // each ramp holds curves of its own
        ramps.push_back(host.call<HostObject>(g, kGetRamp, 1));
        ASSERT_NE(ramps.back(), nullptr);
    }
    // Takes out the first, the middle and the last ramp, then works inward from both ends. Each
    // index occurs once, so all eleven are released by the end.
    for (std::size_t released : {0u, 5u, 10u, 1u, 9u, 2u, 8u, 3u, 7u, 4u, 6u}) {
        host.unlock(ramps[released]);
        // The slot is emptied rather than erased, so that the remaining indices keep naming the
        // same ramps.
        ramps[released] = nullptr;
        for (std::size_t k = 0; k < ramps.size(); ++k) {
            if (!ramps[k]) continue;
            // White covers the ramp written in the round before, so that a match afterwards comes
            // from this call.
            setValue(g, 0xFFFFFF);
            host.call(g, kSetRamp, 1, ramps[k]);
            EXPECT_TRUE(successful(g)) << "ramp " << k << " after releasing " << released;
            EXPECT_EQ(screenRamp(), contents(ramps[k]))
                << "ramp " << k << " after releasing " << released;
        }
    }
    host.unlock(g);
}

// Needs no ramp from the screen, so it also runs where the display refuses them.
TEST_F(GammaTest, ANewGammaRampHoldsTheIdentity) {
    HostObject ramp = host.newInstance("GammaRamp");
    EXPECT_EQ(contents(ramp), identity());
    host.unlock(ramp);
}

// Only display 1 exists, and only a GammaRamp holds a ramp: anything else
// writes nothing and counts as a refused write.
TEST_F(GammaTest, SetDisplayGammaRampRefusesAnythingElse) {
    host.defineClass(UserClass{"Stranger", 0});
    enum class Argument { NewRamp, Nil, Stranger, AGamma };
    struct Case {
        const char* name;
        std::int32_t display;
        Argument argument;
    };
    const Case cases[] = {
        {"display 2", 2, Argument::NewRamp},
        {"display 0", 0, Argument::NewRamp},
        {"display -1", -1, Argument::NewRamp},
        {"nil", 1, Argument::Nil},
        {"an object of a user class", 1, Argument::Stranger},
        {"a Gamma", 1, Argument::AGamma},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostObject g = newGamma();
        HostObject argument = nullptr;
        switch (c.argument) {
        case Argument::NewRamp:
            argument = host.newInstance("GammaRamp");
            break;
        // The argument stays null, which is why it is unlocked below only when set.
        case Argument::Nil:
            break;
        case Argument::Stranger:
            argument = host.newInstance("Stranger");
            break;
        case Argument::AGamma:
            argument = newGamma();
            break;
        }
        // Taken after the argument is made: constructing a Gamma writes the captured ramp back,
        // and that write would otherwise be counted against the call under test.
        const std::optional<Ramp> before = screenRamp();
        const int writes = screenWrites();
        host.call(g, kSetRamp, c.display, argument);
        // A new Gamma starts with Successful true, so the false seen here was set by the refused
        // call.
        EXPECT_FALSE(successful(g));
        EXPECT_EQ(screenRamp(), before);
        EXPECT_EQ(screenWrites(), writes);
        if (argument) host.unlock(argument);
        host.unlock(g);
    }
}

// Only display 1 exists: a Color for any other writes nothing.
TEST_F(GammaTest, SetDisplayGammaValueForAnotherDisplayWritesNothing) {
    HostObject g = newGamma();
    for (std::int32_t display : {2, 0, -1}) {
        // White is written again in each round, so that Successful has been set anew by an
        // accepted write and a black ramp let through by mistake would show on the screen.
        setValue(g, 0xFFFFFF);
        const std::optional<Ramp> before = screenRamp();
        const int writes = screenWrites();
        host.call(g, kSetValue, display, Color{0x000000});
        EXPECT_FALSE(successful(g)) << display;
        EXPECT_EQ(screenRamp(), before) << display;
        EXPECT_EQ(screenWrites(), writes) << display;
    }
    host.unlock(g);
}

#ifndef _WIN32
TEST_F(GammaTest, AWriteTheScreenRefusesLeavesSuccessfulFalse) {
    HostObject g = newGamma();
    HostObject ramp = host.call<HostObject>(g, kGetRamp, 1);
    ASSERT_NE(ramp, nullptr);
    const Ramp before = *screenRamp();
    vellwin32::switches().gammaWritable = false;
    const char* const writes[] = {"Value", "SetDisplayGammaValue", "SetDisplayGammaRamp"};
    // Iterating as string_view makes the comparisons below compare the text; with const char* they
    // would compare addresses.
    for (std::string_view w : writes) {
        if (w == "Value") setValue(g, 0x000000);
        if (w == "SetDisplayGammaValue") host.call(g, kSetValue, 1, Color{0x000000});
        if (w == "SetDisplayGammaRamp") host.call(g, kSetRamp, 1, ramp);
        EXPECT_FALSE(successful(g)) << w;
        EXPECT_EQ(*screenRamp(), before) << w;
        // Successful follows each write: the next accepted one sets it again.
        vellwin32::switches().gammaWritable = true;
        setValue(g, 0xFFFFFF);
        EXPECT_TRUE(successful(g)) << w;
        // Restore has to run while the screen still accepts writes. It brings back the ramp that
        // the next round compares with before.
        host.call(g, kRestore);
        vellwin32::switches().gammaWritable = false;
    }
    host.unlock(ramp);
    host.unlock(g);
}

TEST_F(GammaTest, AFailedCaptureLeavesRestoreIdle) {
    struct Case {
        bool readable, writable;
    };
    // Capturing needs both reading and writing, so these are the three combinations in which it
    // fails.
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "readable " << c.readable << ", writable " << c.writable);
        vellwin32::switches().gammaReadable = c.readable;
        vellwin32::switches().gammaWritable = c.writable;
        HostObject g = newGamma();
        EXPECT_FALSE(host.get<bool>(g, "CanSetGamma"));
        // Successful is true even though the capture failed: it reports on writes asked for later,
        // while CanSetGamma reports on the capture.
        EXPECT_TRUE(successful(g));

        // The screen takes ramps again; a Value is still written, but nothing
        // was captured, so Restore and destruction leave its ramp in place.
        vellwin32::reset();
        setValue(g, 0x000000);
        EXPECT_TRUE(successful(g));
        const Ramp darkened = *screenRamp();
        // Counted after the Value, so one comparison covers both Restore and destruction: neither
        // may add a write.
        const int writes = screenWrites();
        host.call(g, kRestore);
        host.unlock(g);
        EXPECT_EQ(screenWrites(), writes);
        EXPECT_EQ(*screenRamp(), darkened);
    }
}
#endif

} // namespace
} // namespace vell::test
