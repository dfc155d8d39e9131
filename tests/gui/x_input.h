#pragma once

#include <wx/gdicmn.h>

#include <string>

struct _XDisplay;  // Xlib's Display

namespace marlo::test {

// Pointer clicks and key strokes sent through the X server (XTest) on a connection of its own,
// so they reach the window as a user's would: through the toolkit's focus and its key handling.
// Each call is flushed to the server; the caller waits for the effect.
class XInput {
public:
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    bool Connected() const { return display_ != nullptr; }

    // A left click at a point of the screen.
    void Click(const wxPoint& screen);
    // Presses and releases the key of an X key name ("Tab", "Return", "Up", "3"), with Shift held
    // when asked.
    void Press(const char* keyName, bool shift = false);
    // One key stroke for each character: digits and letters.
    void Type(const std::string& text);

private:
    ::_XDisplay* display_ = nullptr;
};

}  // namespace marlo::test
