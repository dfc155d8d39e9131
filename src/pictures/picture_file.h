#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "pictures/decoder_process.h"
#include "pictures/picture_header.h"

namespace marlo {

// A picture file decoded, or why it is not.
struct PictureLoad {
    cairo_surface_t* surface = nullptr;  // the caller owns it
    std::string failure;
};

// Decodes a picture file without caching: CAIRO_FORMAT_RGB24 when opaque, else ARGB32. Its size
// is read from its header first, and a picture in no format the program reads or over
// kMaxPicturePixels goes no further. A plain PNG is read here; every other picture is decoded in
// a picture decoder process within the limits given. The failure says why, in words for the user:
// the system's reason for a file that cannot be opened, "not a regular file", the format, the
// size, or what the decoder met.
PictureLoad LoadPicture(const std::string& path, const DecoderLimits& limits = {});

// LoadPicture's surface alone; nullptr on any failure. The caller owns the surface.
cairo_surface_t* LoadPictureSurface(const std::string& path);

// A new surface of width x height holding the picture resampled by nearest neighbour at pixel
// centres; nullptr when it cannot be made. The caller owns it.
cairo_surface_t* ScalePictureNearest(cairo_surface_t* picture, int32_t width, int32_t height);

}  // namespace marlo
