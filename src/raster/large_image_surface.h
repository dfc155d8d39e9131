#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace marlo {

// An image surface like cairo_image_surface_create's (cleared to zero), whose pixels, when they
// take a megabyte or more, sit in memory the kernel may back with 2 MB pages. Touching a fresh
// 4 kB page costs a fault, and a 4K frame has eight thousand of them: with large pages a full
// redraw or an export into a new surface spends its time drawing instead.
cairo_surface_t* CreateLargeImageSurface(cairo_format_t format, int32_t width, int32_t height);

// Uninitialised bytes for a large file image, in the same kind of memory. Empty on failure.
struct LargeBufferRelease {
    size_t mappedBytes = 0;
    void operator()(uint8_t* bytes) const;
};
using LargeBuffer = std::unique_ptr<uint8_t[], LargeBufferRelease>;
LargeBuffer AllocateLargeBuffer(size_t bytes);

}  // namespace marlo
