/*
 * Makes a collection, the objects and strings to file in it and a model of it, draws arguments
 * from those pools, and compares the two down to reference counts. The constructor keeps one
 * reference on each thing it makes and gives it a label in names_; check() goes through those
 * labels and expects that one reference plus what the model holds. Both key pools must be complete
 * before topSlots_ is worked out, because checkStructure() walks only the chains of those slots.
 * The numbers the comparers see live outside the object and are cleared on construction and
 * destruction, so two worlds must not overlap.
 */
#include "collection_world.h"

#include "collection_fixture.h"
#include "collection_users.h"

#include "objectarray/edge_position.h"
#include "objectcollection/store.h"

#include <algorithm>
#include <climits>

namespace vell::test {

using namespace collectionworld;

namespace {

// What puts an Object key in a slot: its address.
std::uint32_t identityOf(const void* o) {
    // Keeps the low 32 bits of the address, so in a 64-bit process the upper half has no say in
    // the slot. With 4000 top slots, address 8100 falls into slot 100.
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(o));
}

} // namespace

CollectionWorld::CollectionWorld(Host& host, const std::string& cls, bool multiKeys,
                                 std::uint32_t seed, KeyPools pools)
    : host_(host), cls_(cls), itemType_(cls == "VariantCollection" ? "Variant" : "Object"),
      listed_(cls != "ObjectDictionary"), walks_(cls == "ObjectCollection"), random_(seed),
      seed_(seed) {
    // Has to come before the first newInstance() of a KeyedThing or a comparer below.
    defineClasses(host);
    for (int isString = 0; isString < 2; ++isString) {
        const std::string kt = isString ? "String" : "Object";
        byKey_[isString] = {"Add(item as " + itemType_ + ",key as " + kt + ")",
                            "Insert(item as " + itemType_ + ",key as " + kt + ",where as Integer)",
                            "Item(key as " + kt + ") as " + itemType_,
                            "Exists(key as " + kt + ") as Boolean",
                            "Remove(key as " + kt + ")",
                            "GetKeySet(key as " + kt + ",ResultArray as IArray)"};
    }
    itemAt_ = "Item(Index as Integer) as " + itemType_;
    sort_ = "Sort(ascending as Boolean,comparer as " +
            std::string(itemType_ == "Variant" ? "IVariantComparer" : "IComparer") + ")";
    // Numbers left from an earlier world are filed by addresses that may belong to other objects
    // by now.
    values().clear();
    // Gives nil a label for the messages; the reference count loop in check() has to skip it.
    names_[nullptr] = "nil";
    self_ = host.construct(cls, cls + "(EnableMultiKeys as Boolean)", multiKeys);
    // For the dictionary these pointers stay null, so check() must test listed_ before it calls
    // them, and likewise walks_ for the cursor.
    if (listed_) {
        find(read_.itemAt, itemAt_);
        find(read_.itemKey, "GetItemKey(Index as Integer) as String");
        find(read_.objectKey, "GetItemObjectKey(Index as Integer) as Object");
    }
    if (walks_) {
        find(read_.hasNext, "HasNext() as Boolean");
        find(read_.peekNext, "PeekNext() as Object");
    }
    for (int isString = 0; isString < 2; ++isString) {
        find(read_.exists[isString], byKey_[isString].exists);
        find(read_.keySet[isString], byKey_[isString].keySet);
        find(read_.item[isString], byKey_[isString].item);
    }
    peer_ = host.newInstance("ObjectCollection");
    sink_ = host.newInstance("Bag");
    model_.listed = listed_;
    model_.multiKeys = multiKeys;
    // Both collections can be drawn as items, so a comparer needs a number for them; 100 and 101
    // lie clear of the 1 to 5 of the ordinary items.
    values()[self_] = 100;
    values()[peer_] = 101;
    names_[self_] = "itself";
    names_[peer_] = "another collection";
    names_[sink_] = "the sink";

    // The 1 comes twice, so two different items compare as equal and a sort meets a tie. The
    // labels run from item0=3 to item4=5.
    for (std::int32_t v : {3, 1, 4, 1, 5}) {
        HostObject o = itemType_ == "Variant" ? host.newVariant(v) : host.newInstance("KeyedThing");
        items_.push_back(o);
        values()[o] = v;
        names_[o] = "item" + std::to_string(items_.size() - 1) + "=" + std::to_string(v);
    }
    // Two Object keys of their own, and two that share a top slot, so that
    // their entries form one chain.
    for (int k = 0; k < 2; ++k) objectKeys_.push_back(host.newInstance("KeyedThing"));
    std::vector<HostObject> tried;
    std::unordered_map<std::uint32_t, HostObject> bySlot;
    // The objects in tried have different slots, so with 4000 slots the 4001st at the latest finds
    // a partner. They stay alive meanwhile: an object released at once could hand its address, and
    // so its slot, to the next one.
    while (objectKeys_.size() < 4 && tried.size() < 20000) {
        HostObject o = host.newInstance("KeyedThing");
        const auto slot = identityOf(o) % collection::kTopSlots;
        // When the slot is taken, emplace() changes nothing and returns the earlier object; it and
        // o become the pair.
        if (auto [it, fresh] = bySlot.emplace(slot, o); !fresh) {
            objectKeys_.push_back(it->second);
            objectKeys_.push_back(o);
            bySlot.erase(it);
            continue;
        }
        tried.push_back(o);
    }
    // The first object of the pair went into tried when it was made, so it must be spared here or
    // the pool would lose its reference.
    for (HostObject o : tried)
        if (std::find(objectKeys_.begin(), objectKeys_.end(), o) == objectKeys_.end())
            host.unlock(o);
    for (std::size_t k = 0; k < objectKeys_.size(); ++k)
        names_[objectKeys_[k]] = (k < 2 ? "key" : "slot-sharing key") + std::to_string(k);

    // The NUL text needs its explicit length, or the constructor would stop at the NUL. A key ends
    // at its NUL, so this record files under 'k' as well.
    const std::string texts[] = {"k", "k", "K", "aaf", "aba", "", std::string("k\0x", 3), "Apple"};
    for (const std::string& t : texts) {
        stringKeys_.push_back(host.newString(t));
        std::string shown = t.size() == 3 && t[1] == '\0' ? "k\\0x" : t;
        names_[stringKeys_.back()] = "'" + shown + "'#" + std::to_string(stringKeys_.size() - 1);
    }
    // Appends to both key pools, so it has to run before their slots are collected.
    if (pools == KeyPools::Crowded) crowdKeys();
    // Only the keys of the pools are ever filed: the chains to read are theirs.
    std::vector<std::uint32_t> hashes;
    for (HostObject o : objectKeys_) hashes.push_back(identityOf(o));
    // These three are the keys aKeyOf() can return from outside objectKeys_.
    for (HostObject o : {self_, peer_, items_[0]}) hashes.push_back(identityOf(o));
    for (HostString s : stringKeys_) hashes.push_back(keyHash(ModelKey::textOf(s)));
    for (std::uint32_t h : hashes)
        topSlots_.push_back(static_cast<std::int32_t>(h % collection::kTopSlots));
    std::sort(topSlots_.begin(), topSlots_.end());
    // A slot listed twice would have its chain counted twice in checkStructure().
    topSlots_.erase(std::unique(topSlots_.begin(), topSlots_.end()), topSlots_.end());

    const char* own = itemType_ == "Variant" ? "KeyedVariantComparer" : "KeyedComparer";
    const char* other = itemType_ == "Variant" ? "KeyedComparer" : "KeyedVariantComparer";
    for (int k = 0; k < kOrders; ++k) {
        comparers_.push_back(host.newInstance(own));
        *host.data<ComparerData>(comparers_.back()) = {static_cast<Order>(k), seed};
        names_[comparers_.back()] = "comparer " + std::to_string(k);
    }
    otherComparer_ = host.newInstance(other);
    *host.data<ComparerData>(otherComparer_) = {Order::Sign, seed};
    names_[otherComparer_] = "a comparer of the other interface";
}

