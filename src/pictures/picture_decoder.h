#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The canvas size a WebP file declares in its first 30 bytes (the extended header, a lossless or a
// lossy frame), or nullopt when the bytes are not such a header. Some WebP loaders allocate the
// whole picture before anything else, even when asked only for its size, so a header claiming
// millions of pixels on each side is turned away before a loader sees it.
struct PictureSize {
    int64_t width = 0;
    int64_t height = 0;
};
std::optional<PictureSize> ReadWebpSize(std::string_view header);

// The first bytes of the file (up to count), for such checks; empty when it cannot be read.
std::string ReadFileStart(const std::string& path, size_t count);

}  // namespace marlo
