/*
 * Encodes a Cairo image surface as PNG bytes in one of two ways. EncodePng streams Cairo's own PNG
 * writer into a vector and can then add a pHYs resolution chunk through InsertPngResolution.
 * EncodePngQuickly reads the surface's premultiplied pixels and unpacks them into tightly packed
 * straight-alpha RGB or RGBA rows. WriteRows then hands those rows to libpng with fast compression
 * settings. Both encoders return nullopt instead of partial bytes when anything fails.
 */
#include "sheet/png_file.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>

namespace marlo {
namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, then IHDR: length, type, 13 bytes of data, CRC.
constexpr size_t kIhdrEnd = 8 + 4 + 4 + 13 + 4;

// Cairo's stream callback: closure must point to the std::vector<uint8_t> being filled, and every
// chunk Cairo writes is appended and reported as a success.
cairo_status_t AppendToVector(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// PNG stores lengths, chunk data and CRCs most significant byte first, so 9 becomes 00 00 00 09.
void PutBigEndian32(uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v >> 24);
    at[1] = static_cast<uint8_t>(v >> 16);
    at[2] = static_cast<uint8_t>(v >> 8);
    at[3] = static_cast<uint8_t>(v);
}

// libpng's write callback; the io pointer is the bytes vector that WriteRows registers with
// png_set_write_fn.
void AppendPngBytes(png_structp png, png_bytep data, size_t length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

// The packed rows as PNG into bytes; false when libpng fails.
bool WriteRows(png_structp png, png_infop info, const uint8_t* pixels, int32_t width,
               int32_t height, bool alpha, std::vector<uint8_t>& bytes) {
    // libpng reports errors by longjmp back here, so this must run before any libpng call that can
    // fail; a jump makes the function return false.
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_write_fn(png, &bytes, AppendPngBytes, nullptr);
    // Measured on gradients and photographs: the Paeth filter with zlib's second fastest level
    // writes several times faster than libpng's defaults for about 40 % more bytes; without a
    // filter the bytes double.
    png_set_compression_level(png, 2);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
    // Eight bits per channel, with the colour type matching the 3 or 4 bytes per pixel of the
    // packed rows.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // Rows are packed without padding: 100 pixels of RGBA give 400 bytes per row.
    const size_t rowBytes = static_cast<size_t>(width) * (alpha ? 4 : 3);
    for (int32_t y = 0; y < height; ++y)
        png_write_row(png, pixels + static_cast<size_t>(y) * rowBytes);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

// Only the IHDR type at byte 12 is checked, after the 8-byte signature and the 4-byte length; the
// insert point assumes the 13-byte IHDR the PNG format fixes.
bool InsertPngResolution(std::vector<uint8_t>& png, uint32_t pixelsPerMetre) {
    if (png.size() < kIhdrEnd || std::memcmp(png.data(), kPngSignature.data(), 8) != 0 ||
        std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        return false;
    // Length 9; "pHYs"; x and y pixels per unit; unit 1 = metre; CRC of type and data.
    std::array<uint8_t, 4 + 4 + 9 + 4> chunk{};
    PutBigEndian32(chunk.data(), 9);
    std::memcpy(chunk.data() + 4, "pHYs", 4);
    PutBigEndian32(chunk.data() + 8, pixelsPerMetre);
    PutBigEndian32(chunk.data() + 12, pixelsPerMetre);
    // Byte layout: 0–3 length, 4–7 type, 8–11 x, 12–15 y, 16 unit, 17–20 CRC, for 21 bytes in all.
    chunk[16] = 1;
    // The CRC covers the 4 type bytes and 9 data bytes but not the length; crc32(0, Z_NULL, 0)
    // yields zlib's starting value.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk.data() + 4, 4 + 9);
    PutBigEndian32(chunk.data() + 17, static_cast<uint32_t>(crc));
    // Inserted at byte 33, straight after IHDR, so the chunk comes before any image data.
    png.insert(png.begin() + static_cast<ptrdiff_t>(kIhdrEnd), chunk.begin(), chunk.end());
    return true;
}

std::optional<std::vector<uint8_t>> EncodePng(cairo_surface_t* imageSurface,
                                              int32_t pixelsPerMetre) {
    if (imageSurface == nullptr)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    if (cairo_surface_write_to_png_stream(imageSurface, AppendToVector, &bytes) !=
        CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    // Zero or a negative value leaves Cairo's bytes untouched; 600 dpi would be about 23622 pixels
    // per metre.
    if (pixelsPerMetre > 0 && !InsertPngResolution(bytes, static_cast<uint32_t>(pixelsPerMetre)))
        return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> EncodePngQuickly(cairo_surface_t* imageSurface) {
    // Only an image surface exposes its pixel memory for reading.
    if (imageSurface == nullptr || cairo_surface_get_type(imageSurface) != CAIRO_SURFACE_TYPE_IMAGE)
        return std::nullopt;
    const cairo_format_t format = cairo_image_surface_get_format(imageSurface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return std::nullopt;
    // Flushed so drawing still pending reaches the pixel memory before it is read.
    cairo_surface_flush(imageSurface);
    const int32_t width = cairo_image_surface_get_width(imageSurface);
    const int32_t height = cairo_image_surface_get_height(imageSurface);
    // The stride can exceed width × 4, so each row is found by stride and not by width.
    const int32_t stride = cairo_image_surface_get_stride(imageSurface);
    const uint8_t* data = cairo_image_surface_get_data(imageSurface);
    if (width <= 0 || height <= 0 || data == nullptr)
        return std::nullopt;
    const bool alpha = format == CAIRO_FORMAT_ARGB32;
    const size_t channels = alpha ? 4 : 3;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) *
                                channels);
    uint8_t* out = pixels.data();
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = data + static_cast<ptrdiff_t>(y) * stride;
        for (int32_t x = 0; x < width; ++x, out += channels) {
            uint32_t p = 0;
            // Cairo keeps each pixel as a native-endian 32-bit word with alpha in the top byte,
            // then red, green and blue; memcpy reads it as that word on any byte order. RGB24's
            // unused top byte is ignored because alpha is set to 255.
            std::memcpy(&p, row + static_cast<ptrdiff_t>(x) * 4, 4);
            const uint32_t a = alpha ? p >> 24 : 255;
            const auto straight = [a](uint32_t c) {
                // Undoes premultiplication with rounding, clamped to 255: a = 128 and c = 64 give
                // (16320 + 64) / 128 = 128; a fully transparent pixel becomes black.
                return static_cast<uint8_t>(a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
            };
            out[0] = straight((p >> 16) & 0xFF);
            out[1] = straight((p >> 8) & 0xFF);
            out[2] = straight(p & 0xFF);
            if (alpha)
                out[3] = static_cast<uint8_t>(a);
        }
    }
    // No custom error handlers, so libpng errors take the setjmp path in WriteRows.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> bytes;
    const bool written =
        info != nullptr && WriteRows(png, info, pixels.data(), width, height, alpha, bytes);
    // Both structures are released whether or not writing succeeded, before the result is checked.
    png_destroy_write_struct(&png, &info);
    if (!written)
        return std::nullopt;
    return bytes;
}

}  // namespace marlo
