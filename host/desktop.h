// The host runtime's windows, controls, pictures and graphics: the native
// side of each of those host objects, kept by the Host's desktop. Host-private,
// shared by desktop.cpp, pictures.cpp, graphics.cpp, windows.cpp, controls.cpp,
// callbacks.cpp and png.cpp.
#pragma once

#include "host.h"
#include "internal.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vell::hostrt {

// The current Host, for an entry that a plug-in called; the call is counted.
inline Host& hostFor(const char* entry) {
    Host& h = Host::current();
    h.countCall(entry);
    return h;
}

// The largest pictures and windows the host makes.
inline constexpr std::int32_t kMaxSurfaceSide = 32767;
inline constexpr std::int64_t kMaxSurfacePixels = std::int64_t{1} << 24;
bool sizeOffered(std::int32_t width, std::int32_t height);

// Win32 colours are 0x00BBGGRR, the host's are 0x00RRGGBB.
inline COLORREF toColorRef(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

// Where a picture's or a window's pixels are drawn. A picture's surface is
// 32-bit top-down pixels (bytes B, G, R, 0) selected into a memory DC; a
// window's surface is the window's own device context, so that WindowFromDC
// of it answers the window, and its pixels are read back from the window.
class Surface {
  public:
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface();

    // False when the system refuses the bitmap; the surface stays empty.
    bool create(std::int32_t width, std::int32_t height, std::uint32_t rgb);
    // The device context of a window, filled with a colour; false when the
    // system refuses it. The window must outlive the surface or its release().
    bool attach(HWND window, std::int32_t width, std::int32_t height, std::uint32_t rgb);
    // Gives back what the surface holds; it is empty afterwards.
    void release();
    HDC dc() const { return dc_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    // A window's surface after its window took a new client size.
    void resized(std::int32_t width, std::int32_t height) {
        width_ = width;
        height_ = height;
    }
    // A picture's pixels; null for a window's surface.
    std::uint8_t* bits() const { return bits_; }
    std::int32_t rowBytes() const { return width_ * 4; }
    // Everything drawn so far is in the pixels once this returns.
    void flush() const;
    // The pixels of a rectangle of the surface; those outside it read 0.
    Image read(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) const;

  private:
    HWND window_ = nullptr; // the window whose device context dc_ is, if any
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint8_t* bits_ = nullptr;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};

// The native side of a host object of one of the desktop's classes.
struct Native {
    virtual ~Native() = default;
};

struct PictureNative : Native {
    Surface surface;
    HostGraphics graphics = nullptr; // its graphics while one lives; no reference
    std::int32_t locks = 0;          // descriptions handed out and not yet ended
};

// Drawing state over a picture or over a window.
struct GraphicsNative : Native {
    ~GraphicsNative() override;
    HostObject owner = nullptr; // the picture or window drawn in; one reference
    Surface* surface = nullptr;
    POINT origin{0, 0};      // device position of the graphics' (0, 0)
    HRGN clip = nullptr;     // device coordinates; null: the whole surface
    std::uint32_t color = 0; // 0x00RRGGBB
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string fontName = "System";
    std::int32_t fontSize = 0;
    HFONT font = nullptr; // made for the text state above when first needed
};

struct WindowNative : Native {
    ~WindowNative() override;
    HWND handle = nullptr;
    Surface surface;                   // the window's own device context
    std::vector<HostControl> controls; // one reference each
    HostControl focus = nullptr;
};

struct ScreenNative : Native {};

// What the host keeps of each control instance it placed.
struct ControlRecord {
    const ControlDefinition* def = nullptr;
    HostWindow window = nullptr; // no reference; nil once out of its window
    Rect bounds;
    bool visible = true;
    bool enabled = true;
    bool tabPanelVisible = true;
    bool open = false;
    bool constructed = false;
    std::map<std::string, Routine, std::less<>> handlers; // by event declaration
};

enum class DesktopClass { Picture, Graphics, Window, Screen, Count };

struct Host::Desktop {
    explicit Desktop(Host& host);
    ~Desktop();

    // A new host object of one of the desktop's classes that owns its native
    // side; one reference. Nil when the native side could not be made.
    HostObject make(DesktopClass cls, std::unique_ptr<Native> native);

    // The native side of a live object of the desktop, or null.
    template <class N>
    N* find(HostObject o) const {
        auto it = natives.find(o);
        return it == natives.end() ? nullptr : dynamic_cast<N*>(it->second.get());
    }
    // As find, but anything else (nil, not alive, another class) is reported
    // as a violation of the named entry.
    template <class N>
    N* require(HostObject o, const char* entry, const char* what) {
        N* n = find<N>(o);
        if (!n) wrongObject(o, entry, what);
        return n;
    }
    // The record of a control instance the host placed; a violation otherwise.
    ControlRecord* control(HostControl c, const char* entry);
    void wrongObject(HostObject o, const char* entry, const char* what);
    // Whether a host object is alive and not being destroyed.
    bool usable(HostObject o) const;

    // Called by the host when an object of a desktop class, or a placed
    // control, reaches its end.
    void destroyed(HostObject o);
    void controlDestroyed(HostControl c);

    // A new graphics over a surface, holding a reference on its owner.
    HostGraphics newGraphics(HostObject owner, Surface* surface, POINT origin, const RECT* clip);

    Host& host;
    ClassInfo* classes[static_cast<int>(DesktopClass::Count)] = {};
    std::unordered_map<HostObject, std::unique_ptr<Native>> natives;
    std::unordered_map<HostControl, ControlRecord> controls;
};

// The procedure of the host's window class.
LRESULT CALLBACK hostWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Runs a behaviour slot of a placed control that takes the control alone, or
// the state changed slot; the control stays alive until the slot returns. A
// slot the control leaves empty is not called.
void runSlot(Host& host, HostControl c, int slot);
void runStateChanged(Host& host, HostControl c, std::int32_t bits);

// Writes 32-bit pixels as an RGB PNG file.
bool writePng(const Image& image, const std::string& path);

// The entries each part adds to the resolver's table (addDesktopEntries,
// internal.h, adds them all).
void addPictureEntries(EntryTable& table);
void addGraphicsEntries(EntryTable& table);
void addWindowEntries(EntryTable& table);
void addControlEntries(EntryTable& table);
void addCallbackEntries(EntryTable& table);

template <class F>
void* entryAddress(F* f) {
    return reinterpret_cast<void*>(f);
}

} // namespace vell::hostrt
