// ObjectArray and VariantArray: registration, storage, references, the cursor,
// and positions, sizes and counts outside the array.
#include "array_fixture.h"

#include <functional>
#include <optional>

namespace vell::test {
namespace {

using Storage = ArrayTest;

// Drives the array classes the way user code would: each test makes an array in a test host, calls
// methods by their declaration text, and compares the outcome. Results are read on three levels:
// contents through values(), the raw ArrayData block through data(), and reference counts through
// the host. The strings below serve both as call keys and as the expected registration texts, so
// they must match the registered declarations character for character. Tests release what they
// obtain, since the destruction log and the host's reference account are part of what is checked.
constexpr const char* kGetAt = "GetAt(n as Integer) as Object";
constexpr const char* kSetAt = "SetAt(n as Integer,item as Object)";
constexpr const char* kItem = "Item(n as Integer) as Object";
constexpr const char* kAppend = "Append(item as Object)";
constexpr const char* kInsert = "Insert(Where as Integer,item as Object)";
constexpr const char* kRemove = "Remove(Where as Integer)";
constexpr const char* kRemoveRange = "Remove(Where as Integer,Count as Integer)";
constexpr const char* kRemoveAt = "RemoveAt(Where as Integer)";
constexpr const char* kResize = "Resize(NewCount as Integer)";
constexpr const char* kSwap = "Swap(ElementA as Integer,ElementB as Integer)";
constexpr const char* kGetNext = "GetNext() as Object";
constexpr const char* kPeekNext = "PeekNext() as Object";
constexpr const char* kHasNext = "HasNext() as Boolean";

using V = std::vector<std::int32_t>;
using hostrt::ClassInfo;

// Each version gets its own Host, because the version must be set before load() for the
// registration to depend on it. 3.99 pins the boundary just under 4.0.
TEST_F(Storage, RegistersAtVersion4AndNotBelow) {
    for (double version : {4.0, 3.99, 0.0}) {
        Host h;
        h.setVersion(version);
        // For 0.0 the entry for asking the version is taken away as well, so this round covers a
        // host that cannot answer the question at all.
        if (version == 0.0) h.removeEntry("REALGetRBVersion");
        // Loading has to succeed even where nothing gets registered; an old host is not a load
        // error.
        ASSERT_TRUE(h.load("VellObjectArray"));
        const std::vector<std::string> expected =
            version >= 4.0 ? std::vector<std::string>{"class ObjectArray", "class VariantArray"}
                           : std::vector<std::string>{};
        EXPECT_EQ(h.registrations(), expected) << version;
        EXPECT_TRUE(h.violations().empty()) << version;
    }
}

// Pins the class records exactly. The method lists are compared as whole vectors, so adding,
// dropping or reordering a method fails here and the lists must be changed along with the
// registration.
TEST_F(Storage, TheTwoRecords) {
    const ClassInfo* oa = host.findClass("ObjectArray");
    const ClassInfo* va = host.findClass("VariantArray");
    ASSERT_TRUE(oa && va);
    const std::vector<std::string> objectMethods = {
        "ObjectArray()", "ObjectArray(growRate as Integer)",
        kAppend,         kInsert,
        kRemove,         kRemoveRange,
        kResize,         kSwap,
        kItem,           "Sort(ascending as Boolean,comparer as IComparer)",
        kGetAt,          kSetAt,
        kRemoveAt,       "Count() as Integer",
        kHasNext,        kGetNext,
        "MoveFirst()",   "AddItems(iter as IIterator)",
        kPeekNext};
    const std::vector<std::string> variantMethods = {
        "VariantArray()",
        "VariantArray(growRate as Integer)",
        "Append(item as Variant)",
        "Insert(Where as Integer,item as Variant)",
        kRemove,
        kRemoveRange,
        kResize,
        kSwap,
        "Item(n as Integer) as Variant",
        "Sort(ascending as Boolean,comparer as IVariantComparer)",
        "Count() as Integer"};
    for (auto [cls, expected] : {std::pair{oa, objectMethods}, {va, variantMethods}}) {
        std::vector<std::string> texts;
        for (const auto& m : cls->methods) {
            texts.push_back(m.text);
            // rfind with position 0 is a prefix test: only declarations starting with "Item(" may
            // carry a setter. That setter is what host.assign() exercises in the later tests.
            EXPECT_EQ(m.setter != nullptr, m.text.rfind("Item(", 0) == 0) << m.text;
        }
        EXPECT_EQ(texts, expected) << cls->name;
        const ClassDefinition& def = *cls->classDef;
        EXPECT_EQ(def.version, 5);
        EXPECT_EQ(def.superclass, nullptr);
        EXPECT_EQ(def.dataSize, 32);
        EXPECT_EQ(def.properties, nullptr);
        EXPECT_EQ(def.propertyCount, 0);
    }
    // Both classes share one constructor, one destructor and one data size, so a change to the
    // ArrayData layout or its cleanup affects VariantArray too.
    EXPECT_EQ(oa->constructor, va->constructor);
    EXPECT_EQ(oa->destructor, va->destructor);
    EXPECT_EQ(oa->interfaces, (std::vector<std::string>{"IArray", "IIterator", "IArrayReader"}));
    // VariantArray implements no interface, which fits its shorter list: it has no GetAt, SetAt or
    // cursor methods.
    EXPECT_EQ(va->classDef->interfaces, nullptr);
}

// Made without naming a declared constructor, so the defaults checked here, such as the step of
// 40, must already be in place before any "ObjectArray(...)" runs.
TEST_F(Storage, ANewArray) {
    HostObject arr = host.newInstance("ObjectArray");
    const array::ArrayData& d = data(arr);
    EXPECT_EQ(d.count, 0);
    EXPECT_EQ(d.capacity, 0);
    EXPECT_EQ(d.growRate, 40);
    EXPECT_EQ(d.cursor, 0);
    // The block exists although the capacity is 0, and its slot 0 can be read and is null. Code
    // may therefore rely on items being non-null even for an empty array.
    ASSERT_NE(d.items, nullptr);
    EXPECT_EQ(d.items[0], nullptr);
    EXPECT_EQ(count(arr), 0);
    EXPECT_FALSE(host.call<bool>(arr, kHasNext));
    // With a count of 0, position 0 is already outside the array, so the read answers nil; the
    // cursor reads below do the same.
    EXPECT_EQ(host.call<HostObject>(arr, kGetAt, 0), nullptr);
    EXPECT_EQ(host.call<HostObject>(arr, kGetNext), nullptr);
    EXPECT_EQ(host.call<HostObject>(arr, kPeekNext), nullptr);
    host.unlock(arr);
}

// Capacity grows by a fixed step, not by doubling. It is sampled after every Append to show that
// it changes just when the block is full.
TEST_F(Storage, GrowthByTheStep) {
    struct Case {
        std::optional<std::int32_t> growRate; // none: "ObjectArray()"
        std::int32_t step;
    };
    // A step below one adds no room: such a value leaves the default step.
    const Case cases[] = {{std::nullopt, 40}, {3, 3}, {0, 40}, {-5, 40}};
    for (const Case& c : cases) {
        HostObject arr =
            c.growRate
                ? host.construct("ObjectArray", "ObjectArray(growRate as Integer)", *c.growRate)
                : host.construct("ObjectArray", "ObjectArray()");
        std::vector<std::int32_t> capacities;
        // One item more than two full steps, so that the last Append forces a third growth. For a
        // step of 3 that is 7 items.
        for (std::int32_t i = 0; i < 2 * c.step + 1; ++i) {
            HostObject o = num(i);
            host.call(arr, kAppend, o);
            // Drops the test's own reference; from here on the array alone keeps the item alive.
            host.unlock(o);
            capacities.push_back(data(arr).capacity);
        }
        // For a step of 3 this builds 3, 3, 3, 6, 6, 6, 9: the constructor fills the first step,
        // resize() pads only the new elements with the doubled value, and push_back adds the third
        // growth.
        std::vector<std::int32_t> expected(c.step, c.step);
        expected.resize(2 * c.step, 2 * c.step);
        expected.push_back(3 * c.step);
        EXPECT_EQ(capacities, expected) << c.growRate.value_or(40);
        host.unlock(arr);
    }
}

// Follows the count of one item through storing, reading and replacing. A new item starts with the
// test's single reference, so 2 means the test and the array hold one each.
TEST_F(Storage, ReferencesTakenAndHandedOut) {
    HostObject arr = host.newInstance("ObjectArray");
    HostObject a = num(1);
    host.call(arr, kAppend, a);
    EXPECT_EQ(host.refCount(a), 2);

    // Every read hands out a new reference, and releasing it leaves the array's.
    for (const char* read : {kGetAt, kItem}) {
        HostObject got = host.call<HostObject>(arr, read, std::int32_t{0});
        EXPECT_EQ(got, a);
        EXPECT_EQ(host.refCount(a), 3) << read;
        host.unlock(got);
    }
    // PeekNext has to come first: GetNext moves the cursor past the only item, after which a peek
    // would answer nil.
    for (const char* read : {kPeekNext, kGetNext}) {
        HostObject got = host.call<HostObject>(arr, read);
        EXPECT_EQ(got, a);
        EXPECT_EQ(host.refCount(a), 3) << read;
        host.unlock(got);
    }
    EXPECT_EQ(host.refCount(a), 2);

    // Storing the item already there keeps exactly one reference on it.
    host.call(arr, kSetAt, std::int32_t{0}, a);
    EXPECT_EQ(host.refCount(a), 2);
    // assign() takes the new value before the index, the reverse of SetAt's argument order.
    host.assign(arr, kItem, a, std::int32_t{0});
    EXPECT_EQ(host.refCount(a), 2);

    // ... also when the array holds its only reference: the new reference is
    // taken before the old one goes, or the item would die on the way.
    HostObject only = num(9);
    host.call(arr, kSetAt, std::int32_t{0}, only);
    host.unlock(only);
    for (const char* store : {"SetAt", "Item"}) {
        HostObject same = host.call<HostObject>(arr, "GetAt(n as Integer) as Object", 0);
        // Gives back the reference from the read, so the array holds the last one. The pointer
        // stays usable only because of that.
        host.unlock(same);
        if (std::string_view(store) == "SetAt")
            host.call(arr, kSetAt, std::int32_t{0}, same);
        else
            host.assign(arr, kItem, same, std::int32_t{0});
        EXPECT_TRUE(host.alive(same)) << store;
        EXPECT_EQ(host.refCount(same), 1) << store;
    }
    // Puts the first item back, which also releases the 9. The counts below start again from 2 for
    // it.
    host.call(arr, kSetAt, std::int32_t{0}, a);

    // Replacing it releases it and takes the new one; assignment does the same.
    HostObject b = num(2);
    // The old item falls from 2 to 1 and the new one rises from 1 to 2, so a missed release or a
    // missed lock shows up separately.
    host.assign(arr, kItem, b, std::int32_t{0});
    EXPECT_EQ(host.refCount(a), 1);
    EXPECT_EQ(host.refCount(b), 2);
    // Nil is a legal value to store: the old item is released and the slot stays, so the array
    // still has one element.
    host.call(arr, kSetAt, std::int32_t{0}, nullptr);
    EXPECT_EQ(host.refCount(b), 1);
    EXPECT_EQ(values(arr), (V{kNil}));
    host.unlock(a);
    host.unlock(b);
    host.unlock(arr);
}

// The values are unsorted on purpose, so the log proves index order. The nil at the end must be
// passed over without a release and leaves no entry in the log.
TEST_F(Storage, TheDestructorReleasesFromTheFirstItemUp) {
    HostObject arr = arrayOf({5, 3, 9, 1});
    host.call(arr, kAppend, nullptr);
    host.unlock(arr);
    EXPECT_EQ(userLog().destroyed, (V{5, 3, 9, 1}));
}

// Table of edits, each run on a fresh array of 0, 1, 2. Insert pulls a position outside the array
// to the nearest end, while a removal count that is too large is cut to what is left.
TEST_F(Storage, InsertAndRemove) {
    struct Case {
        const char* what;
        std::function<void(Host&, HostObject, HostObject)> run; // array, a new Num 7
        V expected;
    };
    const Case cases[] = {
        {"Insert in the middle",
         [](Host& h, HostObject arr, HostObject x) { h.call(arr, kInsert, std::int32_t{1}, x); },
         {0, 7, 1, 2}},
        {"Insert at 0",
         [](Host& h, HostObject arr, HostObject x) { h.call(arr, kInsert, std::int32_t{0}, x); },
         {7, 0, 1, 2}},
        {"Insert past the end appends",
         [](Host& h, HostObject arr, HostObject x) { h.call(arr, kInsert, std::int32_t{5}, x); },
         {0, 1, 2, 7}},
        {"Insert before the start goes first",
         [](Host& h, HostObject arr, HostObject x) { h.call(arr, kInsert, std::int32_t{-4}, x); },
         {7, 0, 1, 2}},
        {"Remove(1)", [](Host& h, HostObject arr, HostObject) { h.call(arr, kRemove, 1); }, {0, 2}},
        {"RemoveAt(2)",
         [](Host& h, HostObject arr, HostObject) { h.call(arr, kRemoveAt, 2); },
         {0, 1}},
        {"Remove(1, 100) cuts the count",
         [](Host& h, HostObject arr, HostObject) { h.call(arr, kRemoveRange, 1, 100); },
         {0}},
        {"Remove(0, 2)",
         [](Host& h, HostObject arr, HostObject) { h.call(arr, kRemoveRange, 0, 2); },
         {2}},
        {"Remove(1, 0) removes nothing",
         [](Host& h, HostObject arr, HostObject) { h.call(arr, kRemoveRange, 1, 0); },
         {0, 1, 2}},
    };
    for (const Case& c : cases) {
        HostObject arr = arrayOf({0, 1, 2});
        HostObject x = num(7);
        c.run(host, arr, x);
        EXPECT_EQ(values(arr), c.expected) << c.what;
        host.unlock(x);
        host.unlock(arr);
        // Checked inside the loop, so a reference lost or released twice is caught in the case
        // that caused it and cannot be balanced by a later one.
        expectClean();
    }
}

// Removing 50 items from position 5 takes 5 to 54, and the tail 55 to 59 must slide down to
// positions 5 to 9.
TEST_F(Storage, RemovingManyItemsReleasesEach) {
    std::vector<std::int32_t> many(60);
    for (std::int32_t i = 0; i < 60; ++i) many[i] = i;
    HostObject arr = arrayOf(many);
    host.call(arr, kRemoveRange, 5, 50);
    EXPECT_EQ(values(arr), (V{0, 1, 2, 3, 4, 55, 56, 57, 58, 59}));
    V released(50);
    for (std::int32_t i = 0; i < 50; ++i) released[i] = 5 + i;
    // Read before the array itself is released, so the log holds only what the removal destroyed,
    // in ascending order.
    EXPECT_EQ(userLog().destroyed, released);
    host.unlock(arr);
}

// With a step of 2 the third Insert meets a full block of 2 and must grow it to 4 before shifting.
// Inserting at 0 each time reverses the order to 3, 2, 1.
TEST_F(Storage, InsertIntoAFullArrayGrows) {
    HostObject arr = host.construct("ObjectArray", "ObjectArray(growRate as Integer)", 2);
    for (std::int32_t v : {1, 2, 3}) {
        HostObject o = num(v);
        host.call(arr, kInsert, std::int32_t{0}, o);
        host.unlock(o);
    }
    EXPECT_EQ(values(arr), (V{3, 2, 1}));
    EXPECT_EQ(data(arr).capacity, 4);
    host.unlock(arr);
}

// Resize sets the capacity to exactly the new count, not to a multiple of the step, and the items
// cut off are released from the lowest position up.
TEST_F(Storage, ResizeDownAndUp) {
    HostObject arr = arrayOf({0, 1, 2, 3, 4});
    host.call(arr, kResize, 2);
    EXPECT_EQ(userLog().destroyed, (V{2, 3, 4}));
    EXPECT_EQ(values(arr), (V{0, 1}));
    EXPECT_EQ(data(arr).capacity, 2);

    host.call(arr, kResize, 6);
    EXPECT_EQ(count(arr), 6);
    // The slots gained must read as nil; leftover pointers from the items released above would be
    // handed out as live objects.
    EXPECT_EQ(values(arr), (V{0, 1, kNil, kNil, kNil, kNil}));
    EXPECT_EQ(data(arr).capacity, 6);

    host.call(arr, kResize, 6); // the same count: nothing changes
    EXPECT_EQ(count(arr), 6);

    HostObject o = num(9);
    host.call(arr, kAppend, o); // the next Append grows
    host.unlock(o);
    // Growth adds the step to the current capacity: 6 + 40 = 46.
    EXPECT_EQ(data(arr).capacity, 46);
    EXPECT_EQ(count(arr), 7);
    host.unlock(arr);
}

// Swapping moves pointers only. Swapping a position with itself must also leave the item and its
// count alone.
TEST_F(Storage, SwapExchangesWithoutReferences) {
    HostObject arr = arrayOf({0, 1, 2});
    host.call(arr, kSwap, 0, 2);
    host.call(arr, kSwap, 1, 1);
    EXPECT_EQ(values(arr), (V{2, 1, 0}));
    HostObject first = host.call<HostObject>(arr, kGetAt, 0);
    // One reference is the array's and one came from the read just above, so the swap itself added
    // none.
    EXPECT_EQ(host.refCount(first), 2);
    host.unlock(first);
    host.unlock(arr);
}

// The cursor is an index that neither removals nor resizes adjust. The items read after a change
// therefore depend on what has moved to that index.
TEST_F(Storage, TheCursorIsAPlainPosition) {
    HostObject arr = arrayOf({0, 1, 2, 3});
    auto next = [&] {
        HostObject o = host.call<HostObject>(arr, kGetNext);
        // A stored nil and the end of the array both give kNil here; HasNext is what tells them
        // apart.
        std::int32_t v = o ? valueOf(o) : kNil;
        host.unlock(o);
        return v;
    };
    EXPECT_EQ(next(), 0);
    EXPECT_EQ(next(), 1);
    host.call(arr, kRemove, 0); // the cursor stays at 2: the item now at 1 is skipped
    EXPECT_EQ(data(arr).cursor, 2);
    // After the removal the array is 1, 2, 3, so index 2 holds the 3.
    EXPECT_EQ(next(), 3);
    EXPECT_FALSE(host.call<bool>(arr, kHasNext));
    EXPECT_EQ(next(), kNil);
    // GetNext at the end answers nil without moving, so the cursor does not run away on repeated
    // calls.
    EXPECT_EQ(data(arr).cursor, 3);

    host.call(arr, kResize, 1); // the cursor now points past the end
    EXPECT_FALSE(host.call<bool>(arr, kHasNext));
    EXPECT_EQ(next(), kNil);
    EXPECT_EQ(data(arr).cursor, 3);

    host.call(arr, "MoveFirst()");
    EXPECT_TRUE(host.call<bool>(arr, kHasNext));
    HostObject peeked = host.call<HostObject>(arr, kPeekNext);
    EXPECT_EQ(valueOf(peeked), 1); // 0 was removed
    host.unlock(peeked);
    EXPECT_EQ(data(arr).cursor, 0);
    host.unlock(arr);
}

// Positions, sizes and counts outside the array, from the user's code: reads
// answer nil, every other operation does nothing (Insert goes to the nearest
// end), and nothing outside the block is touched.
TEST_F(Storage, OutsideTheArrayNothingHappens) {
    struct Case {
        const char* what;
        std::function<void(Host&, HostObject, HostObject)> run;
    };
    // Builds a table entry for a read that must answer nil. The position and the declaration are
    // captured by value, because the returned function runs after this call has ended.
    const auto read = [](const char* decl, std::int32_t n) {
        return [decl, n](Host& h, HostObject arr, HostObject) {
            EXPECT_EQ(h.call<HostObject>(arr, decl, n), nullptr) << decl << " " << n;
        };
    };
    const Case cases[] = {
        {"GetAt(-1)", read(kGetAt, -1)},
        {"GetAt(count)", read(kGetAt, 3)},
        {"GetAt(min)", read(kGetAt, INT32_MIN)},
        {"Item(-1)", read(kItem, -1)},
        {"Item(max)", read(kItem, INT32_MAX)},
        {"SetAt(-1)", [](Host& h, HostObject arr, HostObject x) { h.call(arr, kSetAt, -1, x); }},
        {"SetAt(count)", [](Host& h, HostObject arr, HostObject x) { h.call(arr, kSetAt, 3, x); }},
        {"Item(-2) =",
         [](Host& h, HostObject arr, HostObject x) { h.assign(arr, kItem, x, std::int32_t{-2}); }},
        {"Remove(-1)", [](Host& h, HostObject arr, HostObject) { h.call(arr, kRemove, -1); }},
        {"Remove(count)", [](Host& h, HostObject arr, HostObject) { h.call(arr, kRemove, 3); }},
        {"RemoveAt(min)",
         [](Host& h, HostObject arr, HostObject) { h.call(arr, kRemoveAt, INT32_MIN); }},
        {"Remove(-1, 2)",
         [](Host& h, HostObject arr, HostObject) { h.call(arr, kRemoveRange, -1, 2); }},
        {"Remove(3, 1)",
         [](Host& h, HostObject arr, HostObject) { h.call(arr, kRemoveRange, 3, 1); }},
        {"Remove(0, -1)",
         [](Host& h, HostObject arr, HostObject) { h.call(arr, kRemoveRange, 0, -1); }},
        {"Remove(1, min)",
         [](Host& h, HostObject arr, HostObject) { h.call(arr, kRemoveRange, 1, INT32_MIN); }},
        {"Resize(-1)", [](Host& h, HostObject arr, HostObject) { h.call(arr, kResize, -1); }},
        {"Resize(min)",
         [](Host& h, HostObject arr, HostObject) { h.call(arr, kResize, INT32_MIN); }},
        {"Swap(-1, 0)", [](Host& h, HostObject arr, HostObject) { h.call(arr, kSwap, -1, 0); }},
        {"Swap(0, count)", [](Host& h, HostObject arr, HostObject) { h.call(arr, kSwap, 0, 3); }},
        {"Swap(max, min)",
         [](Host& h, HostObject arr, HostObject) { h.call(arr, kSwap, INT32_MAX, INT32_MIN); }},
    };
    // Each case starts from three items, so 3 is the first position outside. The unchanged
    // capacity shows that a refused call did not reallocate, and the count of 1 that a refused
    // store kept no reference.
    for (const Case& c : cases) {
        HostObject arr = arrayOf({0, 1, 2});
        HostObject x = num(7);
        c.run(host, arr, x);
        EXPECT_EQ(values(arr), (V{0, 1, 2})) << c.what;
        EXPECT_EQ(data(arr).capacity, 40) << c.what;
        EXPECT_EQ(host.refCount(x), 1) << c.what;
        host.unlock(x);
        host.unlock(arr);
        expectClean();
    }
}

// Room that cannot be had (more than the address space holds) leaves the array
// as it was, and no reference is taken on an item that could not be stored.
TEST_F(Storage, AFailedAllocationLeavesTheArrayAsItWas) {
    // A step of 2^30 slots is accepted by the constructor; only the first store asks for the room.
    // With four-byte pointers that is 2^32 bytes, a product that wraps to 0 in 32 bits, so the
    // size has to be checked before it is used.
    HostObject huge =
        host.construct("ObjectArray", "ObjectArray(growRate as Integer)", std::int32_t{0x40000000});
    HostObject x = num(7);
    host.call(huge, kAppend, x);
    host.call(huge, kInsert, std::int32_t{0}, x);
    EXPECT_EQ(count(huge), 0);
    EXPECT_EQ(data(huge).capacity, 0);
    EXPECT_EQ(host.refCount(x), 1);

    HostObject arr = arrayOf({0, 1, 2});
    // Resize must find out that it cannot get the room before it touches the count, the block or
    // the items.
    for (std::int32_t newCount : {0x40000000, INT32_MAX}) {
        host.call(arr, kResize, newCount);
        EXPECT_EQ(values(arr), (V{0, 1, 2})) << newCount;
        EXPECT_EQ(data(arr).capacity, 40) << newCount;
    }
    host.unlock(x);
    host.unlock(huge);
    host.unlock(arr);
}

// An item's destructor that calls back into the array it is being removed
// from finds the array already in its new state.
TEST_F(Storage, ADestructorRunByARemovalMeetsASettledArray) {
    // The destructor below captures nothing, so it reaches the array and the record through
    // statics. They outlive one run of the test, hence the clear().
    static HostObject watched = nullptr;
    static std::vector<std::int32_t> seen;
    seen.clear();
    host.defineClass(UserClass{"Watcher", 0, nullptr, fn([](HostObject) {
                                   seen.push_back(Host::current().call<std::int32_t>(
                                       watched, "Count() as Integer"));
                                   HostObject o = Host::current().newInstance("Num");
                                   // Appending from inside the destructor changes the count and
                                   // may replace the block. A removal that went on with values
                                   // read earlier would lose this item or write to the old block.
                                   Host::current().call(watched, kAppend, o);
                                   Host::current().unlock(o);
                               })});
    HostObject arr = arrayOf({0, 1, 2, 3});
    watched = arr;
    // Puts a watcher at position 1 and gives up the test's reference, so whichever operation drops
    // it from the array runs its destructor at once.
    auto watcher = [&] {
        HostObject w = host.newInstance("Watcher");
        host.call(arr, kInsert, std::int32_t{1}, w);
        host.unlock(w);
    };
    watcher();
    host.call(arr, kRemove, 1); // 4 left; the destructor appends one
    watcher();
    host.call(arr, kSetAt, 1, nullptr); // still 6, a nil in its place
    watcher();
    host.call(arr, kRemoveRange, 1, 2); // the watcher and the nil go: 6 left
    watcher();
    host.call(arr, kResize, 1); // 1 left
    // Counts traced through: 4 items and a watcher make 5, Remove leaves 4, the append makes 5.
    // Then 6 at SetAt and 7 after it; 8 less 2 is 6, then 7; 8 cut to 1, then 2.
    EXPECT_EQ(seen, (V{4, 6, 6, 1}));
    EXPECT_EQ(count(arr), 2);
    // All four watchers are gone by now, so releasing the array runs none of them against an array
    // that is itself being destroyed.
    host.unlock(arr);
}

// Runs the shared operations through the Variant declarations. A step of 1 makes each of the two
// stores grow the block, giving a capacity of 2.
TEST_F(Storage, VariantArrayHoldsVariantsAsObjects) {
    HostObject arr = host.construct("VariantArray", "VariantArray(growRate as Integer)", 1);
    HostObject a = host.newVariant(std::int32_t{10});
    HostObject b = host.newVariant(std::string("text"));
    host.call(arr, "Append(item as Variant)", a);
    host.call(arr, "Insert(Where as Integer,item as Variant)", std::int32_t{0}, b);
    EXPECT_EQ(host.refCount(a), 2);
    EXPECT_EQ(data(arr).capacity, 2);
    HostObject got = host.call<HostObject>(arr, "Item(n as Integer) as Variant", 1);
    EXPECT_EQ(got, a);
    host.unlock(got);
    // The array goes from b, a to a, a: two references from the array and one from the test make
    // 3, and b is back to the test's own.
    host.assign(arr, "Item(n as Integer) as Variant", a, std::int32_t{0});
    EXPECT_EQ(host.refCount(a), 3);
    EXPECT_EQ(host.refCount(b), 1);
    host.call(arr, kSwap, 0, 1);
    host.call(arr, kRemove, 0);
    host.call(arr, kResize, 3);
    EXPECT_EQ(count(arr), 3);
    // Only two elements follow position 0, so the count of 5 is cut to 2 and one item remains.
    host.call(arr, kRemoveRange, 1, 5);
    EXPECT_EQ(count(arr), 1);
    host.unlock(a);
    host.unlock(b);
    host.unlock(arr);
}

} // namespace
} // namespace vell::test
