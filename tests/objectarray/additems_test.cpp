// AddItems: everything an iterator still delivers is appended, one reference
// each, through routines looked up afresh at every call.
#include "array_fixture.h"

namespace vell::test {
namespace {

using AddItems = ArrayTest;
using V = std::vector<std::int32_t>;

constexpr const char* kAddItems = "AddItems(iter as IIterator)";

TEST_F(AddItems, FromAUserIterator) {
    HostObject arr = arrayOf({100});
    HostObject it = counter(0, 3);
    host.call(arr, kAddItems, it);
    EXPECT_EQ(values(arr), (V{100, 0, 1, 2}));
    for (std::int32_t i = 1; i < 4; ++i) {
        HostObject o = data(arr).items[i];
        EXPECT_EQ(host.refCount(o), 1); // the array's own; GetNext's was given back
    }
    EXPECT_FALSE(host.call<bool>(it, "HasNext() as Boolean")); // left exhausted
    host.unlock(it);
    host.unlock(arr);
}

TEST_F(AddItems, GrowsInStepsOfTheGrowRate) {
    HostObject arr = host.newInstance("ObjectArray");
    HostObject it = counter(0, 100);
    host.call(arr, kAddItems, it);
    EXPECT_EQ(host.call<std::int32_t>(arr, "Count() as Integer"), 100);
    EXPECT_EQ(data(arr).capacity, 120);
    host.unlock(it);
    host.unlock(arr);
}

TEST_F(AddItems, FromAnObjectArrayFromItsCursor) {
    HostObject source = arrayOf({0, 1, 2, 3, 4});
    data(source).cursor = 2;
    HostObject arr = host.newInstance("ObjectArray");
    const int before = host.timesCalled("GetInterfaceRoutine");
    host.call(arr, kAddItems, source);
    EXPECT_EQ(values(arr), (V{2, 3, 4}));
    host.call(arr, kAddItems, source); // exhausted: nothing more
    EXPECT_EQ(values(arr), (V{2, 3, 4}));
    EXPECT_EQ(host.timesCalled("GetInterfaceRoutine"), before + 4); // both routines, each time
    HostObject third = data(arr).items[0];
    EXPECT_EQ(host.refCount(third), 2); // one in each array
    host.unlock(source);
    host.unlock(arr);
}

// The array as its own iterator delivers what stood ahead of its cursor when
// the call began, and ends.
TEST_F(AddItems, TheArrayAsItsOwnIterator) {
    HostObject arr = arrayOf({0, 1, 2});
    data(arr).cursor = 1;
    host.call(arr, kAddItems, arr);
    EXPECT_EQ(values(arr), (V{0, 1, 2, 1, 2}));
    EXPECT_EQ(data(arr).cursor, 3);
    host.call(arr, kAddItems, arr);
    EXPECT_EQ(values(arr), (V{0, 1, 2, 1, 2, 1, 2}));

    HostObject empty = host.newInstance("ObjectArray");
    host.call(empty, kAddItems, empty);
    EXPECT_EQ(host.call<std::int32_t>(empty, "Count() as Integer"), 0);
    host.unlock(empty);
    host.unlock(arr);
}

TEST_F(AddItems, NothingWithoutAnIterator) {
    HostObject arr = arrayOf({1});
    host.call(arr, kAddItems, nullptr);
    EXPECT_EQ(host.timesCalled("GetInterfaceRoutine"), 0);
    HostObject notAnIterator = num(5);
    HostObject variants = host.newInstance("VariantArray"); // an array, but no IIterator
    for (HostObject o : {notAnIterator, variants}) host.call(arr, kAddItems, o);
    EXPECT_EQ(values(arr), (V{1}));
    for (HostObject o : {notAnIterator, variants, arr}) host.unlock(o);
}

// An array that cannot grow stops taking items; the item it could not store
// is given back.
TEST_F(AddItems, StopsWhenTheArrayCannotGrow) {
    HostObject arr =
        host.construct("ObjectArray", "ObjectArray(growRate as Integer)", std::int32_t{0x40000000});
    HostObject it = counter(0, 5);
    host.call(arr, kAddItems, it);
    EXPECT_EQ(host.call<std::int32_t>(arr, "Count() as Integer"), 0);
    EXPECT_EQ(userLog().destroyed, (V{0}));
    host.unlock(it);
    host.unlock(arr);
}

} // namespace
} // namespace vell::test
