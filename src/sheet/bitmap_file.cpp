/*
 * Writes 32-bit pixel words, as a cairo image surface holds them, into an uncompressed BMP file in
 * memory at 24 or 32 bits per pixel. EncodeBmp checks its inputs, fills the two headers, then
 * copies rows bottom row first into padded rows; the surface overload checks the format and
 * flushes before handing over its data. Failures return a result carrying only a translated
 * reason.
 */
#include "sheet/bitmap_file.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "model/user_text.h"

namespace marlo {
namespace {

void Put16(uint8_t* out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* out, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

BmpEncoding Failure(std::string reason) {
    BmpEncoding result;
    result.Reason = std::move(reason);
    return result;
}

}  // namespace

std::optional<int> BitmapBitsForDisplayDepth(int depth) {
    // Depths of 8 or less get no bitmap; 9 to 24 give 24 bits (16 gives 24) and anything deeper
    // gives 32.
    if (depth <= 8)
        return std::nullopt;
    if (depth <= 24)
        return 24;
    return 32;
}

int64_t BmpStride(int64_t width, int bitsPerPixel) {
    // Each row is padded to a multiple of four bytes: width 3 at 24 bits is 72 bits, rounded up to
    // 96, so 12 bytes, 9 of pixels and 3 of padding.
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

int32_t PixelsPerMetre(double dpi) {
    // The negated test also rejects NaN; 0 leaves the resolution unset. 96 dpi is 96 / 0.0254 ≈
    // 3779.5, stored as 3780.
    if (!(dpi > 0.0) || dpi > 1.0e6)
        return 0;
    return static_cast<int32_t>(std::lround(dpi / 0.0254));
}

BmpEncoding EncodeBmp(const uint8_t* pixels, int32_t width, int32_t height, int32_t stride,
                      int bitsPerPixel, int32_t pixelsPerMetre) {
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        return Failure(Tr("only 24 and 32 bits per pixel are written, not %1", bitsPerPixel));
    // The source is always read as four bytes per pixel whatever depth is written, so a stride of
    // at least 4 × width is required.
    if (pixels == nullptr || width <= 0 || height <= 0 || stride < 4LL * width)
        return Failure(Tr("the image is empty"));
    const int64_t rowBytes = BmpStride(width, bitsPerPixel);
    const int64_t imageBytes = rowBytes * height;
    // bfSize is a 32-bit field, so the whole file must fit in it; the sum is in 64 bits so it
    // cannot wrap first.
    if (imageBytes + kBmpHeadersSize > std::numeric_limits<uint32_t>::max())
        return Failure(Tr("the image is too large for a bitmap file"));

    BmpEncoding result;
    result.size = static_cast<size_t>(kBmpHeadersSize + imageBytes);
    result.storage = AllocateLargeBuffer(result.size);
    if (!result.storage)
        return Failure(Tr("not enough memory for a bitmap file of %1 bytes", result.size));
    uint8_t* out = result.storage.get();
    std::memset(out, 0, kBmpHeadersSize);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<uint32_t>(kBmpHeadersSize + imageBytes));  // bfSize
    Put32(out, 10, kBmpHeadersSize);                                     // bfOffBits
    Put32(out, 14, 40);                                                  // biSize
    Put32(out, 18, static_cast<uint32_t>(width));
    Put32(out, 22, static_cast<uint32_t>(height));  // positive: bottom row first
    Put16(out, 26, 1);                              // biPlanes
    Put16(out, 28, static_cast<uint32_t>(bitsPerPixel));
    Put32(out, 38, static_cast<uint32_t>(pixelsPerMetre));  // biXPelsPerMeter
    Put32(out, 42, static_cast<uint32_t>(pixelsPerMetre));  // biYPelsPerMeter
    // Compression, image size and colour counts stay 0.

    const int64_t pixelBytes = static_cast<int64_t>(width) * (bitsPerPixel / 8);
    for (int32_t row = 0; row < height; ++row) {
        // Rows are written bottom-up to match the positive height: with height 3, file row 0 comes
        // from source row 2.
        const uint8_t* src = pixels + static_cast<ptrdiff_t>(height - 1 - row) * stride;
        uint8_t* dst = out + kBmpHeadersSize + static_cast<ptrdiff_t>(row) * rowBytes;
        if (bitsPerPixel == 32) {
            // Blue, green, red and a zero byte: the word with its top byte cleared.
            for (int32_t x = 0; x < width; ++x) {
                uint32_t p = 0;
                std::memcpy(&p, src + static_cast<ptrdiff_t>(x) * 4, 4);
                // In a cairo pixel word the top byte is alpha, so clearing it leaves blue, green
                // and red in the low three bytes and zero above.
                p &= 0x00FFFFFFu;
                std::memcpy(dst + static_cast<ptrdiff_t>(x) * 4, &p, 4);
            }
        } else {
            for (int32_t x = 0; x < width; ++x) {
                uint32_t p = 0;
                std::memcpy(&p, src + static_cast<ptrdiff_t>(x) * 4, 4);
                uint8_t* d = dst + static_cast<ptrdiff_t>(x) * 3;
                d[0] = static_cast<uint8_t>(p);        // blue
                d[1] = static_cast<uint8_t>(p >> 8);   // green
                d[2] = static_cast<uint8_t>(p >> 16);  // red
            }
        }
        // The padding past the pixels is zeroed, since nothing else sets those bytes of the
        // buffer.
        std::memset(dst + pixelBytes, 0, static_cast<size_t>(rowBytes - pixelBytes));
    }
    result.Ok = true;
    return result;
}

BmpEncoding EncodeBmp(cairo_surface_t* imageSurface, int bitsPerPixel, int32_t pixelsPerMetre) {
    if (imageSurface == nullptr || cairo_surface_get_type(imageSurface) != CAIRO_SURFACE_TYPE_IMAGE)
        return Failure(Tr("no image to write"));
    const cairo_format_t format = cairo_image_surface_get_format(imageSurface);
    // Only these two formats store one 32-bit word per pixel, which is what the encoder reads.
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32)
        return Failure(Tr("unsupported pixel format"));
    // Flushing makes pending drawing reach the pixel data before it is read.
    cairo_surface_flush(imageSurface);
    return EncodeBmp(cairo_image_surface_get_data(imageSurface),
                     cairo_image_surface_get_width(imageSurface),
                     cairo_image_surface_get_height(imageSurface),
                     cairo_image_surface_get_stride(imageSurface), bitsPerPixel, pixelsPerMetre);
}

}  // namespace marlo
