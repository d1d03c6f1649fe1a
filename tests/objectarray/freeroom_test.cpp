// The array's free room lies where the last insertion or removal happened;
// nothing the user's code can see tells where: every operation on an array
// whose room was left in the middle answers, keeps and releases exactly what
// it would on an array with its room at the end.
#include "array_fixture.h"

#include <functional>

namespace vell::test {
namespace {

using FreeRoom = ArrayTest;
using V = std::vector<std::int32_t>;

constexpr const char* kInsert = "Insert(Where as Integer,item as Object)";
constexpr const char* kRemove = "Remove(Where as Integer)";
constexpr const char* kRemoveRange = "Remove(Where as Integer,Count as Integer)";
constexpr const char* kResize = "Resize(NewCount as Integer)";

TEST_F(FreeRoom, AnArrayWithItsRoomInTheMiddle) {
    struct Case {
        const char* what;
        std::function<void(Host&, HostObject, HostObject)> run; // the array, a new Num 70
        V values;
        V released; // by the operation, in order
        std::int32_t capacity = 40;
    };
    auto numeric = [](Host& h) { return h.newInstance("Numeric"); };
    const Case cases[] = {
        {"Append",
         [](Host& h, HostObject a, HostObject x) { h.call(a, "Append(item as Object)", x); },
         {0, 1, 2, 4, 5, 6, 7, 8, 9, 70},
         {}},
        {"Insert at 0",
         [](Host& h, HostObject a, HostObject x) { h.call(a, kInsert, 0, x); },
         {70, 0, 1, 2, 4, 5, 6, 7, 8, 9},
         {}},
        {"Insert where the room is",
         [](Host& h, HostObject a, HostObject x) { h.call(a, kInsert, 3, x); },
         {0, 1, 2, 70, 4, 5, 6, 7, 8, 9},
         {}},
        {"Insert after it",
         [](Host& h, HostObject a, HostObject x) { h.call(a, kInsert, 6, x); },
         {0, 1, 2, 4, 5, 6, 70, 7, 8, 9},
         {}},
        {"Remove before it",
         [](Host& h, HostObject a, HostObject) { h.call(a, kRemove, 0); },
         {1, 2, 4, 5, 6, 7, 8, 9},
         {0}},
        {"Remove the last",
         [](Host& h, HostObject a, HostObject) { h.call(a, kRemove, 8); },
         {0, 1, 2, 4, 5, 6, 7, 8},
         {9}},
        {"Remove a range across it",
         [](Host& h, HostObject a, HostObject) { h.call(a, kRemoveRange, 1, 4); },
         {0, 6, 7, 8, 9},
         {1, 2, 4, 5}},
        {"Resize to the same count",
         [](Host& h, HostObject a, HostObject) { h.call(a, kResize, 9); },
         {0, 1, 2, 4, 5, 6, 7, 8, 9},
         {},
         9},
        {"Resize down",
         [](Host& h, HostObject a, HostObject) { h.call(a, kResize, 4); },
         {0, 1, 2, 4},
         {5, 6, 7, 8, 9},
         4},
        {"Resize up",
         [](Host& h, HostObject a, HostObject) { h.call(a, kResize, 11); },
         {0, 1, 2, 4, 5, 6, 7, 8, 9, kNil, kNil},
         {},
         11},
        {"Swap across it",
         [](Host& h, HostObject a, HostObject) {
             h.call(a, "Swap(ElementA as Integer,ElementB as Integer)", 1, 7);
         },
         {0, 8, 2, 4, 5, 6, 7, 1, 9},
         {}},
        {"SetAt after it",
         [](Host& h, HostObject a, HostObject x) {
             h.call(a, "SetAt(n as Integer,item as Object)", 5, x);
         },
         {0, 1, 2, 4, 5, 70, 7, 8, 9},
         {6}},
        {"Sort",
         [numeric](Host& h, HostObject a, HostObject) {
             HostObject cmp = numeric(h);
             h.call(a, "Sort(ascending as Boolean,comparer as IComparer)", false, cmp);
             h.unlock(cmp);
         },
         {9, 8, 7, 6, 5, 4, 2, 1, 0},
         {}},
    };
    for (const Case& c : cases) {
        HostObject arr = arrayOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        host.call(arr, kRemove, 3);
        userLog().destroyed.clear();
        HostObject x = num(70);
        c.run(host, arr, x);
        EXPECT_EQ(values(arr), c.values) << c.what;
        EXPECT_EQ(userLog().destroyed, c.released) << c.what;
        EXPECT_EQ(data(arr).capacity, c.capacity) << c.what;
        host.unlock(x);
        userLog().destroyed.clear();
        host.unlock(arr);
        V all = c.values;
        std::erase(all, kNil);
        EXPECT_EQ(userLog().destroyed, all) << c.what << ": the destructor, from position 0 up";
        userLog().destroyed.clear();
        expectClean();
    }
}

// The cursor and GetNext read positions, wherever the room lies.
TEST_F(FreeRoom, IterationReadsPositions) {
    HostObject arr = arrayOf({0, 1, 2, 3, 4, 5});
    host.call(arr, kRemove, 2);
    HostObject x = num(9);
    host.call(arr, kInsert, 4, x);
    host.unlock(x);
    V seen;
    while (host.call<bool>(arr, "HasNext() as Boolean")) {
        HostObject o = host.call<HostObject>(arr, "GetNext() as Object");
        seen.push_back(valueOf(o));
        host.unlock(o);
    }
    EXPECT_EQ(seen, (V{0, 1, 3, 4, 9, 5}));
    host.unlock(arr);
}

// Runs of removals and insertions at one place, as the tree view makes them
// for a node's rows, on an array large enough that the room matters.
TEST_F(FreeRoom, RunsAtOnePlace) {
    std::vector<std::int32_t> start(2000);
    for (std::int32_t i = 0; i < 2000; ++i) start[i] = i;
    HostObject arr = arrayOf(start);
    std::vector<std::int32_t> model = start;
    for (std::int32_t i = 0; i < 500; ++i) host.call(arr, kRemove, 700); // the rows after 699
    model.erase(model.begin() + 700, model.begin() + 1200);
    for (std::int32_t i = 0; i < 300; ++i) { // and back, one after the other
        HostObject o = num(5000 + i);
        host.call(arr, kInsert, 700 + i, o);
        host.unlock(o);
        model.insert(model.begin() + 700 + i, 5000 + i);
    }
    for (std::int32_t i = 0; i < 100; ++i) host.call(arr, kRemove, 1099 - i); // backwards
    model.erase(model.begin() + 1000, model.begin() + 1100);
    for (std::int32_t i = 0; i < 50; ++i) { // each before the one inserted last
        HostObject o = num(9000 + i);
        host.call(arr, kInsert, 10, o);
        host.unlock(o);
        model.insert(model.begin() + 10, 9000 + i);
    }
    EXPECT_EQ(values(arr), model);
    EXPECT_EQ(data(arr).capacity, 2000);
    host.unlock(arr);
}

} // namespace
} // namespace vell::test
