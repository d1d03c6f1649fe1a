// Every host entry a plug-in may use, in one table: its name, its shape and
// the neutral result a caller gets while the host lacks it. Each entry has a
// slot; a lazy slot is filled by the entry's wrapper at its first call (and
// looked up again while it stays empty), an eager slot by the start-up
// routine, once. The wrappers below bear the entries' names.
#pragma once

#include "records.h"

#include <cstdint>
#include <initializer_list>

namespace vell {

// Booleans cross the host boundary as one byte: 0 is false, anything else true.
using HostBool = std::uint8_t;

// A Win32 handle (window or device context) as the host gives it.
using NativeHandle = void*;

// Rectangle filled by "GetControlBounds": top, left, bottom, right.
struct ControlBounds {
    std::int16_t top, left, bottom, right;
};
static_assert(sizeof(ControlBounds) == 8);

// Six-word picture description; word 2 is the width, word 3 the height.
struct PictureDescription {
    std::uint32_t word[6];
};
static_assert(sizeof(PictureDescription) == 24);

// X(name, result, parameters, argument names, neutral result)
#define VELL_HOST_ENTRIES(X)                                                                       \
    X(PluginRegisterClass, void, (ClassDefinition * def), (def), )                                 \
    X(PluginRegisterControl, void, (ControlDefinition * def), (def), )                             \
    X(PluginRegisterInterface, void, (InterfaceDefinition * def), (def), )                         \
    X(REALGetRBVersion, double, (), (), 0.0)                                                       \
    X(REALinRuntime, HostBool, (), (), 0)                                                          \
    X(PluginNewInstance, HostObject, (const char* className), (className), nullptr)                \
    X(REALLockObject, void, (HostObject o), (o), )                                                 \
    X(REALUnlockObject, void, (HostObject o), (o), )                                               \
    X(REALLockString, void, (HostString s), (s), )                                                 \
    X(REALUnlockString, void, (HostString s), (s), )                                               \
    X(REALBuildString, HostString, (const char* text, std::int32_t length), (text, length),        \
      nullptr)                                                                                     \
    X(REALLoadObjectMethod, Routine, (HostObject o, const char* declaration), (o, declaration),    \
      nullptr)                                                                                     \
    X(GetInterfaceRoutine, Routine, (HostObject o, const char* iface, const char* method),         \
      (o, iface, method), nullptr)                                                                 \
    X(REALLoadGlobalMethod, Routine, (const char* module, const char* declaration),                \
      (module, declaration), nullptr)                                                              \
    X(GetEventInstance, Routine, (HostControl c, std::uint32_t hostWord), (c, hostWord), nullptr)  \
    X(GetControlBounds, void, (HostControl c, ControlBounds * r), (c, r), )                        \
    X(GetControlVisible, HostBool, (HostControl c), (c), 0)                                        \
    X(REALGetControlEnabled, HostBool, (HostControl c), (c), 0)                                    \
    X(GetTabPanelVisible, HostBool, (HostControl c), (c), 1)                                       \
    X(REALGetControlFocus, HostBool, (HostControl c), (c), 0)                                      \
    X(REALSetControlFocus, void, (HostControl c, HostBool focus), (c, focus), )                    \
    X(getControlWindow, HostWindow, (HostControl c), (c), nullptr)                                 \
    X(REALGetWindowHandle, NativeHandle, (HostWindow w), (w), nullptr)                             \
    X(PluginDefaultControlFont, HostString, (), (), nullptr)                                       \
    X(PluginDefaultControlFontSize, std::int32_t, (), (), 0)                                       \
    X(REALGetControlGraphics, HostGraphics, (HostControl c), (c), nullptr)                         \
    X(REALGraphicsDC, NativeHandle, (HostGraphics g), (g), nullptr)                                \
    X(RuntimeGraphicsDrawLine, void,                                                               \
      (HostGraphics g, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2),        \
      (g, x1, y1, x2, y2), )                                                                       \
    X(RuntimeGraphicsFillRect, void,                                                               \
      (HostGraphics g, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h),            \
      (g, x, y, w, h), )                                                                           \
    X(RuntimeGraphicsDrawRect, void,                                                               \
      (HostGraphics g, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h),            \
      (g, x, y, w, h), )                                                                           \
    X(RuntimeGraphicsDrawString, void,                                                             \
      (HostGraphics g, HostString text, std::int32_t x, std::int32_t y, std::int32_t zero),        \
      (g, text, x, y, zero), )                                                                     \
    X(RuntimeGraphicsStringWidth, std::int32_t, (HostGraphics g, HostString text), (g, text), 0)   \
    X(RuntimeGraphicsTextAscent, std::int32_t, (HostGraphics g), (g), 0)                           \
    X(RuntimeGraphicsDrawPicture, void,                                                            \
      (HostGraphics g, HostPicture p, std::int32_t x, std::int32_t y, std::int32_t w,              \
       std::int32_t h, std::int32_t sx, std::int32_t sy, std::int32_t sw, std::int32_t sh),        \
      (g, p, x, y, w, h, sx, sy, sw, sh), )                                                        \
    X(graphicsForeColorSetter, void, (HostGraphics g, std::int32_t zero, std::uint32_t color),     \
      (g, zero, color), )                                                                          \
    X(graphicsBoldSetter, void, (HostGraphics g, std::int32_t zero, HostBool on), (g, zero, on), ) \
    X(graphicsItalicSetter, void, (HostGraphics g, std::int32_t zero, HostBool on),                \
      (g, zero, on), )                                                                             \
    X(graphicsUnderlineSetter, void, (HostGraphics g, std::int32_t zero, HostBool on),             \
      (g, zero, on), )                                                                             \
    X(graphicsTextFontSetter, void, (HostGraphics g, std::int32_t zero, HostString font),          \
      (g, zero, font), )                                                                           \
    X(graphicsTextSizeSetter, void, (HostGraphics g, std::int32_t zero, std::int32_t size),        \
      (g, zero, size), )                                                                           \
    X(graphicsPixelSetter, void,                                                                   \
      (HostGraphics g, std::int32_t x, std::int32_t y, std::uint32_t color), (g, x, y, color), )   \
    X(newPicture, HostPicture, (std::int32_t w, std::int32_t h, std::int32_t depth),               \
      (w, h, depth), nullptr)                                                                      \
    X(pluginPictureGraphicsGetter, HostGraphics, (HostPicture p), (p), nullptr)                    \
    X(REALLockPictureDescription, HostBool,                                                        \
      (HostPicture p, PictureDescription * d, std::int32_t kind), (p, d, kind), 0)                 \
    X(lockPictureDescription, void, (HostPicture p, PictureDescription * d), (p, d), )             \
    X(unlockPictureDescription, void, (HostPicture p), (p), )                                      \
    X(getScreen, HostObject, (std::int32_t index), (index), nullptr)                               \
    X(screenDepthGetter, std::int32_t, (HostObject screen, std::int32_t zero), (screen, zero), 0)

enum class Entry : int {
#define VELL_ENTRY_ID(name, result, params, args, neutral) name,
    VELL_HOST_ENTRIES(VELL_ENTRY_ID)
#undef VELL_ENTRY_ID
        Count
};

inline constexpr int kEntryCount = static_cast<int>(Entry::Count);

// Asks the host's resolver for a name; nothing is cached.
void* resolveByName(const char* name);

struct EntrySlot {
    const char* name;
    void* routine;
    bool eager;
};
extern EntrySlot entrySlots[kEntryCount];

// The routine an entry's slot holds, filling a lazy slot first when it is
// empty. Entries are called millions of times, so a filled slot is read here.
void* fillEntry(Entry e);
inline void* entryRoutine(Entry e) {
    if (void* routine = entrySlots[static_cast<int>(e)].routine) return routine;
    return fillEntry(e);
}

// Fills eager slots, once each, in the order given; they are never looked up again.
void bindEager(std::initializer_list<Entry> entries);

// True when "REALGetRBVersion" reports at least the threshold.
bool hostVersionAtLeast(double threshold);

namespace host {
#define VELL_ENTRY_WRAPPER(name, result, params, args, neutral)                                    \
    inline result name params {                                                                    \
        using Fn = result(*) params;                                                               \
        if (void* found = entryRoutine(Entry::name)) return reinterpret_cast<Fn>(found) args;      \
        return result(neutral);                                                                    \
    }
VELL_HOST_ENTRIES(VELL_ENTRY_WRAPPER)
#undef VELL_ENTRY_WRAPPER
} // namespace host

} // namespace vell
