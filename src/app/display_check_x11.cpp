#include <X11/Xlib.h>

#include <cstdlib>

#include "app/display_check.h"
#include "model/user_text.h"

namespace marlo {

DisplayCheck CheckDisplay() {
    DisplayCheck check;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasX11 = x11 != nullptr && *x11 != '\0';
    const bool waylandSession = wayland != nullptr && *wayland != '\0';
    if (!hasX11 && !waylandSession) {
        check.Problem =
            Tr("no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)");
        return check;
    }
    // A Wayland session is left to the toolkit.
    if (waylandSession)
        return check;
    Display* display = XOpenDisplay(x11);
    if (display == nullptr) {
        check.Problem = Tr("cannot open display %1", x11);
        return check;
    }
    check.Connection = std::shared_ptr<void>(
        display, [](void* open) { XCloseDisplay(static_cast<Display*>(open)); });
    return check;
}

void PrepareToolkit() {
    // The window draws with Cairo only. Without this GTK probes for GL when it opens the display
    // and maps the software GL stack (some 50 MB of resident memory) that nothing here uses.
    setenv("GDK_GL", "disable", 0);
}

}  // namespace marlo
