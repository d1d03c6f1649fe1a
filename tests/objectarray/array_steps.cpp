// The operations an ArrayWorld draws, each run on the plug-in and on the model.
#include "array_world.h"

#include "array_users.h"

#include <algorithm>
#include <climits>

namespace vell::test {

using namespace arrayworld;
// A run takes the whole step when one is under way or just starting; otherwise one of the three
// arrays draws an operation. The trace starts with the seed and step number, and each operation
// adds its call, so a failure message tells which step to replay.
void ArrayWorld::step() {
    ++steps_;
    if (runs_ && runStep()) return;
    Arr& a = arrays_[pick(3)];
    trace_ = "seed " + std::to_string(seed_) + ", step " + std::to_string(steps_) + ": " + a.name;
    if (a.variant)
        variantStep(a);
    else
        objectStep(a);
}

void ArrayWorld::objectStep(Arr& a) {
    ArrayModel& m = a.model;
    // Storage operations get four draws in ten, the other cases one each. Every case makes the
    // call on the plug-in and repeats it on the model; what a read returns is compared at once.
    switch (pick(10)) {
    case 0:
    case 1:
    case 2:
    case 3:
        storageStep(a, "Object");
        return;
    case 4:
        sortStep(a);
        return;
    case 5:
        addItemsStep(a);
        return;
    case 6: {
        const std::int32_t n = position(m.count());
        trace_ += ".GetAt(" + std::to_string(n) + ")";
        expectSame(host_.call<HostObject>(a.self, kGetAt, n), m.at(n), "GetAt");
        return;
    }
    case 7: {
        const bool advance = pick(2);
        trace_ += advance ? ".GetNext()" : ".PeekNext()";
        HostObject got = host_.call<HostObject>(a.self, advance ? "GetNext() as Object"
                                                                : "PeekNext() as Object");
        // Only GetNext moves the model's cursor. With three items and the cursor at 2 it yields
        // the last item and leaves 3, after which both calls expect nil. Removals leave the cursor
        // alone, so it can also lie beyond the end.
        expectSame(got, m.next(advance), "GetNext/PeekNext");
        return;
    }
    case 8:
        trace_ += ".MoveFirst()";
        host_.call(a.self, "MoveFirst()");
        m.cursor = 0;
        return;
    default: {
        const bool viaSetAt = pick(2);
        const std::int32_t n = position(m.count());
        HostObject item = itemFor(a);
        trace_ += (viaSetAt ? ".SetAt(" : ".Item(") + std::to_string(n) + ") = " + name(item);
        if (viaSetAt)
            host_.call(a.self, "SetAt(n as Integer,item as Object)", n, item);
        else
            host_.assign(a.self, kItem, item, n);
        // A position outside the array changes nothing in the model, so such a draw expects the
        // write to be ignored.
        m.setAt(n, item);
        return;
    }
    }
}

void ArrayWorld::variantStep(Arr& a) {
    ArrayModel& m = a.model;
    // A Variant array has no cursor, GetAt or AddItems steps here, so storage operations take four
    // draws in seven.
    switch (pick(7)) {
    case 0: {
        const std::int32_t n = position(m.count());
        trace_ += ".Item(" + std::to_string(n) + ")";
        expectSame(host_.call<HostObject>(a.self, kVItem, n), m.at(n), "Item");
        return;
    }
    case 1: {
        const std::int32_t n = position(m.count());
        HostObject item = itemFor(a);
        trace_ += ".Item(" + std::to_string(n) + ") = " + name(item);
        host_.assign(a.self, kVItem, item, n);
        m.setAt(n, item);
        return;
    }
    case 2:
        sortStep(a);
        return;
    default:
        storageStep(a, "Variant");
        return;
    }
}

// The methods both classes share: Append, Insert, the three removals, Resize,
// Swap and Count.
void ArrayWorld::storageStep(Arr& a, const std::string& itemType) {
    ArrayModel& m = a.model;
    // The model is changed as if the call had succeeded; this copy restores it when failedNow
    // reports otherwise.
    const ArrayModel before = m;
    const std::int64_t failedBefore = failures_ ? failures_() : 0;
    const bool crowded = m.count() > 16;
    // Above 16 items, half the draws are limited to operations 2 to 5 (removals, Resize, Swap).
    // Append and Insert together fall from two draws in seven to one in seven, which keeps the
    // arrays short.
    const std::uint32_t op = crowded && pick(2) ? 2 + pick(4) : pick(7);
    switch (op) {
    case 0: {
        HostObject item = itemFor(a);
        trace_ += ".Append(" + name(item) + ")";
        host_.call(a.self, a.variant ? kVAppend : kAppend, item);
        m.append(item);
        break;
    }
    case 1: {
        const std::int32_t where = position(m.count());
        HostObject item = itemFor(a);
        trace_ += ".Insert(" + std::to_string(where) + ", " + name(item) + ")";
        host_.call(a.self, "Insert(Where as Integer,item as " + itemType + ")", where, item);
        m.insert(where, item);
        break;
    }
    case 2: {
        const std::int32_t where = position(m.count());
        // RemoveAt is drawn for object arrays only; for a Variant array the short circuit skips
        // the draw as well.
        const bool viaRemoveAt = !a.variant && pick(2);
        trace_ += (viaRemoveAt ? ".RemoveAt(" : ".Remove(") + std::to_string(where) + ")";
        host_.call(a.self, viaRemoveAt ? "RemoveAt(Where as Integer)" : "Remove(Where as Integer)",
                   where);
        m.removeAt(where);
        break;
    }
    case 3: {
        const std::int32_t where = position(m.count());
        const std::int32_t n = removalCount(m.count());
        trace_ += ".Remove(" + std::to_string(where) + ", " + std::to_string(n) + ")";
        host_.call(a.self, "Remove(Where as Integer,Count as Integer)", where, n);
        // The model clips the count at the end: with 5 items, Remove(3, 10) takes two.
        m.removeRange(where, n);
        break;
    }
    case 4: {
        const std::int32_t n = crowded ? static_cast<std::int32_t>(pick(6)) : newCount(m.count());
        trace_ += ".Resize(" + std::to_string(n) + ")";
        host_.call(a.self, "Resize(NewCount as Integer)", n);
        // Sets the model's capacity to exactly n, so after Resize(5) the next Append has to grow.
        // Positions gained hold nil.
        m.resize(n);
        // A block that only could not shrink keeps its room: the Resize stands.
        if (failedNow(failedBefore) && n < before.count() &&
            host_.call<std::int32_t>(a.self, kCount) == n)
            return;
        break;
    }
    case 5: {
        // Declarators are evaluated left to right, so a seed replays the same x and y; drawn as
        // arguments of one call, their order would be unspecified.
        const std::int32_t x = position(m.count()), y = position(m.count());
        trace_ += ".Swap(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        host_.call(a.self, "Swap(ElementA as Integer,ElementB as Integer)", x, y);
        m.swap(x, y);
        break;
    }
    default:
        trace_ += ".Count()";
        EXPECT_EQ(host_.call<std::int32_t>(a.self, kCount), m.count()) << trace_;
        break;
    }
    // A failed call must leave the array as it was, so the model goes back whole, including any
    // capacity roomForOne had already raised.
    if (failedNow(failedBefore)) m = before;
}

void ArrayWorld::sortStep(Arr& a) {
    ArrayModel& m = a.model;
    const bool ascending = pick(2);
    const auto& own = a.variant ? vcomparers_ : comparers_;
    const auto& other = a.variant ? comparers_ : vcomparers_;
    HostObject cmp = nullptr;
    // Stays -1 for nil, a comparer of the other interface and a plain item. The model is then left
    // unsorted, so the array is expected to keep its order.
    int order = -1;
    switch (pick(10)) {
    case 0:
        break; // nil
    case 1:
        cmp = other[0]; // of the other interface: nothing happens
        break;
    case 2:
        cmp = nums_[0]; // no comparer at all
        break;
    default:
        order = static_cast<int>(pick(kOrders));
        cmp = own[order];
    }
    trace_ += ".Sort(" + std::string(ascending ? "ascending" : "descending") + ", " +
              (order >= 0 ? "order " + std::to_string(order) : name(cmp)) + ")";
    host_.call(a.self,
               a.variant ? "Sort(ascending as Boolean,comparer as IVariantComparer)"
                         : "Sort(ascending as Boolean,comparer as IComparer)",
               ascending, cmp);
    if (order < 0 || m.count() < 2) return;
    const std::int32_t d = ascending ? -1 : 1;
    // For these comparers the exact sequence is expected, ties included, so the model is sorted by
    // the reference algorithm with the same answers. Its bounds are inclusive, hence count() - 1.
    if (predictable(static_cast<Order>(order), d)) {
        std::uint32_t unused = 0;
        referenceSort(m.items, 0, m.count() - 1, d, [&](HostObject x, HostObject y) {
            return answer(static_cast<Order>(order), valueOf(x), valueOf(y), unused);
        });
        return;
    }
    // Any other comparer: the sort ends and every item is still there once.
    std::vector<HostObject> got = readAll(a);
    // Sorting copies by address compares the contents regardless of order while still counting
    // repeats: A, B, A matches A, A, B but not A, B, B.
    std::vector<HostObject> sortedGot = got, sortedWant = m.items;
    std::sort(sortedGot.begin(), sortedGot.end());
    std::sort(sortedWant.begin(), sortedWant.end());
    EXPECT_EQ(sortedGot, sortedWant) << "items lost or doubled: " << names(got) << "\n  " << trace_;
    // The order cannot be foretold, so the model adopts the array's; otherwise later comparisons
    // by position would fail.
    m.items = got;
}

void ArrayWorld::addItemsStep(Arr& a) {
    ArrayModel& m = a.model;
    const std::int64_t failedBefore = failures_ ? failures_() : 0;
    // What the iterator will deliver, and how its own cursor moves.
    std::vector<HostObject> delivered;
    HostObject iter = nullptr;
    ArrayModel* source = nullptr;
    bool feed = false;
    std::int32_t feedFrom = 0;
    switch (pick(6)) {
    case 0:
        break; // nil
    case 1:
        iter = arrays_[2].self; // a VariantArray: no IIterator
        break;
    case 2:
        iter = nums_[1]; // no IIterator
        break;
    case 3:
    case 4: {
        Arr& s = arrays_[pick(2)]; // itself or the other ObjectArray
        iter = s.self;
        source = &s.model;
        // Taken before the call, because the source may be the array itself and grow meanwhile.
        // Items 0, 1, 2 with the cursor at 1 deliver 1, 2, not the copies appended. A cursor
        // beyond the end delivers nothing and must not be used to form the range.
        if (source->cursor < source->count())
            delivered.assign(source->items.begin() + source->cursor, source->items.end());
        break;
    }
    default: {
        const std::int32_t from = static_cast<std::int32_t>(pick(9));
        // Never below from, so a lower draw gives an empty feed: 6 and then 2 yields the range 6
        // to 6.
        const std::int32_t to = std::max(from, static_cast<std::int32_t>(pick(9)));
        iter = host_.newInstance("WorldFeed");
        feedOf(iter) = {from, to};
        feed = true;
        feedFrom = from;
        delivered.assign(nums_.begin() + from, nums_.begin() + to);
    }
    }
    trace_ += ".AddItems(" +
              (feed ? std::string("a feed of ") + std::to_string(delivered.size()) : name(iter)) +
              ")";
    const std::int32_t countBefore = m.count();
    host_.call(a.self, "AddItems(iter as IIterator)", iter);
    // Counts what leaves the iterator, which after a failure is more than what the array stores.
    std::size_t taken = delivered.size();
    if (failedNow(failedBefore)) {
        // It stops at the item it could not store, which it took from the
        // iterator and gave back.
        const std::int32_t appended = host_.call<std::int32_t>(a.self, kCount) - countBefore;
        ASSERT_GE(appended, 0) << trace_;
        // A failure means at least one item was not stored, so fewer were appended than delivered.
        ASSERT_LT(static_cast<std::size_t>(appended), delivered.size()) << trace_;
        delivered.resize(static_cast<std::size_t>(appended));
        // If five were due and the third could not be stored, two were appended but three taken.
        taken = delivered.size() + 1;
    }
    // delivered is a separate copy, so it stays valid while m grows, even when m is also the
    // source.
    for (HostObject o : delivered) m.append(o);
    // Moves past the item that could not be stored too, since the iterator had already handed it
    // over.
    if (source) source->cursor += static_cast<std::int32_t>(taken);
    if (feed) {
        EXPECT_EQ(feedOf(iter).next, feedFrom + static_cast<std::int32_t>(taken)) << trace_;
        // Only the feed was created for this step; the other iterators belong to the world and
        // keep their references. Its position is read before this release.
        host_.unlock(iter);
    }
}

} // namespace vell::test