// Appends to the pools, so the keys already there keep their indexes and the numbers in the labels
// run on. Objects are made until eight share a slot; texts are found by counting up a suffix until
// the hash fits.
void CollectionWorld::crowdKeys() {
    // Eight more Object keys of one top slot.
    std::unordered_map<std::uint32_t, std::vector<HostObject>> bySlot;
    std::vector<HostObject> made;
    const std::vector<HostObject>* crowd = nullptr;
    // Without success a slot holds at most seven, so with 4000 slots the 28001st object at the
    // latest completes a group. The pointer into bySlot would survive a rehash, as references to
    // the elements of an unordered_map do.
    while (!crowd && made.size() < 100000) {
        made.push_back(host_.newInstance("KeyedThing"));
        auto& same = bySlot[identityOf(made.back()) % collection::kTopSlots];
        same.push_back(made.back());
        if (same.size() == 8) crowd = &same;
    }
    ASSERT_NE(crowd, nullptr) << "no eight objects of one top slot";
    for (HostObject o : made) {
        if (std::find(crowd->begin(), crowd->end(), o) == crowd->end()) {
            host_.unlock(o);
            continue;
        }
        objectKeys_.push_back(o);
        names_[o] = "crowded key" + std::to_string(objectKeys_.size() - 1);
    }
    // Texts of the top slot of 'k', two of them of one String hash; two texts
    // of one tag in the index; and more records of 'k'.
    std::vector<std::string> texts;
    // The hash of a single letter is its byte, so this is 107. The first suffix that fits gives
    // 'c13879': its hash 348107 less 87 * 4000 leaves 107.
    const std::uint32_t slotOfK = keyHash("k") % collection::kTopSlots;
    for (std::int32_t i = 0; texts.size() < 4; ++i)
        if (keyHash("c" + std::to_string(i)) % collection::kTopSlots == slotOfK)
            texts.push_back("c" + std::to_string(i));
    // Here the whole hash must agree, not just its remainder. Each byte weighs five times the
    // next, so one more in the tens and five less in the units cancel out: 'c13884' meets
    // 'c13879'.
    for (std::int32_t i = 0; texts.size() < 5; ++i) {
        const std::string t = "c" + std::to_string(i);
        if (t != texts[0] && keyHash(t) == keyHash(texts[0])) texts.push_back(t);
    }
    const auto [one, other] = textsOfOneTag();
    for (const std::string& t : {one, other, std::string("k"), std::string("k")})
        texts.push_back(t);
    for (const std::string& t : texts) {
        stringKeys_.push_back(host_.newString(t));
        names_[stringKeys_.back()] = "'" + t + "'#" + std::to_string(stringKeys_.size() - 1);
    }
}

