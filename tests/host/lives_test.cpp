// The host runtime's counted lives of objects and strings: what it counts,
// what it refuses, and how it finds what a plug-in hands it from the address
// alone.
#include "support/host_test.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace vell::test {
namespace {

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

// What a plug-in hands the host as an object or a string: the host entries,
// called as a plug-in calls them.
struct Entries {
    explicit Entries(Host& host)
        : lock(reinterpret_cast<void (*)(HostObject)>(host.resolve("REALLockObject"))),
          unlock(reinterpret_cast<void (*)(HostObject)>(host.resolve("REALUnlockObject"))),
          lockString(reinterpret_cast<void (*)(HostString)>(host.resolve("REALLockString"))),
          unlockString(reinterpret_cast<void (*)(HostString)>(host.resolve("REALUnlockString"))) {}
    void (*lock)(HostObject);
    void (*unlock)(HostObject);
    void (*lockString)(HostString);
    void (*unlockString)(HostString);
};

// A block that looks like a live object or string, with the host's words in
// front of it copied from one (the 32 bytes right in front of it on a 32-bit
// system), but that the host never handed out.
struct alignas(16) Copy {
    static constexpr std::size_t kFront = 32;
    unsigned char bytes[256];
    template <class T>
    T of(T live, std::size_t size) {
        const auto* from = reinterpret_cast<const unsigned char*>(live) - kFront;
        std::memcpy(bytes, from, kFront + size);
        return reinterpret_cast<T>(bytes + kFront);
    }
};

// Whatever is not a live object or string is refused, whether it was one or
// never was: a lock or a release of it is a violation and changes no count,
// and nothing is read outside the host's own blocks (the sanitizer builds
// check that).
TEST_F(Lives, ALockOrReleaseOfWhatIsNotAliveIsRefused) {
    Entries entries(host);
    HostObject live = host.newInstance("Thing");
    HostString text = host.newString("text");
    static Copy copy;
    void* heap = std::malloc(64);
    struct Case {
        const char* what;
        bool asString; // handed to the string entries
        std::function<const void*()> make;
    };
    const Case cases[] = {
        {"an object just released", false,
         [&] {
             HostObject o = host.newInstance("Thing");
             host.unlock(o);
             return o;
         }},
        {"an object released before many others of its size", false,
         [&] {
             HostObject o = host.newInstance("Thing");
             host.unlock(o);
             for (std::size_t i = 0; i < 2 * hostrt::BlockPool::kHeldBack; ++i)
                 host.unlock(host.newInstance("Thing"));
             return o;
         }},
        {"a copy of a live object", false,
         [&] {
             const hostrt::ClassInfo* cls = host.classOf(live);
             return copy.of(live, cls->dataOffset + static_cast<std::size_t>(cls->dataSize));
         }},
        {"a block from the C heap", false, [&] { return heap; }},
        {"the InstanceData of a live object", false, [&] { return host.data<char>(live); }},
        {"the middle of a live object", false, [&] { return reinterpret_cast<char*>(live) + 16; }},
        {"a live object's address plus one", false,
         [&] { return reinterpret_cast<char*>(live) + 1; }},
        {"a live string", false, [&] { return text; }},
        {"a low address", false, [] { return reinterpret_cast<void*>(std::uintptr_t{16}); }},
        {"a string just released", true,
         [&] {
             HostString s = host.newString("gone");
             host.unlock(s);
             return s;
         }},
        {"a copy of a live string", true, [&] { return copy.of(text, sizeof(StringRecord)); }},
        {"a live object", true, [&] { return live; }},
    };
    for (const Case& c : cases) {
        void* wrong = const_cast<void*>(c.make());
        destroyed = 0;
        if (c.asString) {
            entries.lockString(static_cast<HostString>(wrong));
            entries.unlockString(static_cast<HostString>(wrong));
        } else {
            entries.lock(static_cast<HostObject>(wrong));
            entries.unlock(static_cast<HostObject>(wrong));
        }
        const std::string kind = c.asString ? "a string" : "an object";
        EXPECT_EQ(host.takeViolations(),
                  (std::vector<std::string>{"lock of " + kind + " that is not alive",
                                            "release of " + kind + " that is not alive"}))
            << c.what;
        EXPECT_EQ(destroyed, 0) << c.what;
        EXPECT_EQ(host.refCount(live), 1) << c.what;
        EXPECT_EQ(host.refCount(text), 1) << c.what;
        if (c.asString)
            EXPECT_FALSE(host.alive(static_cast<HostString>(wrong))) << c.what;
        else
            EXPECT_EQ(host.classOf(static_cast<HostObject>(wrong)), nullptr) << c.what;
    }
    std::free(heap);
    host.unlock(live);
    host.unlock(text);
}

// A released block is held back before its address is handed out again, so a
// stale release finds it dead for as long as fewer than kHeldBack other blocks
// of its size were released after it.
TEST_F(Lives, AStaleReleaseIsCaughtWhileItsBlockIsHeldBack) {
    HostObject old = host.newInstance("Thing");
    host.unlock(old);
    for (std::size_t i = 1; i < hostrt::BlockPool::kHeldBack; ++i)
        host.unlock(host.newInstance("Thing"));
    std::vector<HostObject> newer;
    for (int i = 0; i < 100; ++i) newer.push_back(host.newInstance("Thing"));
    Entries(host).unlock(old);
    EXPECT_EQ(host.takeViolations(),
              std::vector<std::string>{"release of an object that is not alive"});
    for (HostObject o : newer) {
        EXPECT_NE(o, old);
        EXPECT_EQ(host.refCount(o), 1);
        host.unlock(o);
    }
}

// An object's destructor may not take a reference to it or drop one.
TEST_F(Lives, NoLockOrReleaseDuringTheDestruction) {
    static int countInside = -1;
    host.defineClass(UserClass{"Selfish", 4, nullptr, fn([](HostObject self) {
                                   Host& h = Host::current();
                                   h.lock(self);
                                   h.unlock(self);
                                   countInside = h.refCount(self);
                               })});
    HostObject o = host.newInstance("Selfish");
    host.unlock(o);
    EXPECT_EQ(
        host.takeViolations(),
        (std::vector<std::string>{"lock of an object of class Selfish during its destruction",
                                  "release of an object of class Selfish during its destruction"}));
    EXPECT_EQ(countInside, 0);
    EXPECT_FALSE(host.alive(o));
}

// A plug-in that writes in front of its object's guard bytes reaches the
// host's own words there (on a 32-bit system the 8 words in front of it, the
// links of the host's list first, its mark last): the host says so, keeps the
// object in its account and carries on without trusting those words.
TEST_F(Lives, OverwrittenHostWordsInFrontOfAnObjectAreReported) {
    for (int word : {-1, -2, -7, -8}) {
        static int target;
        target = word;
        Host h;
        h.defineClass(UserClass{"Reckless", 4, fn([](HostObject self) {
                                    reinterpret_cast<std::uint32_t*>(self)[target] = 0;
                                })});
        HostObject o = h.newInstance("Reckless");
        Entries(h).unlock(o);
        auto v = h.takeViolations();
        ASSERT_EQ(v.size(), 1u) << "word " << word;
        EXPECT_NE(v[0].find("words in front of it were overwritten"), std::string::npos) << v[0];
        EXPECT_EQ(h.account().size(), 1u) << "word " << word;
    }
}

// A plug-in that writes one of the host's words of a string record (the
// count, the buffer, the mark) is reported at the string's next lock or
// release; the host goes on by its own copy of them, so the string keeps its
// count and text and its end frees its own buffer.
TEST_F(Lives, AnOverwrittenWordOfAStringRecordIsReportedAndNotGoneBy) {
    Entries entries(host);
    HostString other = host.newString("other");
    struct Case {
        const char* what;
        int word;
        bool byRelease; // found by a release, else by a lock
        std::function<void(StringRecord&)> write;
    };
    const Case cases[] = {
        {"the count, at a lock", 0, false, [](StringRecord& r) { r.hostWord0 = 7; }},
        {"the count, at a release", 0, true, [](StringRecord& r) { r.hostWord0 = 1; }},
        {"the buffer, at a release", 1, true, [&](StringRecord& r) { r.buffer = other->buffer; }},
        {"the mark, at a lock", 2, false, [](StringRecord& r) { r.hostWord2 = 0; }},
        {"the mark, at a release", 2, true, [](StringRecord& r) { r.hostWord2 = 0; }},
    };
    for (const Case& c : cases) {
        HostString s = host.newString("text");
        host.lock(s); // two references
        c.write(*s);
        if (c.byRelease)
            entries.unlockString(s);
        else
            entries.lockString(s);
        auto v = host.takeViolations();
        ASSERT_EQ(v.size(), 1u) << c.what;
        EXPECT_NE(v[0].find("word " + std::to_string(c.word) + " of its record was overwritten"),
                  std::string::npos)
            << c.what << ": " << v[0];
        EXPECT_EQ(host.refCount(s), c.byRelease ? 1 : 3) << c.what;
        EXPECT_EQ(Host::text(s), "text") << c.what;
        while (host.alive(s)) entries.unlockString(s);
        EXPECT_TRUE(host.violations().empty()) << c.what;
        EXPECT_EQ(Host::text(other), "other") << c.what;
    }
    host.unlock(other);
}

// A plug-in that writes another live object's header address into a link of
// its object's header (on a 32-bit system the first two of the 8 words in
// front of it): the host reports that object once, when it or a neighbour
// ends; the others live and end as before, and the account names each live
// object once all along. The object released with its links overwritten stays
// in the account.
TEST_F(Lives, AnObjectLinkedToAnotherLiveHeaderIsReportedAndTheOthersAreUntouched) {
    struct Case {
        const char* what;
        int word;     // -8 the link back, -7 the link on
        int linkedTo; // of the three objects; the first is written
        std::vector<int> releases;
        bool keptAtItsEnd; // else a neighbour's end found it, and mended the links
    };
    const Case cases[] = {
        {"the link on, to the last", -7, 2, {0, 1, 2}, true},
        {"the link on, to itself", -7, 0, {0, 1, 2}, true},
        {"the link back, to the last", -8, 2, {0, 1, 2}, true},
        {"the link back, to the second", -8, 1, {0, 1, 2}, true},
        {"the link on, to the last; the second ends first", -7, 2, {1, 0, 2}, false},
        {"the link back, to the second; the second ends first", -8, 1, {1, 2, 0}, true},
        {"the link back, to the last; the last ends first", -8, 2, {2, 1, 0}, true},
    };
    for (const Case& c : cases) {
        static int alive;
        alive = 0;
        Host h;
        h.defineClass(UserClass{"Linked", 4, fn([](HostObject) { ++alive; }),
                                fn([](HostObject) { --alive; })});
        HostObject objects[3];
        for (HostObject& o : objects) o = h.newInstance("Linked");
        const std::string first = h.account().front();
        const auto named = [&h] {
            auto lines = h.account();
            std::sort(lines.begin(), lines.end());
            return static_cast<std::size_t>(std::unique(lines.begin(), lines.end()) -
                                            lines.begin());
        };
        reinterpret_cast<std::uint32_t*>(objects[0])[c.word] = static_cast<std::uint32_t>(
            reinterpret_cast<std::uintptr_t>(objects[c.linkedTo]) - Copy::kFront);
        EXPECT_EQ(named(), 3u) << c.what;
        Entries entries(h);
        std::size_t left = 3;
        std::size_t kept = 0;
        for (int i : c.releases) {
            entries.lock(objects[i]);
            EXPECT_EQ(h.refCount(objects[i]), 2) << c.what;
            entries.unlock(objects[i]);
            entries.unlock(objects[i]);
            if (i == 0 && c.keptAtItsEnd) kept = 1;
            EXPECT_EQ(named(), --left + kept) << c.what << ", after the end of " << i;
        }
        auto v = h.takeViolations();
        ASSERT_EQ(v.size(), 1u) << c.what;
        EXPECT_EQ(v[0], first.substr(0, first.find(" with ")) +
                            ": the host's words in front of it were overwritten")
            << c.what;
        EXPECT_EQ(alive, 0) << c.what;
    }
}

} // namespace
} // namespace vell::test
