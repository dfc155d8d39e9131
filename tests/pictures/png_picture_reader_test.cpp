/*
 * Writes 7 x 5 PNGs with libpng in many colour types, bit depths and chunk mixes, then checks that
 * ReadPlainPng takes only 8-bit, non-interlaced RGB or RGBA files without tRNS and leaves the rest
 * unhandled. Whatever path is taken, LoadPictureSurface must give exactly the premultiplied pixels
 * gdk-pixbuf decodes. FromPixbuf and FromSurface turn both sides into the same list of ARGB words
 * so they compare one to one. A second test cuts files at chosen points and lowers the pixel
 * limit, separating files the fast reader handles with no picture from files it hands on.
 */
#include "pictures/png_picture_reader.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures/picture_file.h"
#include "temp_folder.h"

namespace marlo {
namespace {

// One file shape to write; the defaults give a non-interlaced file with neither tRNS nor gAMA.
struct PngShape {
    const char* name;
    int colourType;
    int bitDepth;
    bool interlaced = false;
    bool transparentColour = false;  // a tRNS chunk
    bool gamma = false;              // a gAMA chunk, which no decoder here applies
};

// Samples per pixel for a libpng colour type; a palette file stores one index per pixel, and RGBA,
// the only other type used, counts as four.
int Channels(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE:
            return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        default:
            return 4;
    }
}

// A 7 x 5 picture whose samples run through the whole range, alpha included (0, 1, 128, 254 and
// 255 all occur), written with libpng in the given shape.
bool WritePng(const std::string& path, const PngShape& shape) {
    constexpr png_uint_32 kWidth = 7;
    constexpr png_uint_32 kHeight = 5;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // libpng errors jump back to the setjmp below, which frees both structs and closes the file
    // before returning false.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, shape.bitDepth, shape.colourType,
                 shape.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (shape.colourType == PNG_COLOR_TYPE_PALETTE) {
        // Four entries, so the indices (x + y) % 4 written below always name a colour.
        png_color palette[4] = {{0, 0, 0}, {255, 0, 0}, {0, 200, 0}, {10, 20, 250}};
        png_set_PLTE(png, info, palette, 4);
    }
    if (shape.transparentColour) {
        png_color_16 colour{};
        // For a palette the single alpha entry makes index 0 fully transparent; for other types
        // the count is 0 and the zeroed colour (black) is the transparent one.
        png_byte alpha[1] = {0};
        png_set_tRNS(png, info, alpha, shape.colourType == PNG_COLOR_TYPE_PALETTE ? 1 : 0, &colour);
    }
    if (shape.gamma) {
        // The rgb-gamma and rgba-gamma shapes expect the fast reader to take such a file and still
        // match gdk-pixbuf.
        png_set_gAMA(png, info, 0.7);
    }
    png_write_info(png, info);
    // With Adam7, libpng needs this so png_write_image can take full rows and write the seven
    // passes itself.
    if (shape.interlaced)
        png_set_interlace_handling(png);
    const int channels = Channels(shape.colourType);
    const size_t sampleBytes = shape.bitDepth == 16 ? 2 : 1;
    std::vector<std::vector<png_byte>> rows(kHeight);
    // Indexed by (x + y) % 7, so every entry occurs across the picture; 0 and 255 test the ends of
    // premultiplying, 1 and 254 its rounding.
    static constexpr png_byte kAlphas[] = {0, 1, 128, 254, 255, 255, 64};
    for (png_uint_32 y = 0; y < kHeight; ++y) {
        std::vector<png_byte>& row = rows[y];
        row.assign(kWidth * channels * sampleBytes, 0);
        for (png_uint_32 x = 0; x < kWidth; ++x) {
            for (int c = 0; c < channels; ++c) {
                const bool alpha = (channels == 2 || channels == 4) && c == channels - 1;
                // Samples vary with x, y and channel so swapped channels or rows would show; x =
                // 1, y = 2, c = 0 gives (37 + 118) % 256 = 155.
                png_byte value = static_cast<png_byte>((x * 37 + y * 59 + c * 83) % 256);
                if (alpha)
                    value = kAlphas[(x + y) % 7];
                if (shape.colourType == PNG_COLOR_TYPE_PALETTE)
                    value = static_cast<png_byte>((x + y) % 4);
                // Only the low bits survive at small depths: at depth 2, 155 becomes 3.
                if (shape.bitDepth < 8)
                    value = static_cast<png_byte>(value % (1 << shape.bitDepth));
                // For 16-bit samples the high byte is the value and the low byte value ^ 0x5A, so
                // the two always differ and a reader taking the wrong byte gives other pixels.
                const size_t at = (x * channels + c) * sampleBytes;
                row[at] = value;
                if (sampleBytes == 2)
                    row[at + 1] = static_cast<png_byte>(value ^ 0x5A);
            }
        }
        // Packing reads row[x] once per pixel, so it assumes one channel, which holds because PNG
        // allows depths below 8 only for gray and palette.
        if (shape.bitDepth < 8) {
            // Pack the samples, most significant bits first.
            std::vector<png_byte> packed((kWidth * shape.bitDepth + 7) / 8, 0);
            for (png_uint_32 x = 0; x < kWidth; ++x) {
                // Depth 2, x = 5: bit 10, so byte 1, shifted left by 8 - 2 - 2 = 4.
                const size_t bit = x * shape.bitDepth;
                packed[bit / 8] |= static_cast<png_byte>(row[x] << (8 - shape.bitDepth - bit % 8));
            }
            row = packed;
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The fclose result counts, so a failed final flush fails the write.
    return std::fclose(file) == 0;
}

// What the canvas makes of a pixbuf: premultiplied words, RGB24 when every pixel is opaque.
struct Pixels {
    // False when gdk-pixbuf or the loader gave nothing; words then stays empty and opaque false.
    bool decoded = false;
    bool opaque = false;
    std::vector<uint32_t> words;
};

// Premultiplies each channel by alpha, rounding to nearest: c = 255 with a = 128 gives (32640 +
// 127) / 255 = 128.
Pixels FromPixbuf(const std::string& path) {
    Pixels result;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    if (pixbuf == nullptr)
        return result;
    result.decoded = true;
    result.opaque = true;
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    // Rows are found by rowstride, which may exceed width times channels because of padding.
    for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); ++y) {
        const guchar* row = gdk_pixbuf_read_pixels(pixbuf) +
                            static_cast<ptrdiff_t>(y) * gdk_pixbuf_get_rowstride(pixbuf);
        for (int x = 0; x < gdk_pixbuf_get_width(pixbuf); ++x) {
            const guchar* p = row + x * channels;
            // A pixbuf without alpha counts as opaque, and pre with a = 255 leaves each channel
            // unchanged.
            const uint32_t a = alpha ? p[3] : 255;
            result.opaque = result.opaque && a == 255;
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            result.words.push_back((a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]));
        }
    }
    g_object_unref(pixbuf);
    return result;
}

