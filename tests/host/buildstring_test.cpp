// "REALBuildString": a new string of the bytes a plug-in hands over, with one
// reference for it, and refused (nil, with a violation) where the bytes
// cannot be what the plug-in says: a nil text with a length, a negative
// length, or bytes the host can tell run past their block.
#include "support/host_test.h"

#include <climits>
#include <functional>

namespace vell::test {
namespace {

using BuildString = HostString (*)(const char* text, std::int32_t length);

// Calls the host's string-building entry through the raw pointer that resolve returns, the way a
// plug-in would. SetUp looks the pointer up for each test and defines a class with 16 bytes of
// InstanceData, so the bytes handed over can come from a literal, a host string or an object's
// data. From there the tests follow the copy that comes back, the violation recorded with a
// refusal, the account of strings still held, and the entry's removal and return.
class BuildStringTest : public HostTest {
  protected:
    void SetUp() override {
        build = reinterpret_cast<BuildString>(host.resolve("REALBuildString"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test calls through a
        // null pointer.
        ASSERT_NE(build, nullptr);
        host.defineClass(UserClass{"Holder", 16});
    }
    BuildString build = nullptr;
};

TEST_F(BuildStringTest, MakesANewStringOfTheBytesWithOneReference) {
    HostString text = host.newString("source text");
    HostObject holder = host.newInstance("Holder");
    char* data = host.data<char>(holder);
    // Fills the block exactly, leaving out the literal's NUL, so only the length says where these
    // bytes end.
    std::memcpy(data, "sixteen bytes ok", 16);
    struct Case {
        const char* what;
        const char* text;
        std::int32_t length;
        // A std::string, built with its length where needed, because comparing with a plain
        // literal would stop at the NUL inside "a\0b".
        std::string expected;
    };
    const Case cases[] = {
        {"plain text", "abc", 3, "abc"},
        {"a NUL inside", "a\0b", 3, std::string("a\0b", 3)},
        {"the first bytes only", "abcdef", 2, "ab"},
        {"no bytes", "abc", 0, ""},
        {"nil text and no bytes", nullptr, 0, ""},
        {"a string's whole text", stringText(text), stringLength(text), "source text"},
        {"the end of a string's text", stringText(text) + 7, 4, "text"},
        {"a whole InstanceData", data, 16, "sixteen bytes ok"},
        {"the end of an InstanceData", data + 14, 2, "ok"},
    };
    for (const Case& c : cases) {
        HostString s = build(c.text, c.length);
        ASSERT_NE(s, nullptr) << c.what;
        EXPECT_EQ(Host::text(s), c.expected) << c.what;
        EXPECT_EQ(host.refCount(s), 1) << c.what;
        // The terminator lies one past the counted length, also for the empty strings.
        EXPECT_EQ(stringText(s)[stringLength(s)], '\0') << c.what;
        EXPECT_NE(stringText(s), c.text) << c.what << ": a copy";
        host.unlock(s);
    }
    EXPECT_EQ(host.timesCalled("REALBuildString"), static_cast<int>(std::size(cases)));
    host.unlock(text);
    host.unlock(holder);
}

TEST_F(BuildStringTest, RefusesBytesThatCannotBeWhatTheyAreSaidToBe) {
    HostString text = host.newString("source text");
    HostObject holder = host.newInstance("Holder");
    char* data = host.data<char>(holder);
    HostObject gone = host.newInstance("Holder");
    char* goneData = host.data<char>(gone);
    // The address had to be taken while the object lived; from here on the test only passes it
    // along and never reads through it.
    host.unlock(gone);
    struct Case {
        const char* what;
        std::function<const char*()> text;
        std::int32_t length;
        const char* violation;
    };
    // The lengths sit just over the edge: "source text" has 11 bytes, so 12 is one too many, and
    // from offset 7 only 4 remain, so 5 is. UINTPTR_MAX - 4 plus 8 wraps round to 3, which a plain
    // comparison of end addresses would miss.
    const Case cases[] = {
        {"a nil text with a length", [] { return nullptr; }, 1, "nil text with length 1"},
        {"a negative length", [] { return "abc"; }, -1, "length -1"},
        {"the most negative length", [] { return "abc"; }, INT_MIN, "length -2147483648"},
        {"a low address", [] { return reinterpret_cast<const char*>(16); }, 1,
         "1 bytes at an address no process can read"},
        {"a length past the end of the address space",
         [] { return reinterpret_cast<const char*>(UINTPTR_MAX - 4); }, 8,
         "8 bytes at an address no process can read"},
        {"one byte past a string's text", [&] { return stringText(text); }, stringLength(text) + 1,
         "12 bytes run past the text of string #"},
        {"from the middle past a string's text", [&] { return stringText(text) + 7; }, 5,
         "5 bytes run past the text of string #"},
        {"one byte past an InstanceData", [&] { return data; }, 17,
         "17 bytes reach outside the InstanceData of object #"},
        {"the guard bytes in front of an InstanceData", [&] { return data - 1; }, 1,
         "1 bytes reach outside the InstanceData of object #"},
        {"the InstanceData of an object that is gone", [&] { return goneData; }, 4,
         "4 bytes in the host's own memory, outside any live object"},
        {"a string's record", [&] { return reinterpret_cast<const char*>(text); }, 4,
         "4 bytes in the host's own memory, outside any live object"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(build(c.text(), c.length), nullptr) << c.what;
        // Taken within the loop, so that each case answers for exactly one violation of its own.
        const std::vector<std::string> v = host.takeViolations();
        ASSERT_EQ(v.size(), 1u) << c.what;
        // rfind from position 0 matches only at the start, which leaves open what follows, such as
        // the number after "#".
        EXPECT_EQ(v[0].rfind(std::string("REALBuildString: ") + c.violation, 0), 0u)
            << c.what << ": " << v[0];
    }
    host.unlock(text);
    host.unlock(holder);
}

// What the plug-in does not give back stays in the account; a release too
// many is reported.
TEST_F(BuildStringTest, TheNewStringIsInTheAccountUntilReleased) {
    HostString s = build("kept", 4);
    const std::vector<std::string> account = host.account();
    ASSERT_EQ(account.size(), 1u);
    EXPECT_NE(account[0].find("\"kept\" with 1 reference(s)"), std::string::npos) << account[0];
    auto unlock = reinterpret_cast<void (*)(HostString)>(host.resolve("REALUnlockString"));
    unlock(s);
    EXPECT_TRUE(host.account().empty());
    // The first release took the only reference, so this one must be reported and not counted.
    unlock(s);
    EXPECT_EQ(host.takeViolations(),
              std::vector<std::string>{"release of a string that is not alive"});
}

TEST_F(BuildStringTest, AHostMayLackIt) {
    host.removeEntry("REALBuildString");
    EXPECT_EQ(host.resolve("REALBuildString"), nullptr);
    host.restoreEntry("REALBuildString");
    // The entry comes back at the address SetUp resolved.
    EXPECT_EQ(host.resolve("REALBuildString"), reinterpret_cast<void*>(build));
}

} // namespace
} // namespace vell::test
