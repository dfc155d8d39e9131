#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace marlo {

// Pictures larger than this are treated as not loadable, so a hostile file cannot exhaust memory.
inline constexpr int64_t kMaxPicturePixels = 64LL * 1000 * 1000;

// Decodes a picture file without caching: CAIRO_FORMAT_RGB24 when opaque, else ARGB32; nullptr
// when the file is missing, not a regular file, not a picture gdk-pixbuf reads, or over
// kMaxPicturePixels. The caller owns the surface.
cairo_surface_t* LoadPictureSurface(const std::string& path);

// A new surface of width x height holding the picture resampled by nearest neighbour at pixel
// centres; nullptr when it cannot be made. The caller owns it.
cairo_surface_t* ScalePictureNearest(cairo_surface_t* picture, int32_t width, int32_t height);

}  // namespace marlo
