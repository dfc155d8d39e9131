#pragma once

#include <cairo.h>

#include <cstddef>

#include "pictures/decoder_reply.h"

namespace marlo {

// The Cairo image a decoder's picture reply is read into, row by row, whichever way the rows
// travel (a pipe from the decoder process, or the decoding thread's pipe on Windows).
struct ReplySurface {
    cairo_surface_t* surface = nullptr;  // null when the reply's size is refused
    unsigned char* data = nullptr;
    size_t stride = 0;
    size_t rowBytes = 0;
    int height = 0;
};

// Refuses a reply of no size or over the picture size limit, and an image Cairo cannot make.
ReplySurface NewReplySurface(const DecoderReply& reply);

// The finished picture when every row arrived; otherwise frees the image and gives null.
cairo_surface_t* FinishReplySurface(const ReplySurface& picture, bool whole);

}  // namespace marlo