// Clear() has to come before the unlocks: an entry with self_ as item or key holds a reference of
// its own, and the single unlock would not bring the count to zero.
CollectionWorld::~CollectionWorld() {
    failures_ = nullptr;
    host_.call(self_, "Clear()"); // it may hold itself
    for (HostObject o : {self_, peer_, sink_, otherComparer_}) host_.unlock(o);
    for (auto* pool : {&items_, &objectKeys_, &comparers_})
        for (HostObject o : *pool) host_.unlock(o);
    for (HostString s : stringKeys_) host_.unlock(s);
    values().clear();
}

std::int32_t CollectionWorld::position() {
    return edgePosition(model_.count(), [this](std::uint32_t n) { return pick(n); });
}

// Of ten draws one gives nil, one a collection and eight an ordinary item. Each pick() advances
// the shared generator, so adding or reordering draws changes the run that a seed produces.
HostObject CollectionWorld::anItem() {
    switch (pick(10)) {
    case 0:
        return nullptr;
    case 1:
        return pick(2) ? self_ : peer_;
    default:
        return items_[pick(static_cast<std::uint32_t>(items_.size()))];
    }
}

// A nil key keeps its kind, which still decides between the String and the Object form of a
// method. Of eight other Object keys, three are the collections or an item.
ModelKey CollectionWorld::aKeyOf(bool isString) {
    if (pick(12) == 0) return ModelKey{isString, nullptr};
    if (isString)
        return ModelKey{true, stringKeys_[pick(static_cast<std::uint32_t>(stringKeys_.size()))]};
    switch (pick(8)) {
    case 0:
        return ModelKey{false, self_};
    case 1:
        return ModelKey{false, peer_};
    case 2:
        return ModelKey{false, items_[0]}; // an item as a key
    default:
        return ModelKey{false, objectKeys_[pick(static_cast<std::uint32_t>(objectKeys_.size()))]};
    }
}

ModelKey CollectionWorld::aKey() {
    return aKeyOf(pick(2) == 0);
}

// Looks the address up without reading through it, so it can also label a pointer whose object is
// gone.
std::string CollectionWorld::name(const void* ref) const {
    auto it = names_.find(ref);
    return it == names_.end() ? "an object the world did not make" : it->second;
}

std::string CollectionWorld::name(const ModelKey& k) const {
    return k.ref ? name(k.ref) : std::string("nil ") + keyType(k);
}

// Compares identity, not content: two records of the same text count as different. A negative
// position is left out of the message.
void CollectionWorld::expectSame(const void* got, const void* want, const char* what,
                                 std::int32_t at) {
    EXPECT_EQ(got, want) << what << (at >= 0 ? " at " + std::to_string(at) : "") << ": got "
                         << name(got) << ", the model says " << name(want) << "\n  " << trace_;
}

// The swap leaves the sink empty for the next key. The references it held are given up here, so
// the returned pointers serve for comparison only.
std::vector<HostObject> CollectionWorld::drainSink() {
    std::vector<HostObject> got;
    got.swap(bagItems(sink_));
    for (HostObject o : got) host_.unlock(o);
    return got;
}

// Counts along the chains of topSlots_ alone, so a key from outside the pools would go uncounted
// and fail the comparison. A collection without a key table is passed over.
void CollectionWorld::checkStructure() {
    const collection::KeyTable* top = host_.data<collection::CollectionData>(self_)->table;
    if (!top) return;
    std::int32_t entries = 0;
    for (std::int32_t s : topSlots_)
        for (const collection::KeyEntry* e = top->slots[s]; e;) {
            EXPECT_NE(e->key, nullptr) << "a hollow entry in top slot " << s << "\n  " << trace_;
            ++entries;
            e = collection::belowOnChain(e);
        }
    EXPECT_EQ(entries, model_.count()) << "entries in the key structure\n  " << trace_;
}

