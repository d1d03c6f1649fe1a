// A host window given a new client size, as the user resizes it.
#include "desktop.h"

namespace vell::hostrt {

void Host::resizeWindow(HostWindow w, std::int32_t width, std::int32_t height) {
    WindowNative* native = desktop().require<WindowNative>(w, "resizeWindow", "window");
    if (!native) return;
    if (!sizeOffered(width, height)) {
        violation("resizeWindow: no window of " + std::to_string(width) + " x " +
                  std::to_string(height) + " pixels");
        return;
    }
    // A window the user resized has its size already; one without a frame
    // (the host's own) is given it here.
    RECT client{};
    GetClientRect(native->handle, &client);
    if (client.right != width || client.bottom != height)
        SetWindowPos(native->handle, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    native->surface.resized(width, height);
}

} // namespace vell::hostrt
