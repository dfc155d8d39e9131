#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace marlo {

// The common picture, an 8-bit RGB or RGBA PNG that is not interlaced and has no transparency
// chunk, read with libpng straight into a premultiplied Cairo surface: no format sniffing, no
// intermediate pixbuf to clear and copy. Such files need none of the conversions a general
// decoder applies, so the pixels are those gdk-pixbuf gives. Anything else is left to it.
struct PlainPngRead {
    bool handled = false;                // false: not such a PNG, decode it the general way
    cairo_surface_t* surface = nullptr;  // when handled: the picture, or nullptr if it is broken
    std::string failure;                 // when handled and broken: why, in libpng's words
};

// RGB24 when every pixel is opaque, otherwise ARGB32. A picture of more than maxPixels is
// handled and refused. The caller owns the surface.
PlainPngRead ReadPlainPng(const std::string& path, int64_t maxPixels);
// The same for a file open on fd, read from its start; fd stays open and its offset may move.
PlainPngRead ReadPlainPng(int fd, int64_t maxPixels);

}  // namespace marlo
