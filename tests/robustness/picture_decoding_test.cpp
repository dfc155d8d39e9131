#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "pictures/picture_file.h"
#include "pictures/picture_header.h"
#include "temp_folder.h"

namespace marlo {
namespace {

std::string DataFile(const std::string& name) {
    return std::string(MARLO_TEST_DATA_DIR) + "/canvas/" + name;
}

// The surface's premultiplied 0xAARRGGBB pixel.
uint32_t Pixel(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    return cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 ? pixel | 0xFF000000u
                                                                         : pixel;
}

struct Probe {
    int x, y;
    uint32_t argb;  // premultiplied
};

// Real-world shapes of picture files that the picture library decodes wrongly by itself.
TEST(PictureDecoding, RealWorldShapesDecodeToTheirTruePixels) {
    const struct {
        const char* file;
        int width, height;
        std::vector<Probe> probes;
        int tolerance;  // levels either way
    } cases[] = {
        // Its largest entry (48 x 48) is PNG-compressed: left half opaque blue, right half red
        // at alpha 128. Read as raw pixels it would come out as coloured noise.
        {"icon_with_png_entry.ico",
         48,
         48,
         {{0, 0, 0xFF2080C0}, {23, 47, 0xFF2080C0}, {24, 0, 0x80800000}, {47, 47, 0x80800000}},
         1},
        // Straight alpha in the file: colour (255, 200, 100) at alpha 255, 128, 64 and 0. The
        // library hands it over premultiplied: multiplying again would give dark fringes.
        {"straight_alpha.tiff",
         4,
         2,
         {{0, 0, 0xFFFFC864}, {1, 1, 0x80806432}, {2, 0, 0x40403219}, {3, 1, 0x00000000}},
         1},
        // The same colours in lossy WebP, which needs the WebP loader package; without it the
        // picture would silently not be drawn.
        {"small.webp",
         4,
         2,
         {{0, 0, 0xFFFFC864}, {1, 1, 0x80806432}, {2, 0, 0x40403219}, {3, 1, 0x00000000}},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        cairo_surface_t* surface = LoadPictureSurface(DataFile(c.file));
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(surface), c.width);
        EXPECT_EQ(cairo_image_surface_get_height(surface), c.height);
        for (const Probe& p : c.probes) {
            const uint32_t got = Pixel(surface, p.x, p.y);
            for (int shift = 0; shift < 32; shift += 8) {
                const int a = static_cast<int>((got >> shift) & 0xFF);
                const int b = static_cast<int>((p.argb >> shift) & 0xFF);
                EXPECT_LE(std::abs(a - b), c.tolerance) << std::hex << "at " << p.x << "," << p.y
                                                        << " got " << got << " want " << p.argb;
            }
        }
        cairo_surface_destroy(surface);
    }
}

// A WebP header claiming more pixels than a picture may have is turned away before any loader
// allocates them (one allocated the whole picture just to say its size).
TEST(PictureDecoding, WebpSizeIsReadFromTheHeader) {
    const struct {
        std::string file;
        std::optional<PictureSize> size;
    } cases[] = {
        {DataFile("small.webp"), PictureSize{4, 2}},
        {std::string(MARLO_TEST_DATA_DIR) + "/fuzz/picture/webp-claiming-1835010x834",
         PictureSize{1835010, 834}},
        {DataFile("straight_alpha.tiff"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::optional<PictureSize> size = ReadWebpSize(test::ReadFile(c.file).substr(0, 30));
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(size->width, c.size->width);
            EXPECT_EQ(size->height, c.size->height);
        }
    }
    EXPECT_EQ(LoadPictureSurface(cases[1].file), nullptr);
    // Lossless and lossy frame headers, and a header cut short.
    const std::string lossless = std::string("RIFF\0\0\0\0WEBPVP8L\0\0\0\0\x2f", 21) +
                                 std::string("\xff\x3f\x00\x00\0\0\0\0\0", 9);
    ASSERT_TRUE(ReadWebpSize(lossless));
    EXPECT_EQ(ReadWebpSize(lossless)->width, 16384);
    EXPECT_EQ(ReadWebpSize(lossless)->height, 1);
    const std::string lossy = std::string("RIFF\0\0\0\0WEBPVP8 \0\0\0\0\0\0\0", 23) +
                              std::string("\x9d\x01\x2a\x40\x01\xf0\x00", 7);
    ASSERT_TRUE(ReadWebpSize(lossy));
    EXPECT_EQ(ReadWebpSize(lossy)->width, 320);
    EXPECT_EQ(ReadWebpSize(lossy)->height, 240);
    EXPECT_FALSE(ReadWebpSize(lossy.substr(0, 29)));
}

}  // namespace
}  // namespace marlo