// The cast takes F as it is: the declaration must describe the same parameters and result as the
// member of Readers it fills.
template <class F>
void CollectionWorld::find(F& routine, const std::string& declaration) {
    routine = reinterpret_cast<F>(host_.loadObjectMethod(self_, declaration.c_str()));
    ASSERT_NE(routine, nullptr) << cls_ << " " << declaration;
}

void CollectionWorld::check() {
    const std::int32_t error = model_.lastError;
    EXPECT_EQ(host_.get<std::int32_t>(self_, "LastError"), error) << trace_;
    EXPECT_EQ(host_.call<std::int32_t>(self_, "Count() as Integer"), model_.count()) << trace_;
    const auto& d = *host_.data<collection::CollectionData>(self_);
    EXPECT_EQ(d.capacity, model_.capacity) << "room of the entry list\n  " << trace_;
    if (listed_) {
        for (std::int32_t i = 0; i < model_.count(); ++i) {
            const ModelEntry& e = model_.entries[i];
            // Each reader hands back a reference of the caller's, released after the comparison;
            // one forgotten would show as a surplus in the counts at the end of check().
            HostObject item = read_.itemAt(self_, i);
            HostString skey = read_.itemKey(self_, i);
            HostObject okey = read_.objectKey(self_, i);
            expectSame(item, e.item, "item", i);
            expectSame(skey, e.key.isString ? e.key.ref : nullptr, "String key", i);
            expectSame(okey, e.key.isString ? nullptr : e.key.ref, "Object key", i);
            for (HostObject o : {item, okey})
                if (o) host_.unlock(o);
            if (skey) host_.unlock(skey);
        }
    }
    if (walks_) {
        EXPECT_EQ(read_.hasNext(self_) != 0, model_.inside(model_.cursor)) << trace_;
        HostObject peeked = read_.peekNext(self_);
        expectSame(peeked, model_.itemAt(model_.cursor), "PeekNext");
        if (peeked) host_.unlock(peeked);
    }
    // Every key: whether it is there, what GetKeySet reports, and the first item.
    std::vector<ModelKey> probes = {
        {true, nullptr}, {false, nullptr}, {false, self_}, {false, peer_}, {false, items_[0]}};
    // Keys that are not filed are probed too, so one that was removed or refused must also be
    // reported as absent.
    for (HostString s : stringKeys_) probes.push_back({true, s});
    for (HostObject o : objectKeys_) probes.push_back({false, o});
    for (const ModelKey& k : probes) {
        const int kind = k.isString ? 1 : 0;
        const auto filed = model_.filedUnder(k);
        EXPECT_EQ(read_.exists[kind](self_, k.ref) != 0, !filed.empty())
            << "Exists(" << name(k) << ")\n  " << trace_;
        read_.keySet[kind](self_, k.ref, sink_);
        std::vector<HostObject> want;
        for (const ModelEntry* e : filed) want.push_back(e->item);
        // Drained for absent keys as well, or leftovers would be taken for the next key's set.
        if (drainSink() != want)
            ADD_FAILURE() << "GetKeySet(" << name(k) << ") differs from the model\n  " << trace_;
        if (!filed.empty()) {
            HostObject got = read_.item[kind](self_, k.ref);
            expectSame(got, filed.front()->item, "Item by key");
            if (got) host_.unlock(got);
        }
    }
    EXPECT_EQ(host_.get<std::int32_t>(self_, "LastError"), error)
        << "reads changed LastError\n  " << trace_;
    checkStructure();

    // References: the world's own one on each, and one for each time the model
    // says the collection holds it.
    std::unordered_map<const void*, std::int32_t> held;
    // Nil items hold nothing, while nil keys are not filed, so the key counts without a test. An
    // object that is the item of two entries and the key of a third must show 1 + 3 = 4
    // references.
    for (const ModelEntry& e : model_.entries) {
        if (e.item) ++held[e.item];
        ++held[e.key.ref];
    }
    for (const auto& [ref, label] : names_) {
        if (!ref) continue;
        // names_ keeps strings and objects alike as bare pointers; what alive() does not know as a
        // string is counted as an object.
        const std::int32_t refs =
            host_.alive(static_cast<HostString>(const_cast<void*>(ref)))
                ? host_.refCount(static_cast<HostString>(const_cast<void*>(ref)))
                : host_.refCount(static_cast<HostObject>(const_cast<void*>(ref)));
        EXPECT_EQ(refs, 1 + held[ref]) << "references on " << label << "\n  " << trace_;
    }
}

} // namespace vell::test
