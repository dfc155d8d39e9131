#include "raster/large_image_surface.h"

#include <cstdlib>
#include <new>

#include "raster/page_memory.h"

namespace marlo {
namespace {

// Below this a surface comes from the ordinary allocator: few pages, nothing to gain. From here
// on a large page pays for itself: the 2.2 MB frame of a 1150 x 478 canvas took 4.9 ms to touch
// for the first time in small pages and 0.15 ms in large ones, for up to 2 MB more memory.
constexpr size_t kLargeBytes = 1u << 20;

struct MappedPixels {
    uint8_t* memory;
    size_t bytes;
};

const cairo_user_data_key_t kMappedPixelsKey{};

void ReleaseMappedPixels(void* data) {
    auto* pixels = static_cast<MappedPixels*>(data);
    UnmapPageMemory(pixels->memory, pixels->bytes);
    delete pixels;
}

}  // namespace

cairo_surface_t* CreateLargeImageSurface(cairo_format_t format, int32_t width, int32_t height) {
    const int stride = cairo_format_stride_for_width(format, width);
    if (width <= 0 || height <= 0 || stride <= 0)
        return cairo_image_surface_create(format, width, height);
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
    if (bytes < kLargeBytes)
        return cairo_image_surface_create(format, width, height);
    uint8_t* memory = MapPageMemory(bytes);
    if (memory == nullptr)
        return cairo_image_surface_create(format, width, height);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(memory, format, width, height, stride);
    auto* owned = new MappedPixels{memory, bytes};
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kMappedPixelsKey, owned, ReleaseMappedPixels) !=
            CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        ReleaseMappedPixels(owned);
        return cairo_image_surface_create(format, width, height);
    }
    return surface;
}

void LargeBufferRelease::operator()(uint8_t* bytes) const {
    if (mappedBytes > 0)
        UnmapPageMemory(bytes, mappedBytes);
    else
        delete[] bytes;
}

LargeBuffer AllocateLargeBuffer(size_t bytes) {
    if (bytes >= kLargeBytes) {
        if (uint8_t* memory = MapPageMemory(bytes))
            return LargeBuffer(memory, LargeBufferRelease{bytes});
    }
    return LargeBuffer(new (std::nothrow) uint8_t[bytes > 0 ? bytes : 1], LargeBufferRelease{});
}

}  // namespace marlo
