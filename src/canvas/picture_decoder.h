#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>

namespace marlo {

// A decoded picture file: 8-bit RGB or RGBA rows. The caller unrefs pixbuf.
struct DecodedPicture {
    GdkPixbuf* pixbuf = nullptr;
    // The colours are already multiplied by alpha (gdk-pixbuf's TIFF loader returns them so,
    // whatever the file holds); otherwise alpha is straight.
    bool premultiplied = false;
};

// Decodes the file with gdk-pixbuf, mending what its loaders get wrong on real-world files:
// an icon whose chosen entry (the largest, then the deepest) is PNG-compressed goes to the PNG
// loader instead of being read as raw pixels. pixbuf is nullptr when the file cannot be read.
DecodedPicture DecodePictureFile(const std::string& path);

}  // namespace marlo
