/*
 * Sends synthetic pointer and key events to the X server through the XTest extension, over a
 * display connection opened in the constructor and closed in the destructor. All three input
 * methods return without effect when that connection failed. Click moves the pointer and then
 * presses and releases button 1. Press can wrap one key stroke in Shift_L, and Type sends one
 * Press per character, using the character itself as the key name.
 */
#include "x_input.h"

// Last: Xlib defines short macro names (None, Bool, Status).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace marlo::test {

XInput::XInput() : display_(XOpenDisplay(nullptr)) {}

XInput::~XInput() {
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

void XInput::Click(const wxPoint& screen) {
    if (display_ == nullptr)
        return;
    // Screen -1 makes XTest move the pointer on the current screen; the motion goes first so that
    // the button press lands at the given point.
    XTestFakeMotionEvent(display_, -1, screen.x, screen.y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}

void XInput::Press(const char* keyName, bool shift) {
    if (display_ == nullptr)
        return;
    const KeyCode key = XKeysymToKeycode(display_, XStringToKeysym(keyName));
    const KeyCode shiftKey = XKeysymToKeycode(display_, XK_Shift_L);
    if (shift)
        XTestFakeKeyEvent(display_, shiftKey, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(display_, shiftKey, False, CurrentTime);
    XFlush(display_);
}

void XInput::Type(const std::string& text) {
    for (const char c : text) {
        const char name[2] = {c, '\0'};
        Press(name);
    }
}

}  // namespace marlo::test
