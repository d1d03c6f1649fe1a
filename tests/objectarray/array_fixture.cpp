/*
 * Sets up what the array tests run against: SetUp loads both modules, then registers a numbered
 * object class, comparers for objects and for Variants, and a counting iterator, all as classes
 * the host can call. Their callbacks are free functions without the fixture, so they reach the
 * host through Host::current() and report through a single UserLog, which SetUp resets for each
 * test. The remaining helpers fill arrays through Append and read them through GetAt, giving back
 * the references they take on the way.
 */
#include "array_fixture.h"

namespace vell::test {

UserLog& userLog() {
    static UserLog log;
    return log;
}

namespace {

// Compares instead of subtracting, so values far apart cannot overflow: INT32_MIN against 1 gives
// -1.
std::int32_t byValue(std::int32_t x, std::int32_t y) {
    return x < y ? -1 : x > y ? 1 : 0;
}

// A nil item is noted in sawNil and counts as 0, so the comparer can still answer and the test can
// look at the flag afterwards.
std::int32_t valueOrNote(HostObject o) {
    if (!o) {
        userLog().sawNil = true;
        return 0;
    }
    return Host::current().data<NumData>(o)->value;
}

std::int32_t numeric(HostObject, HostObject a, HostObject b) {
    ++userLog().compares;
    return byValue(valueOrNote(a), valueOrNote(b));
}

std::int32_t difference(HostObject, HostObject a, HostObject b) {
    ++userLog().compares;
    // The size of the answer varies as well as its sign: 7 against 3 gives 4. The values must lie
    // close enough for the difference to fit in 32 bits.
    return valueOrNote(a) - valueOrNote(b);
}

// Comparers that are not antisymmetric: the answer for (a, b) is not the
// negative of the answer for (b, a).
template <Order order>
std::int32_t byOrder(HostObject, HostObject a, HostObject b) {
    ++userLog().compares;
    std::uint32_t unused = 0;
    return answer(order, valueOrNote(a), valueOrNote(b), unused);
}

std::int32_t constant(HostObject, HostObject a, HostObject b) {
    ++userLog().compares;
    // Read only so that a nil item is noted; the answer does not depend on either value.
    valueOrNote(a);
    valueOrNote(b);
    return userLog().answer;
}

std::int32_t random(HostObject, HostObject a, HostObject b) {
    ++userLog().compares;
    valueOrNote(a);
    valueOrNote(b);
    // The remainder is 0 to 4; the cast comes before the subtraction because 0 - 2 would wrap in
    // unsigned arithmetic.
    return static_cast<std::int32_t>(userLog().random() % 5) - 2;
}

std::int32_t meddling(HostObject, HostObject a, HostObject b) {
    UserLog& log = userLog();
    // Counted before the test below, so resizeAt 1 means the very first compare.
    ++log.compares;
    if (log.compares == log.resizeAt)
        Host::current().call(log.resizeTarget, "Resize(NewCount as Integer)", std::int32_t{0});
    // Once the array is emptied, the items it held are gone, but what the sort
    // hands over from then on must still be alive (nil or the pivot of the pass).
    if (log.compares > log.resizeAt) {
        Host& h = Host::current();
        for (HostObject o : {a, b})
            if (o && !h.alive(o)) log.sawDead = true;
    }
    // From the emptying compare on, neither item's value is read, since the Resize may have
    // released it. With resizeAt 3, compares 1 and 2 answer by value, and the third and later ones
    // answer 0.
    if (log.compares >= log.resizeAt) return 0;
    return byValue(valueOrNote(a), valueOrNote(b));
}

std::int32_t variantNumeric(HostObject, HostObject a, HostObject b) {
    ++userLog().compares;
    Host& h = Host::current();
    return byValue(std::get<std::int32_t>(h.variantValue(a)),
                   std::get<std::int32_t>(h.variantValue(b)));
}

struct CounterData {
    std::int32_t next, end;
};

CounterData& counterOf(HostObject self) {
    return *Host::current().data<CounterData>(self);
}

HostObject newNum(std::int32_t value) {
    HostObject o = Host::current().newInstance("Num");
    *Host::current().data<NumData>(o) = {value, 0};
    return o;
}

constexpr const char* kCompare = "Compare(a as Object,b as Object) as Integer";

} // namespace

void ArrayTest::SetUp() {
    // A fresh log also restarts the random generator from its fixed seed, so each test sees the
    // same sequence.
    userLog() = UserLog{};
    load("VellInterfaces");
    load("VellObjectArray");
    host.defineClass(UserClass{"Num", sizeof(NumData), nullptr, fn([](HostObject self) {
                                   userLog().destroyed.push_back(valueOf(self));
                               })});
    // These classes have no instance data (size 0); settings such as the answer of "Constant" live
    // in userLog() and hold for every instance.
    for (auto [name, compare] : {std::pair{"Numeric", routine(numeric)},
                                 {"Difference", routine(difference)},
                                 {"LessOnly", routine(byOrder<Order::LessOnly>)},
                                 {"GreaterOnly", routine(byOrder<Order::GreaterOnly>)},
                                 {"MinusOneForEqual", routine(byOrder<Order::MinusOneForEqual>)},
                                 {"Constant", routine(constant)},
                                 {"Random", routine(random)},
                                 {"Meddling", routine(meddling)}})
        host.defineClass(UserClass{name, 0, nullptr, nullptr, {{kCompare, compare}}, "IComparer"});
    host.defineClass(
        UserClass{"VariantNumeric",
                  0,
                  nullptr,
                  nullptr,
                  {{"Compare(a as Variant,b as Variant) as Integer", routine(variantNumeric)}},
                  "IVariantComparer"});
    host.defineClass(UserClass{"Counter",
                               sizeof(CounterData),
                               nullptr,
                               nullptr,
                               {{"HasNext() as Boolean", fn([](HostObject self) -> HostBool {
                                     return counterOf(self).next < counterOf(self).end ? 1 : 0;
                                 })},
                                {"GetNext() as Object", fn([](HostObject self) -> HostObject {
                                     CounterData& c = counterOf(self);
                                     // Past the end this answers nil and leaves next alone. Every
                                     // delivery is a new Num whose reference passes to the caller.
                                     return c.next < c.end ? newNum(c.next++) : nullptr;
                                 })},
                                {"MoveFirst()", fn([](HostObject) {})},
                                {"PeekNext() as Object", fn([](HostObject self) -> HostObject {
                                     CounterData& c = counterOf(self);
                                     // Makes a Num of its own, so the object peeked at is not the
                                     // one GetNext delivers later, though the values agree.
                                     return c.next < c.end ? newNum(c.next) : nullptr;
                                 })}},
                               "IIterator"});
}

HostObject ArrayTest::num(std::int32_t value, std::int32_t tag) {
    HostObject o = host.newInstance("Num");
    *host.data<NumData>(o) = {value, tag};
    return o;
}

std::int32_t ArrayTest::valueOf(HostObject o) {
    return Host::current().data<NumData>(o)->value;
}

HostObject ArrayTest::arrayOf(std::initializer_list<std::int32_t> values) {
    // The explicit vector selects the other overload; passing the list on as it is would call this
    // function again without end.
    return arrayOf(std::vector<std::int32_t>(values));
}

HostObject ArrayTest::arrayOf(const std::vector<std::int32_t>& values, std::int32_t growRate) {
    HostObject arr =
        growRate ? host.construct("ObjectArray", "ObjectArray(growRate as Integer)", growRate)
                 : host.newInstance("ObjectArray");
    // Called directly, as the tree view does, so that large arrays fill fast.
    auto append = reinterpret_cast<void (*)(HostObject, HostObject)>(
        host.loadObjectMethod(arr, "Append(item as Object)"));
    // Tags number the positions, so equal values stay distinguishable: {5, 5} gets tags 0 and 1.
    std::int32_t tag = 0;
    for (std::int32_t v : values) {
        HostObject o = num(v, tag++);
        append(arr, o);
        // Gives back the reference from num(), leaving the array's own. Otherwise the item would
        // outlive the array and never reach the destroyed list.
        host.unlock(o);
    }
    return arr;
}

std::vector<std::int32_t> ArrayTest::values(HostObject arr) {
    std::vector<std::int32_t> out;
    for (const Read& r : reads(arr)) out.push_back(r.value);
    return out;
}

std::vector<Read> ArrayTest::reads(HostObject arr) {
    std::vector<Read> out;
    const std::int32_t n = count(arr);
    for (std::int32_t i = 0; i < n; ++i) {
        HostObject o = host.call<HostObject>(arr, "GetAt(n as Integer) as Object", i);
        out.push_back(o ? Read{host.data<NumData>(o)->value, host.data<NumData>(o)->tag}
                        : Read{kNil, kNil});
        // The value and tag were copied out first. A reference kept here would upset tests that
        // check refCount.
        host.unlock(o);
    }
    return out;
}

HostObject ArrayTest::counter(std::int32_t first, std::int32_t count) {
    // The end is stored, not the count: counter(5, 3) holds {5, 8} and delivers 5, 6, 7.
    HostObject it = host.newInstance("Counter");
    *host.data<CounterData>(it) = {first, first + count};
    return it;
}

} // namespace vell::test
