// The handle table: what every object behind one of our handles is (GDI
// objects, device contexts, windows, themes), and how a handle finds it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vellwin32 {

enum class Kind : std::uint8_t { Pen, Brush, Font, Bitmap, Region, Dc, Window, Theme };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const Kind kind;
    bool stock = false;        // never deleted
    std::uintptr_t handle = 0; // filled when registered
};

// The handle table. Handles are never reused, so a stale handle finds nothing.
std::uintptr_t addObject(std::shared_ptr<Object> object);
void addStock(std::uintptr_t handle, std::shared_ptr<Object> object);
std::shared_ptr<Object> findObject(const void* handle);
// Drops a handle; the object lives on while something else still holds it
// (a device context that has it selected).
bool removeObject(const void* handle);
int countObjects(bool (*which)(const Object&));
std::vector<std::shared_ptr<Object>> objectsOfKind(Kind kind);

template <class T>
std::shared_ptr<T> find(const void* handle) {
    std::shared_ptr<Object> o = findObject(handle);
    if (!o || o->kind != T::kKind) return nullptr;
    return std::static_pointer_cast<T>(o);
}

template <class H>
H toHandle(std::uintptr_t value) {
    return reinterpret_cast<H>(value);
}

} // namespace vellwin32
