#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace marlo {

// The image as PNG bytes (Cairo's encoder). With pixelsPerMetre above 0 a pHYs chunk right after
// the header says the picture's resolution; with 0 the bytes are Cairo's own. nullopt when the
// image cannot be encoded.
std::optional<std::vector<uint8_t>> EncodePng(cairo_surface_t* imageSurface,
                                              int32_t pixelsPerMetre = 0);

// The image as PNG bytes written for speed rather than size, the colours without Cairo's
// premultiplied alpha: RGBA for an ARGB32 surface, RGB for RGB24. nullopt for
// any other surface.
std::optional<std::vector<uint8_t>> EncodePngQuickly(cairo_surface_t* imageSurface);

// pHYs chunk inserted after the IHDR chunk of PNG bytes (pixels per metre on both axes); false
// when the bytes do not start with a PNG signature and IHDR.
bool InsertPngResolution(std::vector<uint8_t>& png, uint32_t pixelsPerMetre);

}  // namespace marlo
