/*
 * Checks DrawPictureStretched against a reference over-blend. A premultiplied ARGB32 picture drawn
 * one to one onto an opaque RGB24 canvas must give, per channel, the source plus the canvas scaled
 * by 255 minus alpha, rounded and capped at 255. The first test tries every alpha with every
 * premultiplied value over 256 canvas colours. The second places the picture partly off the canvas
 * under a clip and checks every canvas pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "raster/gdi_primitives.h"

namespace marlo {
namespace {

// The canvas's blend of a premultiplied pixel over an opaque one, channel by channel.
uint32_t ReferenceOver(uint32_t source, uint32_t canvas) {
    // keep is the canvas share that shows through; with alpha 128 and a canvas channel of 200 the
    // blend adds (200*127+127)/255 = 100 to the source channel.
    const uint32_t keep = 255 - (source >> 24);
    uint32_t result = 0xFF000000u;
    // Shifts 0, 8 and 16 take blue, green and red; alpha is set to 0xFF because the canvas is
    // opaque.
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t value =
            ((source >> shift) & 0xFF) + (((canvas >> shift) & 0xFF) * keep + 127) / 255;
        result |= std::min<uint32_t>(value, 255) << shift;
    }
    return result;
}

// Finds a row from the surface's data and stride, with the offset computed in ptrdiff_t; callers
// flush before reading and mark the surface dirty after writing.
uint32_t* PixelRow(cairo_surface_t* surface, int y) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                       static_cast<ptrdiff_t>(y) *
                                           cairo_image_surface_get_stride(surface));
}

// Every alpha (rows) with every premultiplied channel value it allows (columns); the three channels
// differ so a swapped channel shows.
cairo_surface_t* EveryAlphaPicture() {
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 256);
    // Flushing before writing pixels directly, and marking dirty after, keeps Cairo in step with
    // the raw data.
    cairo_surface_flush(picture);
    for (uint32_t a = 0; a < 256; ++a) {
        uint32_t* row = PixelRow(picture, static_cast<int>(a));
        for (uint32_t c = 0; c < 256; ++c) {
            // Red is min(c, a) and green is a - red, so no channel exceeds alpha and each pixel
            // stays valid premultiplied; alpha 100 with c 30 gives red 30, green 70, blue 15.
            const uint32_t red = std::min(c, a);
            const uint32_t green = a - red;
            const uint32_t blue = red / 2;
            row[c] = (a << 24) | (red << 16) | (green << 8) | blue;
        }
    }
    cairo_surface_mark_dirty(picture);
    return picture;
}

TEST(PictureBlend, EveryAlphaOverEveryCanvasValueMatchesTheCanvasBlend) {
    cairo_surface_t* picture = EveryAlphaPicture();
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 256, 256);
    cairo_t* cr = cairo_create(canvas);
    const DrawTarget target{canvas, cr, 256, 256};
    cairo_surface_flush(picture);
    const uint32_t* source = PixelRow(picture, 0);
    // Stride in pixels, to index the picture's 32-bit rows directly.
    const int sourceStride = cairo_image_surface_get_stride(picture) / 4;
    int mismatches = 0;
    // The loop stops after the first canvas colour that shows any mismatch, and only five failures
    // are reported, so a broken blend gives a short log.
    for (uint32_t d = 0; d < 256 && mismatches == 0; ++d) {
        // The three channels take different values (d, 255 - d, 7d mod 256) so a mixed-up channel
        // shows.
        const uint32_t background = 0xFF000000u | (d << 16) | ((255 - d) << 8) | ((d * 7) & 0xFF);
        cairo_surface_flush(canvas);
        for (int y = 0; y < 256; ++y)
            std::fill_n(PixelRow(canvas, y), 256, background);
        cairo_surface_mark_dirty(canvas);
        // Drawn at 0,0 at its own size, so canvas pixel (x, y) blends picture pixel (x, y), whose
        // alpha is y.
        DrawPictureStretched(target, picture, 0, 0, 256, 256);
        cairo_surface_flush(canvas);
        for (int y = 0; y < 256; ++y) {
            const uint32_t* row = PixelRow(canvas, y);
            for (int x = 0; x < 256; ++x) {
                const uint32_t expected = ReferenceOver(source[y * sourceStride + x], background);
                // Only the low 24 bits are compared, because the top byte of an RGB24 pixel is
                // unused.
                if ((row[x] & 0xFFFFFF) != (expected & 0xFFFFFF) && ++mismatches <= 5) {
                    ADD_FAILURE() << "alpha " << y << " column " << x << " canvas " << d << ": got "
                                  << std::hex << row[x] << " expected " << expected;
                }
            }
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(canvas);
    cairo_surface_destroy(picture);
}

// The picture lands where the stretch would put it, and nothing outside the target's clip changes,
// also when the picture begins above and left of the surface.
TEST(PictureBlend, OneToOnePictureKeepsToItsPlaceAndTheClip) {
    cairo_surface_t* picture = EveryAlphaPicture();
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 80);
    cairo_t* cr = cairo_create(canvas);
    struct Case {
        int32_t x, y;
        Rect clip;
    };
    // Offsets such as -200, -190 put the picture above and left of the canvas, so only its
    // lower-right part lands, and only inside the clip.
    const Case cases[] = {
        {-200, -190, Rect{0, 0, 100, 80}},
        {10, -100, Rect{20, 5, 60, 70}},
        {-150, 3, Rect{0, 0, 30, 30}},
    };
    for (const Case& c : cases) {
        cairo_surface_flush(canvas);
        for (int y = 0; y < 80; ++y)
            std::fill_n(PixelRow(canvas, y), 100, 0xFF336699u);
        cairo_surface_mark_dirty(canvas);
        DrawTarget target{canvas, cr, 100, 80};
        target.clip = c.clip;
        // The clip is set both on the target and on the context; restoring it after drawing lets
        // the next case start unclipped.
        cairo_save(cr);
        cairo_rectangle(cr, c.clip.left, c.clip.top, c.clip.Width(), c.clip.Height());
        cairo_clip(cr);
        DrawPictureStretched(target, picture, c.x, c.y, 256, 256);
        cairo_restore(cr);
        cairo_surface_flush(canvas);
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 100; ++x) {
                uint32_t expected = 0xFF336699u;
                // Outside the clip or the picture the fill must stay; inside, expect the reference
                // blend of the picture pixel at the canvas point minus the offset.
                if (c.clip.Contains(x, y) && Rect{c.x, c.y, c.x + 256, c.y + 256}.Contains(x, y))
                    expected = ReferenceOver(PixelRow(picture, y - c.y)[x - c.x], expected);
                ASSERT_EQ(PixelRow(canvas, y)[x] & 0xFFFFFF, expected & 0xFFFFFF)
                    << "at " << x << ", " << y << " with the picture at " << c.x << ", " << c.y;
            }
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(canvas);
    cairo_surface_destroy(picture);
}

}  // namespace
}  // namespace marlo
