/*
 * Builds the arrays, their models and the pools of items, draws the arguments for random steps and
 * compares each array with its model. The draws here go through pick(), so a seed repeats them.
 * The constructor keeps one reference to each object it makes; check() counts it as the 1 beside
 * the model's holdings, and the destructor gives it back. The value table lies outside the world
 * and is cleared at both ends, so two worlds must not be alive at once.
 */
#include "array_world.h"

#include "edge_position.h"

#include "array_users.h"

#include "objectarray/arraydata.h"

#include <climits>

namespace vell::test {

using namespace arrayworld;

ArrayWorld::ArrayWorld(Host& host, std::uint32_t seed) : host_(host), random_(seed), seed_(seed) {
    defineClasses(host);
    values().clear();
    names_[nullptr] = "nil";
    const std::int32_t numValues[] = {3, 1, 4, 1, 5, 9, 2, 6};
    for (std::int32_t v : numValues) {
        HostObject o = host.newInstance("WorldItem");
        nums_.push_back(o);
        values()[o] = v;
        names_[o] = "num" + std::to_string(nums_.size() - 1) + "=" + std::to_string(v);
    }
    for (std::int32_t v : {7, 2, 7, 0, 5}) {
        HostObject o = host.newVariant(v);
        variants_.push_back(o);
        values()[o] = v;
        names_[o] = "var" + std::to_string(variants_.size() - 1) + "=" + std::to_string(v);
    }
    // The index in each pool is the Order itself. Every comparer gets its own copy of the seed, so
    // the Random ones advance separately.
    for (int k = 0; k < kOrders; ++k) {
        comparers_.push_back(host.newInstance("WorldComparer"));
        *host.data<ComparerData>(comparers_.back()) = {static_cast<Order>(k), seed};
        vcomparers_.push_back(host.newInstance("WorldVariantComparer"));
        *host.data<ComparerData>(vcomparers_.back()) = {static_cast<Order>(k), seed};
    }
    // A with a growth step of its own (one below 1 keeps the default), B with
    // the default, V a VariantArray.
    const std::int32_t rates[] = {1, 3, 0, -5};
    const std::int32_t rate = rates[pick(4)];
    Arr a{host.construct("ObjectArray", "ObjectArray(growRate as Integer)", rate), {}, false, "A"};
    a.model.setGrowRate(rate);
    Arr b{host.construct("ObjectArray", "ObjectArray()"), {}, false, "B"};
    Arr v{host.construct("VariantArray", "VariantArray(growRate as Integer)", 2), {}, true, "V"};
    v.model.setGrowRate(2);
    // itemFor() relies on this order: the ObjectArrays at 0 and 1, the VariantArray at 2.
    arrays_ = {a, b, v};
    for (std::size_t k = 0; k < arrays_.size(); ++k) {
        // 100, 101 and 102 lie above every pool value, so an array stored as an item never ties
        // with a number.
        values()[arrays_[k].self] = 100 + static_cast<std::int32_t>(k);
        names_[arrays_[k].self] = arrays_[k].name;
    }
    feedFrom(&nums_);
}

ArrayWorld::~ArrayWorld() {
    failures_ = nullptr;
    // Emptied first: the arrays may hold each other and themselves.
    for (Arr& a : arrays_) host_.call(a.self, "Resize(NewCount as Integer)", std::int32_t{0});
    // A separate loop, because an array still held by another, or by itself, would survive the
    // release of the world's reference.
    for (Arr& a : arrays_) host_.unlock(a.self);
    for (auto* pool : {&nums_, &variants_, &comparers_, &vcomparers_})
        for (HostObject o : *pool) host_.unlock(o);
    values().clear();
    feedFrom(nullptr);
}

std::int32_t ArrayWorld::position(std::int32_t count) {
    return edgePosition(count, [this](std::uint32_t n) { return pick(n); });
}

// Half the draws are edges, the other half run from 0 to count + 4: with 3 items, 0 to 7. The
// added 5 also keeps pick() from dividing by zero on an empty array.
std::int32_t ArrayWorld::newCount(std::int32_t count) {
    switch (pick(10)) {
    case 0:
        return -1;
    case 1:
        return 0;
    case 2:
        return count;
    case 3:
        return count + 1;
    case 4: {
        const std::int32_t huge[] = {INT32_MAX, 0x40000000, INT32_MIN};
        return huge[pick(3)];
    }
    default:
        return static_cast<std::int32_t>(pick(count + 5));
    }
}

// Two draws in three give 0 to count + 1, so a removal may ask for one item more than there is.
// The rest take an edge; INT32_MAX added to any position above 0 leaves the 32-bit range.
std::int32_t ArrayWorld::removalCount(std::int32_t count) {
    const std::int32_t choices[] = {-1, 0, 1, 2, count, INT32_MAX, INT32_MIN};
    return pick(3) ? static_cast<std::int32_t>(pick(count + 2)) : choices[pick(7)];
}

// The result is borrowed: no reference is added for the caller. An ObjectArray is offered only A
// and B, a VariantArray also V.
HostObject ArrayWorld::itemFor(const Arr& a) {
    if (pick(8) == 0) return nullptr;
    if (pick(8) == 0) return arrays_[pick(a.variant ? 3 : 2)].self; // itself or another
    const auto& pool = a.variant ? variants_ : nums_;
    return pool[pick(static_cast<std::uint32_t>(pool.size()))];
}

std::string ArrayWorld::name(HostObject o) const {
    auto it = names_.find(o);
    return it == names_.end() ? "an object the world did not make" : it->second;
}

std::string ArrayWorld::names(const std::vector<HostObject>& v) const {
    std::string out = "[";
    for (HostObject o : v) out += (out.size() > 1 ? ", " : "") + name(o);
    return out + "]";
}

// Takes over the caller's reference to got and releases it even on a mismatch, so the reference
// counts in check() stay right. want is only borrowed.
void ArrayWorld::expectSame(HostObject got, HostObject want, const char* what) {
    EXPECT_EQ(got, want) << what << ": got " << name(got) << ", the model says " << name(want)
                         << "\n  " << trace_;
    if (got) host_.unlock(got);
}

std::vector<HostObject> ArrayWorld::readAll(const Arr& a) {
    std::vector<HostObject> out;
    const std::int32_t n = host_.call<std::int32_t>(a.self, kCount);
    for (std::int32_t i = 0; i < n; ++i) {
        HostObject o = host_.call<HostObject>(a.self, a.variant ? kVItem : kGetAt, i);
        out.push_back(o);
        // Released at once: the array's own reference keeps the item alive, and the list serves
        // for comparing only.
        if (o) host_.unlock(o);
    }
    return out;
}

void ArrayWorld::check() {
    std::unordered_map<HostObject, std::int32_t> held;
    for (Arr& a : arrays_) {
        const ArrayModel& m = a.model;
        const std::vector<HostObject> got = readAll(a);
        if (got != m.items)
            ADD_FAILURE() << a.name << " holds " << names(got) << ", the model says "
                          << names(m.items) << "\n  " << trace_;
        const array::ArrayData& d = *host_.data<array::ArrayData>(a.self);
        EXPECT_EQ(d.capacity, m.capacity) << a.name << " room\n  " << trace_;
        EXPECT_EQ(d.growRate, m.growRate) << a.name << " growth step\n  " << trace_;
        if (!a.variant) {
            EXPECT_EQ(host_.call<bool>(a.self, "HasNext() as Boolean"), m.inside(m.cursor))
                << a.name << " HasNext\n  " << trace_;
            expectSame(host_.call<HostObject>(a.self, "PeekNext() as Object"),
                       m.inside(m.cursor) ? m.items[m.cursor] : nullptr, "PeekNext");
            // d refers to the live data, so reading the cursor after HasNext and PeekNext also
            // shows that neither moved it.
            EXPECT_EQ(d.cursor, m.cursor) << a.name << " cursor\n  " << trace_;
        }
        for (HostObject o : m.items)
            if (o) ++held[o];
    }
    for (const auto& [o, label] : names_) {
        if (!o) continue;
        // An item at two positions in A and one in B must count 4; one held nowhere gets 0 from
        // the map and must count 1.
        EXPECT_EQ(host_.refCount(o), 1 + held[o]) << "references on " << label << "\n  " << trace_;
    }
}

} // namespace vell::test
