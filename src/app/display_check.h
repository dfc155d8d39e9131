#pragma once

#include <memory>
#include <string>

namespace marlo {

// Whether the window has a display to open on, asked before the toolkit starts.
struct DisplayCheck {
    // Empty: go ahead; else the sentence to print after the program's name, translated.
    std::string Problem;
    // A connection to hold until the toolkit has its own (may be null).
    std::shared_ptr<void> Connection;
};

// On Linux an X display named by DISPLAY must open (GTK aborts with a trap when it cannot), or a
// Wayland session must be named; the X connection is handed back open, since an X server resets
// when its last client leaves (Xvfb by default, a till started with xinit), and closing it before
// the toolkit has connected would leave the toolkit connecting into the reset. Windows always has
// its desktop.
DisplayCheck CheckDisplay();

// Settings the toolkit needs before it starts (the user's own values win); none on Windows.
void PrepareToolkit();

}  // namespace marlo
