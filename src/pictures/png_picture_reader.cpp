/*
 * Decodes plain 8-bit RGB and RGBA PNGs with libpng straight into Cairo image surfaces, and
 * reports every other file as not handled. ReadPlainPng opens the path, or a duplicate of a
 * descriptor, and calls ReadOpenPng. ReadOpenPng checks the signature, sets up libpng with error
 * and warning callbacks, and lets ReadRows read the header and rows under a setjmp. It then wraps
 * the pixel buffer in a surface that frees the buffer when the surface is destroyed. When a
 * handled file fails, the result carries a reason string.
 */
#include "pictures/png_picture_reader.h"

#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "pictures/picture_failure.h"

namespace marlo {
namespace {

constexpr size_t kSignatureBytes = 8;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng reports a broken file through its error callback, which must not return; the jump
// lands in ReadRows, with the reason kept for the caller. Warnings (odd ancillary chunks) are not
// ours to print.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    // The error pointer is the result's failure string, passed in when ReadOpenPng creates the
    // read struct.
    auto* failure = static_cast<std::string*>(png_get_error_ptr(png));
    if (failure != nullptr && message != nullptr)
        *failure = picture_failure::Fill(picture_failure::kDamagedPng, message);
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// Only its address matters: it is the key under which each surface holds its pixel buffer.
const cairo_user_data_key_t kPixelsKey{};

struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
    bool transparencyChunk = false;
};

// Only headers that pass this test are decoded here; palette, grey, 16-bit, interlaced and tRNS
// files end with handled false.
bool IsPlain(const Header& h) {
    return h.bitDepth == 8 &&
           (h.colourType == PNG_COLOR_TYPE_RGB || h.colourType == PNG_COLOR_TYPE_RGB_ALPHA) &&
           h.interlace == PNG_INTERLACE_NONE && !h.transparencyChunk;
}

// round(c x a / 255), exactly, without a division.
uint32_t Premultiply(uint32_t c, uint32_t a) {
    // Worked: c = 128 and a = 128 give t = 16512 and t >> 8 = 64, and 16576 >> 8 = 64, the
    // rounding of 64.25; c = a = 255 gives 255.
    const uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}

// Converts one decoded row into premultiplied 0xAARRGGBB words; false when a pixel is not opaque.
// Without branches on alpha, so the loop runs on vector instructions.
bool StoreRow(const png_byte* row, uint32_t* out, png_uint_32 width, bool alpha) {
    if (!alpha) {
        for (png_uint_32 x = 0; x < width; ++x, row += 3)
            out[x] = 0xFF000000u | (uint32_t{row[0]} << 16) | (uint32_t{row[1]} << 8) | row[2];
        return true;
    }
    uint32_t allAlpha = 255;
    for (png_uint_32 x = 0; x < width; ++x, row += 4) {
        const uint32_t a = row[3];
        // The AND stays 255 only while every alpha seen in the row is 255.
        allAlpha &= a;
        out[x] = (a << 24) | (Premultiply(row[0], a) << 16) | (Premultiply(row[1], a) << 8) |
                 Premultiply(row[2], a);
    }
    return allAlpha == 255;
}

// Everything that may be skipped by a jump back from libpng lives in plain variables here.
bool ReadRows(png_structp png, png_infop info, Header& header, int64_t maxPixels, uint8_t*& pixels,
              int& stride, bool& opaque, bool& plain) {
    // Declared volatile so its value after malloc survives the longjmp and the handler frees the
    // right row.
    png_byte* volatile row = nullptr;
    // A libpng error anywhere below lands here with a nonzero value; pixels, if already allocated,
    // is freed by the caller.
    if (setjmp(png_jmpbuf(png)) != 0) {
        std::free(row);
        return false;
    }
    png_read_info(png, info);
    png_get_IHDR(png, info, &header.width, &header.height, &header.bitDepth, &header.colourType,
                 &header.interlace, nullptr, nullptr);
    header.transparencyChunk = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    plain = IsPlain(header);
    // plain false tells the caller to pass the file on; plain true with a false return means the
    // file was refused or broken.
    if (!plain)
        return false;
    // The product is taken in 64 bits so a large width times height cannot wrap before the limit
    // test.
    if (header.width == 0 || header.height == 0 ||
        static_cast<int64_t>(header.width) * static_cast<int64_t>(header.height) > maxPixels)
        return false;
    // Cairo's stride for this width, which can exceed width × 4, sets where each output row
    // starts.
    stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, static_cast<int>(header.width));
    if (stride <= 0)
        return false;
    pixels = static_cast<uint8_t*>(
        std::malloc(static_cast<size_t>(stride) * static_cast<size_t>(header.height)));
    row = static_cast<png_byte*>(std::malloc(png_get_rowbytes(png, info)));
    if (pixels == nullptr || row == nullptr) {
        std::free(row);
        return false;
    }
    const bool alpha = header.colourType == PNG_COLOR_TYPE_RGB_ALPHA;
    opaque = true;
    for (png_uint_32 y = 0; y < header.height; ++y) {
        png_read_row(png, row, nullptr);
        auto* out = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * stride);
        // opaque ends true only when every row was opaque; rows are still stored after it turns
        // false.
        opaque = StoreRow(row, out, header.width, alpha) && opaque;
    }
    // Reads the chunks after the image data, so damage at the end is still reported through the
    // error callback.
    png_read_end(png, nullptr);
    std::free(row);
    return true;
}

