/*
 * Reads one screen pixel through a separate X connection: a 1 by 1 grab of the root window at the
 * window's screen point, keeping the low 24 bits, or 0xFFFFFFFF when the display or the image
 * cannot be had.
 */
#include "screen_pixels.h"

// Last: Xlib defines short macro names (None, Bool, Status).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace marlo::test {

uint32_t ScreenPixel(const wxWindow& window, const wxPoint& client) {
    const wxPoint screen = window.ClientToScreen(client);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 0xFFFFFFFFu;
    uint32_t rgb = 0xFFFFFFFFu;
    XImage* image = XGetImage(display, DefaultRootWindow(display), screen.x, screen.y, 1, 1,
                              AllPlanes, ZPixmap);
    if (image != nullptr) {
        rgb = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return rgb;
}

}  // namespace marlo::test
