// The handle table shared by GDI objects, device contexts, windows and themes.
#include "handles.h"

#include <unordered_map>

namespace vellwin32 {
namespace {

struct Table {
    std::unordered_map<std::uintptr_t, std::shared_ptr<Object>> objects;
    // Handles start well above the small numbers that Win32 code passes in
    // place of handles (a system colour index plus one for a brush).
    std::uintptr_t next = 0x10000;
};

Table& table() {
    static Table* t = new Table; // lives until the process ends, past static destructors
    return *t;
}

} // namespace

std::uintptr_t addObject(std::shared_ptr<Object> object) {
    Table& t = table();
    std::uintptr_t h = t.next;
    t.next += 4;
    object->handle = h;
    t.objects.emplace(h, std::move(object));
    return h;
}

void addStock(std::uintptr_t handle, std::shared_ptr<Object> object) {
    object->handle = handle;
    object->stock = true;
    table().objects[handle] = std::move(object);
}

std::shared_ptr<Object> findObject(const void* handle) {
    Table& t = table();
    auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

bool removeObject(const void* handle) {
    Table& t = table();
    auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == t.objects.end() || it->second->stock) return false;
    std::shared_ptr<Object> keep = std::move(it->second); // freed after the erase
    t.objects.erase(it);
    return true;
}

int countObjects(bool (*which)(const Object&)) {
    int n = 0;
    for (const auto& [h, o] : table().objects)
        if (which(*o)) ++n;
    return n;
}

std::vector<std::shared_ptr<Object>> objectsOfKind(Kind kind) {
    std::vector<std::shared_ptr<Object>> out;
    for (const auto& [h, o] : table().objects)
        if (o->kind == kind) out.push_back(o);
    return out;
}

} // namespace vellwin32
