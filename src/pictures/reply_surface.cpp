/*
 * Makes the Cairo image that a decoder reply's rows are copied into, then hands it over or frees
 * it once the rows are in. NewReplySurface checks the reply's size and exposes the image's data
 * pointer, stride and row length. FinishReplySurface is called after the rows are written.
 */
#include "pictures/reply_surface.h"

#include <cstdint>

#include "pictures/picture_header.h"

namespace marlo {

ReplySurface NewReplySurface(const DecoderReply& reply) {
    ReplySurface picture;
    // The product is taken in 64 bits, so even a 70000 × 70000 reply is compared with
    // kMaxPicturePixels without wrapping.
    if (reply.width == 0 || reply.height == 0 || reply.width > INT32_MAX ||
        reply.height > INT32_MAX ||
        static_cast<int64_t>(reply.width) * reply.height > kMaxPicturePixels)
        return picture;
    const int width = static_cast<int>(reply.width);
    cairo_surface_t* surface =
        cairo_image_surface_create(reply.opaque != 0 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                   width, static_cast<int>(reply.height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return picture;
    }
    // Flushed before its memory is written directly, so no pending Cairo drawing lands on top of
    // the rows.
    cairo_surface_flush(surface);
    picture.surface = surface;
    picture.data = cairo_image_surface_get_data(surface);
    picture.stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
    // Bytes of pixel data per row, four per pixel; the stride can be larger, so rows are placed
    // stride bytes apart.
    picture.rowBytes = static_cast<size_t>(width) * 4;
    picture.height = static_cast<int>(reply.height);
    return picture;
}

cairo_surface_t* FinishReplySurface(const ReplySurface& picture, bool whole) {
    if (!whole) {
        cairo_surface_destroy(picture.surface);
        return nullptr;
    }
    // Tells Cairo the memory changed outside its drawing calls, so anything it derived from the
    // old contents is dropped.
    cairo_surface_mark_dirty(picture.surface);
    return picture.surface;
}

}  // namespace marlo