// Reads the surface's native 32-bit words; for RGB24 the unused top byte is set to 0xFF so opaque
// pixels equal FromPixbuf's words with alpha 255.
Pixels FromSurface(cairo_surface_t* surface) {
    Pixels result;
    if (surface == nullptr)
        return result;
    result.decoded = true;
    result.opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    // Flush before reading the data so any pending drawing is in memory.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            cairo_image_surface_get_data(surface) +
            static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
        for (int x = 0; x < width; ++x)
            result.words.push_back(result.opaque ? (row[x] | 0xFF000000u) : row[x]);
    }
    return result;
}

void CutFile(const std::string& path, std::uintmax_t keep) {
    std::filesystem::resize_file(path, keep);
}

TEST(PlainPngReader, GivesGdkPixbufsPixelsOrLeavesTheFileToIt) {
    const PngShape shapes[] = {
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"rgb", PNG_COLOR_TYPE_RGB, 8},
        {"rgb-gamma", PNG_COLOR_TYPE_RGB, 8, false, false, true},
        {"rgba-gamma", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, true},
        // Shapes that need conversions are the general decoder's.
        {"rgb-trns", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"rgba-interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
        {"rgb16", PNG_COLOR_TYPE_RGB, 16},
        {"gray", PNG_COLOR_TYPE_GRAY, 8},
        {"gray2", PNG_COLOR_TYPE_GRAY, 2},
        {"gray-alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette4-trns", PNG_COLOR_TYPE_PALETTE, 4, false, true},
    };
    test::TempFolder folder;
    for (const PngShape& shape : shapes) {
        const std::string path = folder.File(std::string(shape.name) + ".png");
        ASSERT_TRUE(WritePng(path, shape)) << shape.name;
        // The expected verdict: 8-bit RGB or RGBA, not interlaced, no tRNS; a gAMA chunk does not
        // change it.
        const bool plain = shape.bitDepth == 8 && !shape.interlaced && !shape.transparentColour &&
                           (shape.colourType == PNG_COLOR_TYPE_RGB ||
                            shape.colourType == PNG_COLOR_TYPE_RGB_ALPHA);
        // The surface from this direct call is only freed; the pixel comparison goes through
        // LoadPictureSurface so both routes are held to gdk-pixbuf's result.
        const PlainPngRead read = ReadPlainPng(path, kMaxPicturePixels);
        EXPECT_EQ(read.handled, plain) << shape.name;
        if (read.surface != nullptr)
            cairo_surface_destroy(read.surface);
        // Whichever way it goes, the picture is what gdk-pixbuf decodes.
        cairo_surface_t* loaded = LoadPictureSurface(path);
        const Pixels expected = FromPixbuf(path);
        const Pixels got = FromSurface(loaded);
        // ASSERT, since a file gdk-pixbuf cannot read leaves nothing to compare against.
        ASSERT_TRUE(expected.decoded) << shape.name;
        EXPECT_EQ(got.decoded, expected.decoded) << shape.name;
        EXPECT_EQ(got.opaque, expected.opaque) << shape.name;
        EXPECT_EQ(got.words, expected.words) << shape.name;
        if (loaded != nullptr)
            cairo_surface_destroy(loaded);
    }
}

