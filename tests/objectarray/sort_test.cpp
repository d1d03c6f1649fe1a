// Sorting through the user's comparers: when the comparer is looked up, the
// exact ordering the quicksort produces, and comparers that contradict
// themselves or change the array while it is sorted.
#include "array_fixture.h"

#include <algorithm>
#include <numeric>

namespace vell::test {
namespace {

using Sort = ArrayTest;
using V = std::vector<std::int32_t>;

constexpr const char* kSortVariants = "Sort(ascending as Boolean,comparer as IVariantComparer)";

TEST_F(Sort, ANilComparerIsNeverLookedUp) {
    HostObject arr = arrayOf({3, 1, 2});
    sort(arr, true, nullptr);
    EXPECT_EQ(host.timesCalled("GetInterfaceRoutine"), 0);
    EXPECT_EQ(values(arr), (V{3, 1, 2}));
    host.unlock(arr);
}

TEST_F(Sort, NoneOrOneItemIsLookedUpButNeverCompared) {
    HostObject cmp = comparer("Numeric");
    for (const V& items : {V{}, V{5}}) {
        HostObject arr = arrayOf(items);
        const int before = host.timesCalled("GetInterfaceRoutine");
        sort(arr, true, cmp);
        EXPECT_EQ(host.timesCalled("GetInterfaceRoutine"), before + 1);
        EXPECT_EQ(data(arr).compareRoutine, host.interfaceRoutine(cmp, "IComparer", "Compare"));
        EXPECT_EQ(data(arr).comparer, cmp);
        EXPECT_EQ(values(arr), items);
        host.unlock(arr);
    }
    EXPECT_EQ(userLog().compares, 0);
    EXPECT_EQ(host.refCount(cmp), 1); // held without a reference
    host.unlock(cmp);
}

TEST_F(Sort, AscendingAndDescending) {
    HostObject cmp = comparer("Numeric");
    HostObject arr = arrayOf({3, 1, 2});
    sort(arr, true, cmp);
    EXPECT_EQ(values(arr), (V{1, 2, 3}));
    sort(arr, false, cmp);
    EXPECT_EQ(values(arr), (V{3, 2, 1}));

    // Any non-zero byte is ascending.
    auto sortRoutine = reinterpret_cast<void (*)(HostObject, HostBool, HostObject)>(
        host.loadObjectMethod(arr, "Sort(ascending as Boolean,comparer as IComparer)"));
    sortRoutine(arr, 0x80, cmp);
    EXPECT_EQ(values(arr), (V{1, 2, 3}));
    host.unlock(arr);
    host.unlock(cmp);
}

// The order must be exactly the one the algorithm gives, equal items and a
// comparer answering a - b included: only answers of exactly -1 and 1 count.
// Comparers that are not antisymmetric tell the two scans apart: each must
// ask Compare(item, pivot) and Compare(pivot, item) the way round it does.
TEST_F(Sort, TheOrderTheAlgorithmProduces) {
    std::mt19937 random(11);
    std::vector<V> inputs = {{5, 1, 4, 2, 3}, {2, 1, 3, 0, 4, 2}, {1, 1, 1, 1}, {9, 8, 7, 6, 5, 4}};
    for (int n : {17, 64, 300})
        for (int spread : {3, 40, 1000}) {
            V v(n);
            for (auto& x : v) x = static_cast<std::int32_t>(random() % spread) - spread / 2;
            inputs.push_back(v);
        }
    const std::pair<const char*, Order> comparers[] = {
        {"Numeric", Order::Sign},
        {"Difference", Order::Difference},
        {"LessOnly", Order::LessOnly},
        {"GreaterOnly", Order::GreaterOnly},
        {"MinusOneForEqual", Order::MinusOneForEqual}, // descending only: see below
    };
    bool differenceLeftSomeUnsorted = false;
    for (auto [cls, order] : comparers) {
        HostObject cmp = comparer(cls);
        for (const V& input : inputs)
            for (bool ascending : {true, false}) {
                const int d = ascending ? -1 : 1;
                if (!predictable(order, d)) continue;
                HostObject arr = arrayOf(input);
                std::vector<Read> expected = reads(arr);
                std::uint32_t unused = 0;
                referenceSort(expected, 0, static_cast<int>(input.size()) - 1, d,
                              [&](const Read& a, const Read& b) {
                                  return answer(order, a.value, b.value, unused);
                              });
                sort(arr, ascending, cmp);
                EXPECT_EQ(reads(arr), expected) << cls << " " << ascending << " " << input.size();
                V got = values(arr);
                if (order == Order::Difference && ascending &&
                    !std::is_sorted(got.begin(), got.end()))
                    differenceLeftSomeUnsorted = true;
                host.unlock(arr);
            }
        host.unlock(cmp);
    }
    EXPECT_TRUE(differenceLeftSomeUnsorted);
}

// Two items, each way round and equal, through comparers right and wrong.
TEST_F(Sort, ExactlyTwoItems) {
    const std::pair<const char*, Order> comparers[] = {
        {"Numeric", Order::Sign},
        {"LessOnly", Order::LessOnly},
        {"GreaterOnly", Order::GreaterOnly},
        {"MinusOneForEqual", Order::MinusOneForEqual},
    };
    for (auto [cls, order] : comparers) {
        HostObject cmp = comparer(cls);
        for (const V& input : {V{2, 1}, V{1, 2}, V{1, 1}})
            for (bool ascending : {true, false}) {
                HostObject arr = arrayOf(input);
                std::vector<Read> expected = reads(arr);
                const int d = ascending ? -1 : 1;
                std::uint32_t unused = 0;
                if (predictable(order, d))
                    referenceSort(expected, 0, 1, d, [&](const Read& a, const Read& b) {
                        return answer(order, a.value, b.value, unused);
                    });
                sort(arr, ascending, cmp);
                std::vector<Read> got = reads(arr);
                if (!predictable(order, d)) {
                    // Both items stay, in some order.
                    std::sort(got.begin(), got.end(),
                              [](const Read& a, const Read& b) { return a.tag < b.tag; });
                }
                EXPECT_EQ(got, expected) << cls << " " << input[0] << input[1] << " " << ascending;
                host.unlock(arr);
            }
        host.unlock(cmp);
    }
}

// A comparer that answers -1 for equal items (an item against itself too)
// lets a scan pass the pivot: on these inputs a pass would leave one part as
// large as the range, [1, 3, 2] on the left and [2, 1, 3] on the right. The
// sort must still end with every item in the array once.
TEST_F(Sort, AComparerAnsweringMinusOneForEqualItemsEndsAndKeepsEveryItem) {
    std::mt19937 random(3);
    std::vector<V> inputs = {{1, 3, 2}, {2, 1, 3}, {1, 1}, {4, 4, 4, 4, 4}, {3, 2, 1}, {1, 2, 3}};
    for (int n : {10, 101, 1000}) {
        V v(n);
        for (auto& x : v) x = static_cast<std::int32_t>(random() % 7);
        inputs.push_back(v);
    }
    HostObject cmp = comparer("MinusOneForEqual");
    for (const V& input : inputs) {
        HostObject arr = arrayOf(input);
        sort(arr, true, cmp);
        V got = values(arr), want = input;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << input.size();
        host.unlock(arr);
    }
    EXPECT_FALSE(userLog().sawNil);
    host.unlock(cmp);
}

TEST_F(Sort, ASortedAndTheNumericComparerAgree) {
    std::mt19937 random(5);
    V input(2000);
    for (auto& x : input) x = static_cast<std::int32_t>(random() % 500);
    HostObject cmp = comparer("Numeric");
    HostObject arr = arrayOf(input);
    sort(arr, true, cmp);
    V expected = input;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(values(arr), expected);
    host.unlock(arr);
    host.unlock(cmp);
}

TEST_F(Sort, AComparerOfTheOtherKindDoesNothing) {
    HostObject variantOnly = comparer("VariantNumeric");
    HostObject arr = arrayOf({3, 1, 2});
    sort(arr, true, variantOnly);
    EXPECT_EQ(values(arr), (V{3, 1, 2}));
    EXPECT_EQ(data(arr).compareRoutine, nullptr);
    EXPECT_EQ(data(arr).comparer, nullptr);

    HostObject objectOnly = comparer("Numeric");
    HostObject va = host.newInstance("VariantArray");
    HostObject v = host.newVariant(std::int32_t{1});
    host.call(va, "Append(item as Variant)", v);
    host.call(va, "Append(item as Variant)", v);
    sort(va, true, objectOnly, kSortVariants);
    EXPECT_EQ(data(va).compareRoutine, nullptr);
    EXPECT_EQ(userLog().compares, 0);
    host.unlock(v);
    for (HostObject o : {variantOnly, objectOnly, arr, va}) host.unlock(o);
}

TEST_F(Sort, VariantArraySortsThroughIVariantComparer) {
    HostObject cmp = comparer("VariantNumeric");
    HostObject va = host.newInstance("VariantArray");
    for (std::int32_t x : {4, 9, 1, 7}) {
        HostObject v = host.newVariant(x);
        host.call(va, "Append(item as Variant)", v);
        host.unlock(v);
    }
    auto contents = [&] {
        V out;
        for (std::int32_t i = 0; i < count(va); ++i) {
            HostObject v = host.call<HostObject>(va, "Item(n as Integer) as Variant", i);
            out.push_back(std::get<std::int32_t>(host.variantValue(v)));
            host.unlock(v);
        }
        return out;
    };
    sort(va, false, cmp, kSortVariants);
    EXPECT_EQ(contents(), (V{9, 7, 4, 1}));
    sort(va, true, cmp, kSortVariants);
    EXPECT_EQ(contents(), (V{1, 4, 7, 9}));
    host.unlock(va);
    host.unlock(cmp);
}

// The recursion goes into the smaller part only, so a million items finish,
// already sorted or with a comparer that finds everything equal.
TEST_F(Sort, AMillionItemsFinish) {
    V input(1000000);
    std::iota(input.begin(), input.end(), 0);
    HostObject arr = arrayOf(input, 1 << 20); // one growth: the fill is not what is tested
    HostObject numeric = comparer("Numeric");
    sort(arr, true, numeric);
    const array::ArrayData& d = data(arr);
    ASSERT_EQ(d.count, 1000000);
    bool inOrder = true;
    for (std::int32_t i = 0; i < d.count; ++i) inOrder = inOrder && valueOf(d.items[i]) == i;
    EXPECT_TRUE(inOrder);

    HostObject equal = comparer("Constant");
    userLog().answer = 0;
    sort(arr, false, equal);
    EXPECT_EQ(count(arr), 1000000);
    EXPECT_FALSE(userLog().sawNil);
    for (HostObject o : {arr, numeric, equal}) host.unlock(o);
}

// Whatever a comparer answers, the scans stay on the items (a comparer is never
// handed anything but a stored item), every item stays in the array, and the
// sort ends.
TEST_F(Sort, ContradictoryComparersStayInsideTheRange) {
    HostObject constant = comparer("Constant");
    HostObject random = comparer("Random");
    for (int n : {2, 3, 10, 101, 1000}) {
        V input(n);
        std::iota(input.begin(), input.end(), 0);
        for (std::int32_t answer : {-1, 1, 0, 7}) {
            for (bool ascending : {true, false}) {
                HostObject arr = arrayOf(input);
                userLog().answer = answer;
                sort(arr, ascending, constant);
                V got = values(arr);
                std::sort(got.begin(), got.end());
                EXPECT_EQ(got, input) << n << " " << answer;
                host.unlock(arr);
            }
        }
        for (int round = 0; round < 20; ++round) {
            HostObject arr = arrayOf(input);
            sort(arr, round % 2 == 0, random);
            V got = values(arr);
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, input) << n;
            host.unlock(arr);
        }
    }
    EXPECT_FALSE(userLog().sawNil);
    host.unlock(constant);
    host.unlock(random);
}

// A comparer that empties the array in the middle of the sort: the sort goes
// on over an empty array without touching the block it had.
TEST_F(Sort, AComparerThatEmptiesTheArray) {
    V input(500);
    std::iota(input.begin(), input.end(), 0);
    std::reverse(input.begin(), input.end());
    HostObject arr = arrayOf(input);
    HostObject cmp = comparer("Meddling");
    userLog().resizeTarget = arr;
    userLog().resizeAt = 50;
    sort(arr, true, cmp);
    EXPECT_EQ(count(arr), 0);
    EXPECT_FALSE(userLog().sawDead);
    host.unlock(arr);
    host.unlock(cmp);
}

} // namespace
} // namespace vell::test
