// Where the host puts each record's InstanceData: behind guard bytes, at an
// offset of its own, so that data found through the wrong offset is caught.
#include "support/host_test.h"

#include <set>

namespace vell::test {
namespace {

class Offsets : public HostTest {
  protected:
    std::uint32_t offsetOf(const char* name) {
        const hostrt::ClassInfo* cls = host.findClass(name);
        EXPECT_NE(cls, nullptr) << name;
        return cls ? cls->dataOffset : 0;
    }
};

TEST_F(Offsets, EveryRecordHasAnOffsetOfItsOwn) {
    host.defineClass(UserClass{"First", 4});
    host.defineClass(UserClass{"Second", 4});
    load("VellTestControl"); // a class, then a control
    std::set<std::uint32_t> offsets;
    for (const char* name : {"Variant", "First", "Second", "GfxProbe", "TestControl"}) {
        const std::uint32_t offset = offsetOf(name);
        EXPECT_GE(offset, hostrt::kFirstDataOffset) << name;
        offsets.insert(offset);
    }
    EXPECT_EQ(offsets.size(), 5u);
    const hostrt::ClassInfo* control = host.findClass("TestControl");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->controlDef->dataOffset, control->dataOffset);
}

// Classes whose handlers are shared find the data of all of them through one
// record's offset; the host lets them, and only them, share it.
TEST_F(Offsets, OnlyRecordsOfOneLoadKindAndSizeShareAnOffset) {
    load("VellInterfaces");
    load("VellObjectArray");
    load("VellObjectCollection");
    load("VellGammaLib");
    EXPECT_EQ(offsetOf("VariantArray"), offsetOf("ObjectArray"));
    EXPECT_EQ(offsetOf("ObjectDictionary"), offsetOf("ObjectCollection"));
    EXPECT_EQ(offsetOf("VariantCollection"), offsetOf("ObjectCollection"));
    EXPECT_NE(offsetOf("ObjectCollection"), offsetOf("ObjectArray"));
    EXPECT_NE(offsetOf("GammaRamp"), offsetOf("Gamma"));
}

// A record whose routines find its data through another record's offset, or
// at a fixed one, write into the guard bytes.
TEST_F(Offsets, DataFoundThroughAnyOtherOffsetIsCaught) {
    static std::uint32_t used = 0;
    struct Case {
        const char* what;
        std::uint32_t (*offset)(Host&);
        bool caught;
    };
    const Case cases[] = {
        {"its own record's", [](Host& h) { return h.findClass("Control")->dataOffset; }, false},
        {"the record registered before it", [](Host& h) { return h.findClass("Node")->dataOffset; },
         true},
        {"the first offset the host gives", [](Host&) { return hostrt::kFirstDataOffset; }, true},
    };
    for (const Case& c : cases) {
        Host h;
        h.defineClass(UserClass{"Node", 4});
        h.defineClass(UserClass{"Control", 8, fn([](HostObject self) {
                                    auto* data = reinterpret_cast<std::int32_t*>(
                                        reinterpret_cast<char*>(self) + used);
                                    data[0] = data[1] = -1;
                                })});
        used = c.offset(h);
        HostObject o = h.newInstance("Control");
        h.unlock(o);
        auto v = h.takeViolations();
        EXPECT_EQ(v.size(), c.caught ? 1u : 0u) << c.what;
        for (const std::string& what : v)
            EXPECT_NE(what.find("outside its InstanceData"), std::string::npos) << c.what;
    }
}

// A plug-in that ignores the InstanceData offset writes into the guard bytes
// in front of its data, or past its end; the host reports it and carries on.
TEST_F(Offsets, WritesOutsideTheInstanceDataAreCaught) {
    for (int word = -6; word <= 1; ++word) {
        static int target;
        target = word;
        Host h;
        h.defineClass(UserClass{"Careless", 4, fn([](HostObject self) {
                                    Host::current().data<std::int32_t>(self)[target] = 0x12345678;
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

TEST_F(Offsets, TestsFindTheDataAtTheObjectsOwnOffset) {
    host.defineClass(UserClass{"Small", 4});
    host.defineClass(UserClass{"Large", 64});
    for (const char* name : {"Small", "Large"}) {
        HostObject o = host.newInstance(name);
        EXPECT_EQ(host.data<char>(o) - reinterpret_cast<char*>(o),
                  static_cast<std::ptrdiff_t>(offsetOf(name)));
        host.unlock(o);
        EXPECT_EQ(host.data<char>(o), nullptr) << "not alive";
    }
    EXPECT_EQ(host.data<char>(nullptr), nullptr);
}

} // namespace
} // namespace vell::test