PlainPngRead ReadOpenPng(std::FILE* file, int64_t maxPixels) {
    PlainPngRead result;
    png_byte signature[kSignatureBytes] = {};
    if (std::fread(signature, 1, kSignatureBytes, file) != kSignatureBytes ||
        png_sig_cmp(signature, 0, kSignatureBytes) != 0)
        return result;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &result.failure, OnPngError, OnPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return result;
    }
    png_init_io(png, file);
    png_set_sig_bytes(png, kSignatureBytes);

    Header header;
    uint8_t* pixels = nullptr;
    int stride = 0;
    bool opaque = true;
    bool plain = false;
    const bool read = ReadRows(png, info, header, maxPixels, pixels, stride, opaque, plain);
    // Destroyed before the outcome is examined, so every path frees the libpng structures at this
    // one point.
    png_destroy_read_struct(&png, &info, nullptr);
    // A file that broke before its header was read is left to the general decoder too, which
    // gives it the same verdict.
    result.handled = plain;
    if (!read || !plain) {
        std::free(pixels);
        // A handled file that failed without a libpng message was refused for its size, its stride
        // or an allocation, and gets kPngTooLarge.
        if (plain && result.failure.empty())
            result.failure = picture_failure::kPngTooLarge;
        return result;
    }
    // Opaque pictures become RGB24 so drawing can ignore alpha; the stride is the ARGB32 one,
    // which fits either format.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        pixels, opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, static_cast<int>(header.width),
        static_cast<int>(header.height), stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kPixelsKey, pixels, std::free) !=
            CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        std::free(pixels);
        result.failure = picture_failure::kPngTooLarge;
        return result;
    }
    result.surface = surface;
    result.failure.clear();
    return result;
}

}  // namespace

PlainPngRead ReadPlainPng(const std::string& path, int64_t maxPixels) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return {};
    return ReadOpenPng(file.get(), maxPixels);
}

PlainPngRead ReadPlainPng(int fd, int64_t maxPixels) {
    // Reading through a duplicate lets fclose close only the copy, leaving fd open for the caller.
    const int own = ::dup(fd);
    if (own < 0)
        return {};
    std::unique_ptr<std::FILE, FileCloser> file(::fdopen(own, "rb"));
    if (!file) {
        ::close(own);
        return {};
    }
    // The duplicate shares fd's offset, so rewinding here moves the caller's offset too.
    if (std::fseek(file.get(), 0, SEEK_SET) != 0)
        return {};
    return ReadOpenPng(file.get(), maxPixels);
}

}  // namespace marlo
