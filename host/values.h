// The values of the host runtime's interface: what it knows of a registered
// class, the classes tests write in the host language, Variants, rectangles
// and pixels.
#pragma once

#include "declaration.h"

#include "hostbinding/entries.h"
#include "hostbinding/records.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vell::hostrt {

// A host Color value (0x00RRGGBB) in typed calls.
struct Color {
    std::uint32_t rgb = 0;
    bool operator==(const Color&) const = default;
};

struct MethodInfo {
    std::string text;
    Declaration declaration;
    Routine routine = nullptr;
    Routine setter = nullptr;
};

struct PropertyInfo {
    const PropertyEntry* entry = nullptr;
    std::string name;
    std::string type;
};

struct EventInfo {
    std::string text;
    Declaration declaration;
    EventEntry* entry = nullptr;
};

struct ClassInfo {
    std::string name;
    std::string origin; // the plug-in file that registered it, "user" or "host"
    bool isControl = false;
    std::uint32_t dataOffset = 0; // where its instances' InstanceData starts
    const ClassDefinition* classDef = nullptr;
    const ControlDefinition* controlDef = nullptr;
    std::int32_t dataSize = 0;
    Routine constructor = nullptr;
    Routine destructor = nullptr;
    std::vector<PropertyInfo> properties;
    std::vector<MethodInfo> methods;
    std::vector<std::string> interfaces;
    std::vector<EventInfo> events;
    void (*hostDestructor)(HostObject) = nullptr; // host-side classes (Variant)

    const MethodInfo* method(std::string_view text) const;
    const PropertyInfo* property(std::string_view name) const;
    bool implements(std::string_view iface) const;
};

struct InterfaceInfo {
    std::string name;
    std::string origin;
    std::vector<MethodInfo> methods;
};

// A class written in the host language by a test: its methods are plain
// functions taking the instance first.
struct UserMethod {
    std::string declaration;
    Routine routine = nullptr;
    Routine setter = nullptr;
};
struct UserClass {
    std::string name;
    std::int32_t dataSize = 0;
    Routine constructor = nullptr;
    Routine destructor = nullptr;
    std::vector<UserMethod> methods;
    std::string interfaces; // comma-separated, without spaces
};

using VariantValue = std::variant<std::int32_t, double, bool, Color, std::string, HostObject>;

// ---- windows, controls, pictures and graphics: value types --------------
// A control's place in its window: window coordinates and size in pixels.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const Rect&) const = default;
};

// Pixels read back from a window, a control or a picture: 0x00RRGGBB, row by
// row from the top.
struct Image {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
    // The pixel at (x, y); 0xFFFFFFFF outside the image.
    std::uint32_t at(std::int32_t x, std::int32_t y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

} // namespace vell::hostrt
