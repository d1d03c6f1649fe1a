// Sorting through user comparers, and the walk with HasNext, GetNext,
// PeekNext and MoveFirst.
#include "collection_fixture.h"

#include "objectarray/reference_sort.h"

#include <algorithm>

namespace vell::test {
namespace {

class Sorting : public CollectionTest {
  public:
    // A collection of the class holding the numbers, each under the String key
    // "k<number>".
    HostObject filled(const std::string& cls, const std::vector<std::int32_t>& values) {
        HostObject c = collection(cls, true);
        for (std::int32_t v : values) add(c, item(c, v), str("k" + std::to_string(v)));
        return c;
    }
    HostObject comparerFor(HostObject c, Answer answer) {
        return comparer(answer, itemType(c) == "Variant");
    }
    // The items in list order, as references (the collection holds them).
    std::vector<HostObject> itemsOf(HostObject c) {
        std::vector<HostObject> out;
        for (std::int32_t i = 0, n = count(c); i < n; ++i) {
            out.push_back(host.call<HostObject>(c, "Item(Index as Integer) as " + itemType(c), i));
            host.unlock(out.back());
        }
        return out;
    }
};

TEST_F(Sorting, AscendingAndDescendingWithKeysFollowingTheirItems) {
    struct Case {
        std::vector<std::int32_t> input;
        bool ascending;
        std::vector<std::int32_t> sorted;
    };
    const Case cases[] = {
        {{3, 1, 2}, true, {1, 2, 3}},
        {{3, 1, 2}, false, {3, 2, 1}},
        {{5, 5, 1, 9, 0, 5, 2}, true, {0, 1, 2, 5, 5, 5, 9}},
        {{1, 2, 3, 4, 5, 6}, false, {6, 5, 4, 3, 2, 1}},
    };
    for (const std::string& cls : kCollectionClasses)
        for (const Case& c : cases) {
            HostObject coll = filled(cls, c.input);
            sort(coll, c.ascending, comparerFor(coll, Answer::Sign));
            EXPECT_EQ(numbers(coll), c.sorted) << cls;
            for (std::int32_t i = 0; i < count(coll); ++i) {
                HostString key =
                    keep(host.call<HostString>(coll, "GetItemKey(Index as Integer) as String", i));
                EXPECT_EQ(Host::text(key), "k" + std::to_string(c.sorted[i])) << cls << i;
                EXPECT_EQ(numberByKey(coll, key), c.sorted[i]) << cls << i;
            }
            EXPECT_EQ(lastError(coll), 0);
            settle();
        }
}

// The order is exactly the one the algorithm gives, also which of equal items
// ends where. Comparers that are not antisymmetric tell the two scans apart:
// each must ask Compare(item, pivot) and Compare(pivot, item) the way round it
// does. Two items are sorted each way round and equal.
TEST_F(Sorting, TheOrderTheAlgorithmProduces) {
    const std::vector<std::vector<std::int32_t>> inputs = {
        {2, 1},
        {1, 2},
        {1, 1},
        {5, 1, 4, 2, 3},
        {2, 1, 3, 0, 4, 2},
        {3, 3, 1, 3, 2, 1, 1, 3},
        {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 1, 2, 3, 4, 5, 6}};
    struct Comparer {
        Answer answer;
        Order order; // the same answers, for the reference copy
    };
    const Comparer comparers[] = {{Answer::Sign, Order::Sign},
                                  {Answer::Difference, Order::Difference},
                                  {Answer::LessOnly, Order::LessOnly},
                                  {Answer::GreaterOnly, Order::GreaterOnly},
                                  {Answer::MinusOneForEqual, Order::MinusOneForEqual}};
    for (const std::string& cls : kCollectionClasses)
        for (const Comparer& cmp : comparers)
            for (const auto& input : inputs)
                for (bool ascending : {true, false}) {
                    const int d = ascending ? -1 : 1;
                    if (!predictable(cmp.order, d)) continue;
                    HostObject coll = filled(cls, input);
                    std::vector<HostObject> expected = itemsOf(coll);
                    std::uint32_t unused = 0;
                    referenceSort(expected, 0, static_cast<int>(input.size()) - 1, d,
                                  [&](HostObject a, HostObject b) {
                                      return answer(cmp.order, numberOf(a), numberOf(b), unused);
                                  });
                    sort(coll, ascending, comparerFor(coll, cmp.answer));
                    EXPECT_EQ(itemsOf(coll), expected) << cls << " " << static_cast<int>(cmp.answer)
                                                       << " " << ascending << " " << input.size();
                    for (std::int32_t i = 0; i < count(coll); ++i) {
                        HostString key = keep(host.call<HostString>(
                            coll, "GetItemKey(Index as Integer) as String", i));
                        EXPECT_EQ(Host::text(key), "k" + std::to_string(numberOf(expected[i])));
                    }
                    settle();
                }
}

// A comparer that answers -1 for equal items (an item against itself too)
// lets a scan pass the pivot: on [1, 3, 2] and [2, 1, 3] a pass would leave
// one part as large as the range. The sort must end with every item present
// once, under its key.
TEST_F(Sorting, AComparerAnsweringMinusOneForEqualItemsEndsAndKeepsEveryItem) {
    std::vector<std::vector<std::int32_t>> inputs = {{1, 3, 2},       {2, 1, 3}, {1, 1},   {2, 1},
                                                     {4, 4, 4, 4, 4}, {3, 2, 1}, {1, 2, 3}};
    std::vector<std::int32_t> many;
    for (std::int32_t i = 0; i < 200; ++i) many.push_back((i * 37) % 11);
    inputs.push_back(many);
    for (const std::string& cls : kCollectionClasses)
        for (const auto& input : inputs) {
            HostObject coll = filled(cls, input);
            sort(coll, true, comparerFor(coll, Answer::MinusOneForEqual));
            std::vector<std::int32_t> got = numbers(coll), want = input;
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            EXPECT_EQ(got, want) << cls << " " << input.size();
            for (std::int32_t i = 0; i < count(coll); ++i) {
                HostString key =
                    keep(host.call<HostString>(coll, "GetItemKey(Index as Integer) as String", i));
                EXPECT_EQ(Host::text(key), "k" + std::to_string(numberAt(coll, i))) << cls;
            }
            settle();
        }
}

TEST_F(Sorting, TheKeyStructureKeepsItsChainOrder) {
    HostObject coll = collection("ObjectCollection", true);
    HostString k = str("k");
    for (std::int32_t v : {3, 1, 2}) add(coll, thing(v), k);
    sort(coll, true, comparer(Answer::Sign));
    EXPECT_EQ(numbers(coll), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(numberByKey(coll, k), 3);
    HostObject b = bag();
    keySet(coll, k, b);
    EXPECT_EQ(bagNumbers(b), (std::vector<std::int32_t>{3, 1, 2}));
}

TEST_F(Sorting, NothingToSortOrNoComparerChangesNothing) {
    for (const std::string& cls : kCollectionClasses) {
        // 0 or 1 items: the routine is looked up and kept, but never called.
        for (std::int32_t n : {0, 1}) {
            HostObject coll = filled(cls, std::vector<std::int32_t>(n, 4));
            HostObject cmp = comparerFor(coll, Answer::Sign);
            sort(coll, true, cmp);
            EXPECT_NE(data(coll).compareRoutine, nullptr) << cls << n;
            EXPECT_EQ(data(coll).comparer, cmp) << cls << n;
            EXPECT_EQ(compareLog().calls, 0) << cls << n;
            settle();
        }
        // A nil comparer, or one of the other interface, or none at all.
        HostObject coll = filled(cls, {3, 1, 2});
        removeAt(coll, 5); // LastError -2, which must stay
        HostObject wrong = comparer(Answer::Sign, itemType(coll) != "Variant");
        for (HostObject cmp : {static_cast<HostObject>(nullptr), wrong, thing(0)}) {
            sort(coll, true, cmp);
            EXPECT_EQ(numbers(coll), (std::vector<std::int32_t>{3, 1, 2})) << cls;
            EXPECT_EQ(lastError(coll), -2) << cls;
        }
        EXPECT_EQ(data(coll).comparer, nullptr) << cls;
        EXPECT_EQ(compareLog().calls, 0) << cls;
        settle();
    }
}

// Every item stays present exactly once, whatever the comparer answers.
TEST_F(Sorting, AComparerThatAnswersAnythingLosesNoItem) {
    std::vector<std::int32_t> input;
    for (std::int32_t i = 0; i < 300; ++i) input.push_back((i * 7919) % 301);
    std::vector<std::int32_t> expected = input;
    std::sort(expected.begin(), expected.end());
    std::vector<std::int32_t> reversed(expected.rbegin(), expected.rend());
    for (Answer answer : {Answer::Difference, Answer::Random, Answer::AlwaysBefore})
        for (bool ascending : {true, false}) {
            HostObject coll = filled("ObjectCollection", input);
            sort(coll, ascending, comparer(answer));
            std::vector<std::int32_t> after = numbers(coll);
            // Only answers of exactly -1 and 1 order items: differences do not sort.
            if (answer == Answer::Difference) {
                EXPECT_NE(after, ascending ? expected : reversed);
            }
            std::sort(after.begin(), after.end());
            EXPECT_EQ(after, expected) << static_cast<int>(answer) << ascending;
            for (std::int32_t v : {0, 150, 300})
                EXPECT_EQ(numberByKey(coll, str("k" + std::to_string(v))), v);
            settle();
        }
}

// An input on which every pass of a middle-pivot quicksort takes off one item:
// the middle item of each range is its largest.
std::vector<std::int32_t> middleLargest(std::int32_t n) {
    std::vector<std::int32_t> slot(n), value(n);
    for (std::int32_t i = 0; i < n; ++i) slot[i] = i;
    for (std::int32_t hi = n - 1; hi >= 1; --hi) {
        value[slot[hi / 2]] = hi;
        std::swap(slot[hi / 2], slot[hi]);
    }
    value[slot[0]] = 0;
    return value;
}

TEST_F(Sorting, TheDepthStaysSmallOnTheWorstInput) {
    const std::int32_t n = 3000;
    HostObject coll = filled("ObjectCollection", middleLargest(n));
    sort(coll, true, comparer(Answer::Sign));
    std::vector<std::int32_t> sorted(n);
    for (std::int32_t i = 0; i < n; ++i) sorted[i] = i;
    EXPECT_EQ(numbers(coll), sorted);
    // About n * n / 2 comparisons show that the input was the worst one; one
    // level of recursion per pass would take thousands of frames.
    EXPECT_GT(compareLog().calls, std::int64_t{n} * n / 4);
    EXPECT_LT(compareLog().highestFrame - compareLog().lowestFrame, 16u * 1024u);
}

// A comparer that clears the collection at its first call: the items the
// collection held alone die then, but whatever the sort hands over afterwards
// (nil, or the pivot of the pass) must still be alive.
HostObject clearedByComparer = nullptr;
bool comparerSawDead = false;
int clearingCalls = 0;

TEST_F(Sorting, AComparerThatClearsTheCollectionIsHandedOnlyLiveItems) {
    host.defineClass(UserClass{"Clearing",
                               0,
                               nullptr,
                               nullptr,
                               {{"Compare(a as Object,b as Object) as Integer",
                                 fn([](HostObject, HostObject a, HostObject b) -> std::int32_t {
                                     Host& h = Host::current();
                                     for (HostObject o : {a, b})
                                         if (o && !h.alive(o)) comparerSawDead = true;
                                     if (++clearingCalls == 1) h.call(clearedByComparer, "Clear()");
                                     return 0;
                                 })}},
                               "IComparer"});
    clearedByComparer = collection("ObjectCollection");
    for (int i = 0; i < 5; ++i) {
        HostObject o = host.newInstance("Thing");
        add(clearedByComparer, o, str("k" + std::to_string(i)));
        host.unlock(o);
    }
    HostObject cmp = host.newInstance("Clearing");
    sort(clearedByComparer, true, cmp);
    EXPECT_GT(clearingCalls, 1);
    EXPECT_FALSE(comparerSawDead);
    host.unlock(cmp);
    clearedByComparer = nullptr;
    settle();
}

class Walking : public CollectionTest {
  public:
    std::int32_t next(HostObject c) {
        return taken(host.call<HostObject>(c, "GetNext() as Object"));
    }
    std::int32_t peek(HostObject c) {
        return taken(host.call<HostObject>(c, "PeekNext() as Object"));
    }
    bool hasNext(HostObject c) { return host.call<bool>(c, "HasNext() as Boolean"); }
    void moveFirst(HostObject c) { host.call<void>(c, "MoveFirst()"); }
    HostObject three() {
        HostObject c = collection("ObjectCollection");
        for (std::int32_t n : {1, 2, 3}) add(c, thing(n), thing(0));
        return c;
    }
};

TEST_F(Walking, TheCursorWalksTheListInOrder) {
    HostObject c = three();
    std::vector<std::int32_t> seen;
    while (hasNext(c)) seen.push_back(next(c));
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(next(c), -1);
    EXPECT_EQ(peek(c), -1);
    EXPECT_EQ(data(c).cursor, 3);
    moveFirst(c);
    EXPECT_EQ(peek(c), 1);
    EXPECT_EQ(peek(c), 1);
    EXPECT_EQ(next(c), 1);
    EXPECT_EQ(lastError(c), 0);
}

TEST_F(Walking, ChangesToTheListDoNotMoveTheCursor) {
    struct Case {
        const char* what;
        void (*change)(Walking&, HostObject);
        std::vector<std::int32_t> rest; // what the walk gives after the change
    };
    const Case cases[] = {
        {"removal below the cursor", [](Walking& t, HostObject c) { t.removeAt(c, 0); }, {3}},
        {"insertion below the cursor",
         [](Walking& t, HostObject c) { t.insert(c, t.thing(7), t.thing(0), 0); },
         {1, 2, 3}},
        {"append", [](Walking& t, HostObject c) { t.add(c, t.thing(4), t.thing(0)); }, {2, 3, 4}},
        {"sort",
         [](Walking& t, HostObject c) { t.sort(c, false, t.comparer(Answer::Sign)); },
         {2, 1}},
        {"removals down to the cursor",
         [](Walking& t, HostObject c) {
             t.removeAt(c, 2);
             t.removeAt(c, 1);
         },
         {}},
        {"Clear", [](Walking& t, HostObject c) { t.clear(c); }, {}},
        {"nil item", [](Walking& t, HostObject c) { t.storeAt(c, 1, nullptr); }, {-1, 3}},
    };
    for (const Case& c : cases) {
        HostObject coll = three();
        EXPECT_EQ(next(coll), 1);
        c.change(*this, coll);
        std::vector<std::int32_t> rest;
        while (hasNext(coll)) rest.push_back(next(coll));
        EXPECT_EQ(rest, c.rest) << c.what;
        if (std::string_view(c.what) == "Clear") {
            EXPECT_EQ(data(coll).cursor, 0);
        }
        settle();
    }
}

} // namespace
} // namespace vell::test
