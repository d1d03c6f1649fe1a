// The operations a CollectionWorld draws, each run on the plug-in and on the
// model.
#include "collection_world.h"

#include "collection_users.h"

#include "objectcollection/store.h"

#include <algorithm>
#include <climits>

namespace vell::test {

using namespace collectionworld;

// Draws one operation, runs it on the plug-in and repeats it on the model. The handlers it calls
// do both sides themselves, so the two stay comparable after each step.
void CollectionWorld::step() {
    ++steps_;
    // Begun before the draw and extended before each call, so a failure names the seed, the step
    // and the operation under way.
    trace_ = "seed " + std::to_string(seed_) + ", step " + std::to_string(steps_) + ": " + cls_;
    // A copy of the entire model, lastError and cursor included, for the roll-back at the end.
    const CollectionModel before = model_;
    const std::int64_t failedBefore = failures_ ? failures_() : 0;
    // The dictionary draws 0 to 5 only: it has no positions, so nothing from positionStep,
    // sortStep or walkStep fits it. Kind 9 needs walks_ as well.
    const std::uint32_t kinds = listed_ ? (walks_ ? 10 : 9) : 6;
    std::uint32_t kind = pick(kinds);
    // From 15 entries on, a third of the steps become 100, which has no case of its own and so
    // lands in default, the removals.
    if (model_.count() > 14 && pick(3) == 0) kind = 100; // keep it small
    // Tested last, so a churn step also replaces a removal chosen just above. A churn_ of 0 turns
    // churning off and keeps pick from being asked for a choice out of none.
    if (churn_ && pick(churn_) == 0) kind = 200;
    switch (kind) {
    case 0:
    case 1:
    case 2:
        keyStep();
        break;
    case 3:
        keySetStep();
        break;
    case 4:
        if (pick(2)) {
            trace_ += ".ClearError()";
            host_.call(self_, "ClearError()");
            model_.lastError = 0;
        } else {
            trace_ += ".Count()";
            EXPECT_EQ(host_.call<std::int32_t>(self_, "Count() as Integer"), model_.count())
                << trace_;
        }
        break;
    case 5:
        // One draw in eight clears; the others become key steps, which leaves the collection time
        // to grow.
        if (pick(8) == 0) {
            trace_ += ".Clear()";
            host_.call(self_, "Clear()");
            model_.clear();
        } else {
            keyStep();
        }
        break;
    case 6:
    case 7:
        positionStep();
        break;
    case 8:
        sortStep();
        break;
    case 9:
        walkStep();
        break;
    case 200:
        churnStep();
        break;
    default: {
        // Removals only.
        if (listed_ && pick(2)) {
            const std::int32_t i = position();
            trace_ += ".Remove(" + std::to_string(i) + ")";
            host_.call(self_, "Remove(Index as Integer)", i);
            model_.removeAt(i);
        } else {
            const ModelKey k = aKey();
            trace_ += ".Remove(" + name(k) + ")";
            withKey(k, [&](auto key) { host_.call(self_, by(k).remove, key); });
            model_.removeByKey(k);
        }
    }
    }
    // If failures_ counted something during this step, the operation is expected to have changed
    // nothing, so the model takes back its earlier state.
    if (failures_ && failures_() != failedBefore) model_ = before;
}

// Add, Insert, Item by key (read and assignment), Exists and Remove by key.
void CollectionWorld::keyStep() {
    const ModelKey k = aKey();
    // The seventh choice, Insert, takes a position and is therefore drawn for listed collections
    // only.
    switch (pick(listed_ ? 7 : 6)) {
    case 0:
    case 1: {
        HostObject item = anItem();
        trace_ += ".Add(" + name(item) + ", " + name(k) + ")";
        withKey(k, [&](auto key) { host_.call(self_, by(k).add, item, key); });
        model_.add(item, k);
        return;
    }
    case 2: {
        trace_ += ".Item(" + name(k) + ")";
        HostObject got =
            withKey(k, [&](auto key) { return host_.call<HostObject>(self_, by(k).item, key); });
        // itemByKey must run even when nothing came back, since a miss sets the model's lastError
        // to -2. The reference received is given up only after the comparison.
        expectSame(got, model_.itemByKey(k), "Item by key");
        if (got) host_.unlock(got);
        return;
    }
    case 3: {
        HostObject value = anItem();
        trace_ += ".Item(" + name(k) + ") = " + name(value);
        withKey(k, [&](auto key) { host_.assign(self_, by(k).item, value, key); });
        model_.storeByKey(k, value);
        return;
    }
    case 4:
        trace_ += ".Exists(" + name(k) + ")";
        EXPECT_EQ(withKey(k, [&](auto key) { return host_.call<bool>(self_, by(k).exists, key); }),
                  model_.exists(k))
            << trace_;
        return;
    case 5:
        trace_ += ".Remove(" + name(k) + ")";
        withKey(k, [&](auto key) { host_.call(self_, by(k).remove, key); });
        // In a list this takes the first match by position, while Item takes the first filed. With
        // multiple keys, Add(a, K) then Insert(b, K, 0) gives b, a: Remove(K) drops b, although
        // Item(K) answers a.
        model_.removeByKey(k);
        return;
    default: {
        HostObject item = anItem();
        const std::int32_t where = position();
        trace_ += ".Insert(" + name(item) + ", " + name(k) + ", " + std::to_string(where) + ")";
        withKey(k, [&](auto key) { host_.call(self_, by(k).insert, item, key, where); });
        // The model tests the key before the position: a key already there without multiKeys gives
        // -1 even if where is out of range too. A where equal to the count is valid and appends.
        model_.file(item, k, where);
        return;
    }
    }
}

// Item by index (read and assignment), GetAt, Remove by index, GetItemKey and
// GetItemObjectKey.
void CollectionWorld::positionStep() {
    const std::int32_t i = position();
    const std::string is = std::to_string(i);
    switch (pick(5)) {
    case 0: {
        const bool viaGetAt = walks_ && pick(2);
        trace_ += (viaGetAt ? ".GetAt(" : ".Item(") + is + ")";
        HostObject got =
            host_.call<HostObject>(self_, viaGetAt ? "GetAt(n as Integer) as Object" : itemAt_, i);
        // Reading outside the list gives nil and leaves lastError alone, unlike Remove by index,
        // which sets -2.
        expectSame(got, model_.itemAt(i), "Item by index");
        if (got) host_.unlock(got);
        return;
    }
    case 1: {
        HostObject value = anItem();
        trace_ += ".Item(" + is + ") = " + name(value);
        host_.assign(self_, itemAt_, value, i);
        model_.storeAt(i, value);
        return;
    }
    case 2:
    case 3:
        trace_ += ".Remove(" + is + ")";
        host_.call(self_, "Remove(Index as Integer)", i);
        model_.removeAt(i);
        return;
    default: {
        const bool objectKey = pick(2);
        trace_ += (objectKey ? ".GetItemObjectKey(" : ".GetItemKey(") + is + ")";
        const ModelEntry* e = model_.inside(i) ? &model_.entries[i] : nullptr;
        // A key of the other kind reads as nil, as does a position outside the list. What is
        // compared is the reference that was filed, not the key's text.
        const bool kindFits = e && e->key.isString != objectKey;
        if (objectKey) {
            HostObject got =
                host_.call<HostObject>(self_, "GetItemObjectKey(Index as Integer) as Object", i);
            expectSame(got, kindFits ? e->key.ref : nullptr, "GetItemObjectKey");
            if (got) host_.unlock(got);
        } else {
            HostString got =
                host_.call<HostString>(self_, "GetItemKey(Index as Integer) as String", i);
            expectSame(got, kindFits ? e->key.ref : nullptr, "GetItemKey");
            if (got) host_.unlock(got);
        }
        return;
    }
    }
}

// An entry removed, by its key or its position, and its key filed again at
// the end or, in the collections, anywhere.
void CollectionWorld::churnStep() {
    // An empty collection has no entry to pick.
    if (!model_.count()) return keyStep();
    const auto at = static_cast<std::int32_t>(pick(static_cast<std::uint32_t>(model_.count())));
    // Copied, not referenced: the removal below erases the model entry it comes from.
    const ModelKey k = model_.entries[at].key;
    if (listed_ && pick(2)) {
        trace_ += ".Remove(" + std::to_string(at) + ")";
        host_.call(self_, "Remove(Index as Integer)", at);
        model_.removeAt(at);
    } else {
        trace_ += ".Remove(" + name(k) + ")";
        withKey(k, [&](auto key) { host_.call(self_, by(k).remove, key); });
        model_.removeByKey(k);
    }
    HostObject item = anItem();
    if (listed_ && pick(2)) {
        // Counted after the removal: with 4 entries left, where runs from 0 to 4, and 4 files at
        // the end.
        const auto where =
            static_cast<std::int32_t>(pick(static_cast<std::uint32_t>(model_.count() + 1)));
        trace_ += ".Insert(" + name(item) + ", " + name(k) + ", " + std::to_string(where) + ")";
        withKey(k, [&](auto key) { host_.call(self_, by(k).insert, item, key, where); });
        model_.file(item, k, where);
    } else {
        trace_ += ".Add(" + name(item) + ", " + name(k) + ")";
        withKey(k, [&](auto key) { host_.call(self_, by(k).add, item, key); });
        model_.add(item, k);
    }
}

void CollectionWorld::keySetStep() {
    const ModelKey k = aKey();
    HostObject result = sink_;
    switch (pick(8)) {
    case 0:
        result = nullptr;
        break;
    case 1:
        result = items_[0]; // no IArray (a Variant, or a thing of the user's)
        break;
    case 2:
        result = self_; // a collection is no IArray either
        break;
    default:
        break;
    }
    trace_ += ".GetKeySet(" + name(k) + ", " + name(result) + ")";
    withKey(k, [&](auto key) { host_.call(self_, by(k).keySet, key, result); });
    std::vector<HostObject> want;
    // A nil key comes first: whatever the target, nothing is appended and lastError stays as it
    // was.
    if (!k.ref) {
    } else if (!result) {
        model_.lastError = -3;
    } else if (result != sink_) {
        model_.lastError = -4;
    } else {
        for (const ModelEntry* e : model_.filedUnder(k)) want.push_back(e->item);
    }
    // Compared in every case, so a nil key or an unfit target must have left the sink without
    // items.
    if (drainSink() != want) ADD_FAILURE() << "GetKeySet appended otherwise\n  " << trace_;
}

void CollectionWorld::sortStep() {
    const bool ascending = pick(2);
    HostObject cmp = nullptr;
    // Stays -1 for nil and for the two unfit objects; the model's order is then left alone.
    int order = -1;
    switch (pick(8)) {
    case 0:
        break;
    case 1:
        cmp = otherComparer_;
        break;
    case 2:
        cmp = objectKeys_[0]; // no comparer at all
        break;
    default:
        order = static_cast<int>(pick(kOrders));
        cmp = comparers_[order];
    }
    trace_ +=
        ".Sort(" + std::string(ascending ? "ascending" : "descending") + ", " + name(cmp) + ")";
    // Entries never move in memory: where each one went tells the model how
    // the sort ordered them, equal pairs of item and key included.
    const auto& d = *host_.data<collection::CollectionData>(self_);
    // Copied because the sort rearranges d.entries itself. Before the call, placed[i] and the
    // model's entry i are the same entry.
    const std::vector<const void*> placed(d.entries, d.entries + d.count);
    host_.call(self_, sort_, ascending, cmp);
    // The count also matters to referenceSort, which reads a pivot at once and would index an
    // empty vector.
    if (order < 0 || model_.count() < 2) return;
    const std::int32_t direction = ascending ? -1 : 1;
    auto& entries = model_.entries;
    // MinusOneForEqual, for example, answers -1 for equal items: unpredictable ascending, where
    // direction is -1, but predictable descending.
    if (predictable(static_cast<Order>(order), direction)) {
        std::uint32_t unused = 0;
        // Whole entries are exchanged, so each item keeps its key and its filing number, and
        // lookups by key still follow the order of filing.
        referenceSort(entries, 0, model_.count() - 1, direction,
                      [&](const ModelEntry& x, const ModelEntry& y) {
                          return answer(static_cast<Order>(order), valueOf(x.item), valueOf(y.item),
                                        unused);
                      });
        return;
    }
    // Any other comparer: every entry is still there once (check() then sees
    // each key with its item); the model takes the order the sort left.
    ASSERT_EQ(d.count, model_.count()) << trace_;
    // If placed was A, B, C and the list now reads C, A, B, the model takes its entries 2, 0, 1.
    // With equal counts, finding no entry twice also proves none is lost.
    std::vector<ModelEntry> now;
    std::vector<bool> taken(placed.size());
    for (std::int32_t i = 0; i < d.count; ++i) {
        auto at = std::find(placed.begin(), placed.end(), d.entries[i]);
        ASSERT_TRUE(at != placed.end() && !taken[at - placed.begin()])
            << "the sort lost or doubled an entry: position " << i << "\n  " << trace_;
        taken[at - placed.begin()] = true;
        now.push_back(entries[at - placed.begin()]);
    }
    entries = now;
}

void CollectionWorld::walkStep() {
    switch (pick(3)) {
    case 0:
        trace_ += ".MoveFirst()";
        host_.call(self_, "MoveFirst()");
        model_.cursor = 0;
        return;
    case 1: {
        trace_ += ".GetNext()";
        HostObject got = host_.call<HostObject>(self_, "GetNext() as Object");
        // At the end this gives nil and the cursor stays, so an item added later is still reached.
        // The cursor is a plain position: removing an entry before it makes the walk skip one.
        expectSame(got, model_.next(true), "GetNext");
        if (got) host_.unlock(got);
        return;
    }
    default:
        trace_ += ".HasNext()";
        EXPECT_EQ(host_.call<bool>(self_, "HasNext() as Boolean"), model_.inside(model_.cursor))
            << trace_;
        return;
    }
}

} // namespace vell::test
