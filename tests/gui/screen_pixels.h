#pragma once

#include <wx/window.h>

#include <cstdint>

namespace marlo::test {

// The colour the X server shows at a client point of the window, as 0xRRGGBB (24-bit true
// colour, as Xvfb runs here), or 0xFFFFFFFF when the display cannot be read. Read from the root
// window over a connection of its own, so it is what the user sees, not what the program meant
// to draw.
uint32_t ScreenPixel(const wxWindow& window, const wxPoint& client);

}  // namespace marlo::test
