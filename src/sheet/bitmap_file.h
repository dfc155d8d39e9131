#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "raster/large_image_surface.h"

namespace marlo {

// Uncompressed Windows bitmap (".bmp") of a canvas image: 14-byte file header, 40-byte info header,
// no colour table, rows bottom first, each padded to a multiple of 4 bytes.
//
//   BmpEncoding bmp = EncodeBmp(surface, 32);
//   if (bmp.Ok) write(bmp.Bytes());
inline constexpr int kBmpHeadersSize = 54;

// Bits per pixel of the file for the display's depth (planes x bits per pixel): 24 up to 24,
// 32 up to 32 and beyond. Depths of 8 or less would need a palette file and are refused (nullopt).
std::optional<int> BitmapBitsForDisplayDepth(int depth);

// Row length in bytes: ((width x bits + 31) / 32) x 4.
int64_t BmpStride(int64_t width, int bitsPerPixel);

struct BmpEncoding {
    bool Ok = false;
    // A 4K sheet's file is 33 MB: it is written once, never cleared first.
    LargeBuffer storage;
    size_t size = 0;
    std::string Reason;  // why Ok is false

    std::span<const uint8_t> Bytes() const { return {storage.get(), Ok ? size : 0}; }
};

// Resolution fields of a picture drawn at dpi: round(dpi / 0.0254) pixels per metre.
int32_t PixelsPerMetre(double dpi);

// Pixels are rows of native-endian 0x??RRGGBB words (Cairo's RGB24/ARGB32 layout), top row first.
// bitsPerPixel is 24 or 32; the fourth byte of a 32-bit pixel is 0. pixelsPerMetre goes into
// biXPelsPerMeter and biYPelsPerMeter; 0 (the window's export) says nothing of the size.
BmpEncoding EncodeBmp(const uint8_t* pixels, int32_t width, int32_t height, int32_t stride,
                      int bitsPerPixel, int32_t pixelsPerMetre = 0);
BmpEncoding EncodeBmp(cairo_surface_t* imageSurface, int bitsPerPixel, int32_t pixelsPerMetre = 0);

}  // namespace marlo
