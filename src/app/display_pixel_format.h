#pragma once

namespace marlo {

// Bits per pixel of the screen's pixel format: what an exported bitmap uses, like a copy of the
// screen would. On X11 that is the pixmap format of the screen's depth (32 on the usual depth-24
// screen); elsewhere the depth rounded up to whole bytes of 8-bit channels.
int DisplayBitsPerPixel();

}  // namespace marlo