TEST(PlainPngReader, BrokenAndOversizedFilesGiveNoPicture) {
    test::TempFolder folder;
    const std::string whole = folder.File("whole.png");
    ASSERT_TRUE(WritePng(whole, {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8}));
    const auto size = std::filesystem::file_size(whole);

    // Cut inside the image data, and just before the end chunk.
    for (const std::uintmax_t keep : {size / 2, size - 12}) {
        // size - 12 removes exactly the IEND chunk: length, type and CRC, with no data.
        const std::string cut = folder.File("cut" + std::to_string(keep) + ".png");
        std::filesystem::copy_file(whole, cut);
        CutFile(cut, keep);
        const PlainPngRead read = ReadPlainPng(cut, kMaxPicturePixels);
        // A file the fast reader recognised but could not finish is still handled, with no surface
        // rather than a fallback.
        EXPECT_TRUE(read.handled) << keep;
        EXPECT_EQ(read.surface, nullptr) << keep;
    }
    // Cut inside the header: the general decoder says what it is.
    const std::string header = folder.File("header.png");
    std::filesystem::copy_file(whole, header);
    // Twenty bytes keep the signature, IHDR's length and type and four bytes of its data, so the
    // header is incomplete.
    CutFile(header, 20);
    EXPECT_FALSE(ReadPlainPng(header, kMaxPicturePixels).handled);
    EXPECT_EQ(LoadPictureSurface(header), nullptr);

    // One under 7 x 5 = 35 pixels puts the file over the limit: handled, with no surface, rather
    // than handed on.
    const PlainPngRead tooLarge = ReadPlainPng(whole, 7 * 5 - 1);
    EXPECT_TRUE(tooLarge.handled);
    EXPECT_EQ(tooLarge.surface, nullptr);
    // A missing file is left unhandled for the general decoder.
    EXPECT_FALSE(ReadPlainPng(folder.File("missing.png"), kMaxPicturePixels).handled);
}

}  // namespace
}  // namespace marlo
