/*
 * Finds the screen's bits per pixel through its own short-lived X connection, using the pixmap
 * format that matches the default depth. It falls back to the toolkit's depth, rounded up to 32
 * from 24 and above, when X gives no answer.
 */
#include "app/display_pixel_format.h"

#include <X11/Xlib.h>
#include <wx/gdicmn.h>

namespace marlo {
namespace {

int X11BitsPerPixel() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 0;
    const int depth = DefaultDepth(display, DefaultScreen(display));
    int count = 0;
    int bits = 0;
    if (XPixmapFormatValues* formats = XListPixmapFormats(display, &count)) {
        for (int i = 0; i < count; ++i) {
            // If several formats share the depth, the last one listed wins.
            if (formats[i].depth == depth)
                bits = formats[i].bits_per_pixel;
        }
        XFree(formats);
    }
    XCloseDisplay(display);
    return bits;
}

}  // namespace

int DisplayBitsPerPixel() {
    if (const int bits = X11BitsPerPixel(); bits > 0)
        return bits;
    const int depth = wxDisplayDepth();
    return depth >= 24 ? 32 : depth;
}

}  // namespace marlo
