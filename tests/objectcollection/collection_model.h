// What the rules say a collection holds, kept on plain values: its entries
// (item and key) in collection order, each with the serial number of its
// filing, since lookups by key and GetKeySet follow the order of filing and
// not the list. A String key matches by its bytes up to a NUL, an Object key
// by identity; the two kinds never match each other. ObjectDictionary keeps
// the same entries but offers no positions.
#pragma once

#include "support/host_test.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vell::test {

struct ModelKey {
    bool isString;
    void* ref;        // the HostString or HostObject; nil for a nil key
    std::string text; // a String key's bytes up to a NUL; nil reads as empty

    ModelKey(bool isString, void* ref)
        : isString(isString), ref(ref), text(isString ? textOf(string()) : std::string()) {}
    HostString string() const { return static_cast<HostString>(ref); }
    HostObject object() const { return static_cast<HostObject>(ref); }

    static std::string textOf(HostString s) {
        std::string t = s ? Host::text(s) : std::string();
        return t.substr(0, t.find('\0'));
    }
};

struct ModelEntry {
    HostObject item;
    ModelKey key;
    std::uint64_t filed;
};

struct CollectionModel {
    bool listed = true; // false for ObjectDictionary
    bool multiKeys = false;
    std::vector<ModelEntry> entries; // collection order; filing order for the dictionary
    std::int32_t capacity = 0;       // the entry list's room
    std::int32_t lastError = 0;
    std::int32_t cursor = 0;
    std::uint64_t filings = 0;

    std::int32_t count() const { return static_cast<std::int32_t>(entries.size()); }
    bool inside(std::int32_t i) const { return listed && i >= 0 && i < count(); }

    static bool matches(const ModelEntry& e, const ModelKey& k) {
        if (e.key.isString != k.isString) return false;
        return k.isString ? e.key.text == k.text : e.key.ref == k.ref;
    }
    // The entries that match, in the order they were filed.
    std::vector<const ModelEntry*> filedUnder(const ModelKey& k) const {
        std::vector<const ModelEntry*> out;
        if (!k.ref) return out;
        for (const ModelEntry& e : entries)
            if (matches(e, k)) out.push_back(&e);
        std::sort(out.begin(), out.end(),
                  [](const ModelEntry* a, const ModelEntry* b) { return a->filed < b->filed; });
        return out;
    }
    ModelEntry* first(const ModelKey& k) {
        auto found = filedUnder(k);
        return found.empty() ? nullptr : const_cast<ModelEntry*>(found.front());
    }

    void file(HostObject item, const ModelKey& k, std::int32_t where) {
        if (!k.ref) return;
        if (!multiKeys && first(k)) {
            lastError = -1;
            return;
        }
        if (!listed) {
            entries.push_back({item, k, ++filings});
            return;
        }
        if (where < 0 || where > count()) {
            lastError = -2;
            return;
        }
        if (count() == capacity) capacity += 40;
        entries.insert(entries.begin() + where, ModelEntry{item, k, ++filings});
    }
    void add(HostObject item, const ModelKey& k) { file(item, k, count()); }
    HostObject itemByKey(const ModelKey& k) {
        if (!k.ref) return nullptr;
        ModelEntry* e = first(k);
        if (!e) lastError = -2;
        return e ? e->item : nullptr;
    }
    void storeByKey(const ModelKey& k, HostObject value) {
        if (!k.ref) return;
        if (ModelEntry* e = first(k))
            e->item = value;
        else
            lastError = -2;
    }
    bool exists(const ModelKey& k) { return first(k) != nullptr; }
    HostObject itemAt(std::int32_t i) const { return inside(i) ? entries[i].item : nullptr; }
    void storeAt(std::int32_t i, HostObject value) {
        if (inside(i)) entries[i].item = value;
    }
    void removeAt(std::int32_t i) {
        if (inside(i))
            entries.erase(entries.begin() + i);
        else
            lastError = -2;
    }
    void removeByKey(const ModelKey& k) {
        if (!listed) {
            if (const ModelEntry* e = first(k))
                entries.erase(entries.begin() + (e - entries.data()));
            return;
        }
        // The first of the list; a nil String key is the empty text, a nil
        // Object key matches nothing.
        for (std::int32_t i = 0; i < count(); ++i) {
            const ModelEntry& e = entries[i];
            const bool hit =
                k.isString ? e.key.isString && e.key.text == k.text : k.ref && matches(e, k);
            if (hit) {
                entries.erase(entries.begin() + i);
                return;
            }
        }
        lastError = -2;
    }
    void clear() {
        entries.clear();
        capacity = 0;
        lastError = 0;
        cursor = 0;
    }
    HostObject next(bool advance) {
        if (!inside(cursor)) return nullptr;
        return advance ? entries[cursor++].item : entries[cursor].item;
    }
};

} // namespace vell::test
