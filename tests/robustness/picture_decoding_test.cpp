#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "canvas/picture_cache.h"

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
        // at alpha 128. It used to come out as coloured noise.
        {"icon_with_png_entry.ico",
         48,
         48,
         {{0, 0, 0xFF2080C0}, {23, 47, 0xFF2080C0}, {24, 0, 0x80800000}, {47, 47, 0x80800000}},
         1},
        // Straight alpha in the file: colour (255, 200, 100) at alpha 255, 128, 64 and 0. It used
        // to be multiplied by alpha twice (dark fringes).
        {"straight_alpha.tiff",
         4,
         2,
         {{0, 0, 0xFFFFC864}, {1, 1, 0x80806432}, {2, 0, 0x40403219}, {3, 1, 0x00000000}},
         1},
        // The same colours in lossy WebP, which needs the WebP loader package; without it the
        // picture was silently not drawn.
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

}  // namespace
}  // namespace marlo
