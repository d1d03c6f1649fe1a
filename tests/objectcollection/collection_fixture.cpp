/*
 * Supplies the user side of the collection tests: host classes written as plain callbacks, and
 * helpers that build objects and call methods by declaration text. The callbacks get no fixture
 * pointer, so the call log and the append action live in file-level variables that SetUp resets.
 * References made through the helpers go into two lists, which settle() or TearDown gives back
 * once.
 */
#include "collection_fixture.h"

#include <unordered_map>
#include <variant>

namespace vell::test {

namespace {

Host& hostNow() {
    return Host::current();
}

CompareLog theLog;
AppendAction appendAction = nullptr;

using Items = std::vector<HostObject>;
// A Bag's instance data is one pointer to a vector on the heap. It is returned by reference so
// that the constructor callback can set it.
Items*& itemsOf(HostObject bag) {
    return *hostNow().data<Items*>(bag);
}

struct ComparerData {
    Answer answer;
    std::uint32_t state; // for Random
};

// Serves both comparer classes, since numberOf() reads Things and Variants alike. Each call is
// logged before the answer is chosen.
std::int32_t compareItems(HostObject self, HostObject a, HostObject b) {
    CompareLog& log = theLog;
    ++log.calls;
    // The frame address shows how deep the stack is at this call; the spread between lowest and
    // highest tells how much a sort's own depth varied.
    auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    log.lowestFrame = std::min(log.lowestFrame, frame);
    log.highestFrame = std::max(log.highestFrame, frame);
    auto* d = hostNow().data<ComparerData>(self);
    std::int32_t x = numberOf(a), y = numberOf(b);
    switch (d->answer) {
    case Answer::Sign:
        return x < y ? -1 : (x > y ? 1 : 0);
    case Answer::Difference:
        // The numbers must lie close enough together for the subtraction to fit in 32 bits.
        return x - y;
    case Answer::Random:
        // Unsigned arithmetic, so the overflow wraps. From the starting state 12345 the next state
        // is 3554416254; shifted by 16 that is 54236, modulo 5 it is 1, and the answer is -1.
        // Answers range from -2 to 2.
        d->state = d->state * 1103515245u + 12345u;
        return static_cast<std::int32_t>((d->state >> 16) % 5) - 2;
    case Answer::AlwaysBefore:
        return -1;
    case Answer::LessOnly:
        return x < y ? -1 : 0;
    case Answer::GreaterOnly:
        return x > y ? 1 : 0;
    case Answer::MinusOneForEqual:
        return x <= y ? -1 : 1;
    }
    return 0;
}

// SetUp calls this after loading both modules, because the classes here name interfaces such as
// IArray and IComparer.
void defineUserClasses(Host& host) {
    host.defineClass(UserClass{"Thing", 4});
    host.defineClass(UserClass{
        "Bag",
        sizeof(Items*),
        fn([](HostObject self) { itemsOf(self) = new Items; }),
        fn([](HostObject self) {
            Items* items = itemsOf(self);
            // Gives back the reference that Append took on each item, before the vector holding
            // the pointers goes.
            for (HostObject o : *items) hostNow().unlock(o);
            delete items;
        }),
        {{"Append(item as Object)", fn([](HostObject self, HostObject item) {
              // The action runs before the bag takes its reference, so while it changes the
              // collection the bag is not yet keeping the item alive.
              if (appendAction) appendAction(item);
              hostNow().lock(item);
              itemsOf(self)->push_back(item);
          })},
         {"Count() as Integer", fn([](HostObject self) -> std::int32_t {
              return static_cast<std::int32_t>(itemsOf(self)->size());
          })},
         // The rest of IArray, which the collections never call.
         {"Insert(Where as Integer,item as Object)",
          fn([](HostObject, std::int32_t, HostObject) {})},
         {"RemoveAt(Where as Integer)", fn([](HostObject, std::int32_t) {})},
         {"Resize(NewCount as Integer)", fn([](HostObject, std::int32_t) {})},
         {"Swap(ElementA as Integer,ElementB as Integer)",
          fn([](HostObject, std::int32_t, std::int32_t) {})},
         {"GetAt(n as Integer) as Object",
          fn([](HostObject, std::int32_t) -> HostObject { return nullptr; })},
         {"SetAt(n as Integer,item as Object)", fn([](HostObject, std::int32_t, HostObject) {})}},
        "IArray"});
    host.defineClass(UserClass{"ByNumber",
                               sizeof(ComparerData),
                               nullptr,
                               nullptr,
                               {{"Compare(a as Object,b as Object) as Integer", fn(compareItems)}},
                               "IComparer"});
    host.defineClass(
        UserClass{"VariantByNumber",
                  sizeof(ComparerData),
                  nullptr,
                  nullptr,
                  {{"Compare(a as Variant,b as Variant) as Integer", fn(compareItems)}},
                  "IVariantComparer"});
}

} // namespace

// A Variant must be recognised first, because its data is not a bare number; one holding something
// other than an Integer gives -2. Anything else is read as a Thing.
std::int32_t numberOf(HostObject item) {
    if (!item) return -1;
    Host& host = hostNow();
    const auto* cls = host.classOf(item);
    if (cls && cls->name == "Variant") {
        auto value = host.variantValue(item);
        return std::holds_alternative<std::int32_t>(value) ? std::get<std::int32_t>(value) : -2;
    }
    return *host.data<std::int32_t>(item);
}

std::uint32_t keyHash(std::string_view text) {
    std::uint32_t h = 0;
    // Bytes count as signed, so 0xFF adds -1, and the sum wraps at 32 bits. "af" gives 97 * 5 +
    // 102 = 587 and "ba" gives 98 * 5 + 97 = 587, so the two collide.
    for (char c : text) h = h * 5 + static_cast<std::uint32_t>(static_cast<std::int8_t>(c));
    return h;
}

std::pair<std::string, std::string> textsOfOneTag() {
    // Tries "t0", "t1" and so on until a tag turns up twice. The static keeps the pair, so the
    // search runs once per process.
    static const std::pair<std::string, std::string> found = [] {
        std::unordered_map<std::uint32_t, std::string> byTag;
        for (std::int32_t i = 0;; ++i) {
            std::string t = "t" + std::to_string(i);
            auto [at, fresh] = byTag.emplace(
                collection::tagText(t.data(), static_cast<std::int32_t>(t.size())), t);
            // emplace() leaves an existing entry alone, so it still holds the earlier text when
            // the insertion is refused.
            if (!fresh) return std::pair{at->second, t};
        }
    }();
    return found;
}

CompareLog& compareLog() {
    return theLog;
}
void setAppendAction(AppendAction action) {
    appendAction = action;
}

// The reference points into the bag's own vector and is valid only while the bag lives.
std::vector<HostObject>& bagItems(HostObject bag) {
    return *itemsOf(bag);
}

void CollectionTest::SetUp() {
    theLog = CompareLog{};
    appendAction = nullptr;
    load("VellInterfaces");
    load("VellObjectCollection");
    defineUserClasses(host);
}

void CollectionTest::TearDown() {
    appendAction = nullptr;
    // The references go back before the base class tears down, so they are not still held at that
    // point.
    for (HostObject o : objects_) host.unlock(o);
    for (HostString s : strings_) host.unlock(s);
    objects_.clear();
    strings_.clear();
    HostTest::TearDown();
}

void CollectionTest::settle() {
    for (HostObject o : objects_) host.unlock(o);
    for (HostString s : strings_) host.unlock(s);
    // Emptying the lists keeps TearDown from releasing the same references again. Objects made
    // before settle() must not be used after it.
    objects_.clear();
    strings_.clear();
    expectClean();
}

HostObject CollectionTest::collection(std::string_view cls, bool multiKeys) {
    std::string ctor = std::string(cls) + "(EnableMultiKeys as Boolean)";
    return keep(host.construct(cls, ctor, multiKeys));
}

// The fixture owns the returned reference; a test that unlocks it itself would release it twice.
HostObject CollectionTest::thing(std::int32_t n) {
    HostObject o = keep(host.newInstance("Thing"));
    *host.data<std::int32_t>(o) = n;
    return o;
}

HostObject CollectionTest::variant(std::int32_t n) {
    return keep(host.newVariant(n));
}

HostObject CollectionTest::item(HostObject coll, std::int32_t n) {
    return itemType(coll) == "Variant" ? variant(n) : thing(n);
}

HostString CollectionTest::str(std::string_view text) {
    return keep(host.newString(text));
}

HostObject CollectionTest::bag() {
    return keep(host.newInstance("Bag"));
}

HostObject CollectionTest::comparer(Answer answer, bool forVariants) {
    // Every comparer starts from the same state, so the Random answers repeat from run to run.
    HostObject c = keep(host.newInstance(forVariants ? "VariantByNumber" : "ByNumber"));
    *host.data<ComparerData>(c) = ComparerData{answer, 12345u};
    return c;
}

// Every class but VariantCollection, ObjectDictionary included, counts as holding Objects. The
// result is pasted into declarations, so it must match their spelling.
std::string CollectionTest::itemType(HostObject coll) const {
    const auto* cls = host.classOf(coll);
    return cls && cls->name == "VariantCollection" ? "Variant" : "Object";
}

void CollectionTest::sort(HostObject c, bool ascending, HostObject cmp) {
    std::string iface = itemType(c) == "Variant" ? "IVariantComparer" : "IComparer";
    host.call<void>(c, "Sort(ascending as Boolean,comparer as " + iface + ")", ascending, cmp);
}

std::vector<std::int32_t> CollectionTest::numbers(HostObject c) {
    std::vector<std::int32_t> out;
    // The count is read once, so the collection must not change during the walk. numberAt()
    // releases each item it reads.
    for (std::int32_t i = 0, n = count(c); i < n; ++i) out.push_back(numberAt(c, i));
    return out;
}

std::vector<std::int32_t> CollectionTest::bagNumbers(HostObject bag) {
    std::vector<std::int32_t> out;
    for (HostObject o : *itemsOf(bag)) out.push_back(numberOf(o));
    return out;
}

} // namespace vell::test
