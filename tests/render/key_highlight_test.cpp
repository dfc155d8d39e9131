/*
 * Tests the screen-only overlays for keys: the highlight wash and the clash outline with its
 * corner. Each test renders a canvas, copies the frame with CopyOf and draws the overlay onto that
 * copy, so the renderer's own surface can be compared byte for byte with Bytes to show it was left
 * untouched. At scale 1 a millimetre is six pixels from an origin of 32, so a key at (10, 5) mm of
 * size 10 x 10 covers pixels (92, 62) up to, but not including, (152, 122).
 */
#include "render/key_highlight.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "canvas_test_support.h"

namespace marlo {
namespace {

using test::At;
using test::ScaleOneCanvas;

// A copy of a rendered frame, as the screen holds it.
cairo_surface_t* CopyOf(cairo_surface_t* frame) {
    const int width = cairo_image_surface_get_width(frame);
    const int height = cairo_image_surface_get_height(frame);
    // The copy is a new surface of the same size that the frame is painted onto, so drawing on it
    // leaves the renderer's surface as it was.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, frame, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    return copy;
}

std::vector<unsigned char> Bytes(cairo_surface_t* surface) {
    // Pending drawing must reach memory before the buffer is read. The size is stride times
    // height, so any padding at the ends of rows is compared too.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const size_t size = static_cast<size_t>(cairo_image_surface_get_stride(surface)) *
                        static_cast<size_t>(cairo_image_surface_get_height(surface));
    return {data, data + size};
}

void Light(cairo_surface_t* target, const ScaleOneCanvas& c, std::vector<int> slots) {
    cairo_t* cr = cairo_create(target);
    // The slots are passed straight through, so a test can mix in free and out-of-range slots. The
    // flush afterwards lets At and Bytes read what was drawn.
    DrawKeyHighlights(cr, c.table, slots, c.scale);
    cairo_destroy(cr);
    cairo_surface_flush(target);
}

TEST(KeyHighlight, LightsOnlyTheGivenUsedKeysInsideTheirRectangles) {
    ScaleOneCanvas c;
    c.settings.ShowGrid = 0;
    c.AddKey(3, 10, 5, 10, 10);  // surface pixels (92, 62) to (152, 122)
    c.AddKey(4, 40, 5, 10, 10);  // not lit: (300, 90) is on it
    cairo_surface_t* screen = CopyOf(c.Render());
    // The key face before lighting, used to show that the centre changes.
    const Colour face = At(screen, 120, 90);
    // Just outside the key's rectangle, on all four sides.
    const std::pair<int, int> outside[] = {{91, 61}, {152, 122}, {152, 62}, {91, 121}, {300, 90}};
    std::vector<Colour> outsideBefore;
    for (const auto& [x, y] : outside)
        outsideBefore.push_back(At(screen, x, y));

    // Only slot 3 is a used key here: slot 7 is free, and -1 and kSlotCount lie outside the table.
    // The test expects all three to be passed over without error.
    Light(screen, c, {3, 7 /* free */, -1, kSlotCount});

    for (const auto& [x, y] : {std::pair{92, 62}, {151, 121}, {94, 100}, {120, 119}})
        EXPECT_EQ(At(screen, x, y), kKeyHighlightColour) << x << "," << y;
    // The edges are solid highlight colour while the centre becomes a third colour, neither the
    // face nor the highlight, so the inside is washed rather than filled.
    const Colour wash = At(screen, 120, 90);
    EXPECT_NE(wash, face);
    EXPECT_NE(wash, kKeyHighlightColour);
    for (size_t i = 0; i < std::size(outside); ++i) {
        const auto& [x, y] = outside[i];
        EXPECT_EQ(At(screen, x, y), outsideBefore[i]) << x << "," << y;
    }
    cairo_surface_destroy(screen);
}

TEST(KeyHighlight, NeitherTheRenderersFrameNorTheLegendSheetShowsLitKeys) {
    ScaleOneCanvas c;
    c.AddKey(3, 10, 5, 10, 10);
    // From (170, 60) mm a 40 x 40 key runs past the surface; drawing its highlight must stay
    // within the image.
    c.AddKey(5, 170, 60, 40, 40);  // reaches past the canvas: clipped, not overflowing
    cairo_surface_t* frame = c.Render();
    const std::vector<unsigned char> before = Bytes(frame);
    cairo_surface_t* screen = CopyOf(frame);
    Light(screen, c, {3, 5});
    EXPECT_NE(Bytes(screen), before);
    EXPECT_EQ(Bytes(c.renderer.Surface()), before);
    cairo_surface_destroy(screen);

    ScaleOneCanvas fresh;
    fresh.AddKey(3, 10, 5, 10, 10);
    fresh.AddKey(5, 170, 60, 40, 40);
    // A canvas that never had keys lit must give the same legend sheet, byte for byte.
    EXPECT_EQ(Bytes(c.RenderSheet()), Bytes(fresh.RenderSheet()));
}

// Key3 clashes with Key4; Key5 is not marked. At scale 1 the corner is 18 pixels.
TEST(KeyHighlight, ClashMarksAreARedOutlineAndCornerOnTheScreenOnly) {
    ScaleOneCanvas c;
    c.settings.ShowGrid = 0;
    c.AddKey(3, 10, 5, 10, 10);  // surface pixels (92, 62) to (152, 122)
    c.AddKey(4, 40, 5, 10, 10);  // (272, 62) to (332, 122)
    c.AddKey(5, 70, 5, 10, 10);
    cairo_surface_t* frame = c.Render();
    const std::vector<unsigned char> before = Bytes(frame);
    cairo_surface_t* screen = CopyOf(frame);
    // All three colours are read before the marks are drawn, so each check below compares against
    // the unmarked frame.
    const Colour face = At(screen, 120, 100);
    const Colour outside = At(screen, 91, 61);
    const Colour unmarked = At(screen, 452, 62);

    const std::vector<int> slots{3, 4, 7 /* free */, -1, kSlotCount};
    cairo_t* cr = cairo_create(screen);
    DrawKeyClashMarks(cr, c.table, slots, c.scale);
    cairo_destroy(cr);
    cairo_surface_flush(screen);

    // The outline's two pixels on each side, the corner's full width along the top.
    for (const auto& [x, y] : {std::pair{92, 100},
                               {93, 100},
                               {120, 121},
                               {150, 100},
                               {135, 62},
                               {146, 66},
                               {272, 100},
                               {331, 121}})
        EXPECT_EQ(At(screen, x, y), kKeyClashColour) << x << "," << y;
    // Pixel 94 is just inside the two-pixel outline, which covers 92 and 93.
    EXPECT_EQ(At(screen, 94, 100), face);
    EXPECT_EQ(At(screen, 136, 70), face);  // below the corner's slope
    EXPECT_EQ(At(screen, 120, 100), face);
    EXPECT_EQ(At(screen, 91, 61), outside);
    // (452, 62) is Key5's top-left corner, and slot 5 is not in the list.
    EXPECT_EQ(At(screen, 452, 62), unmarked);
    EXPECT_EQ(Bytes(c.renderer.Surface()), before);
    cairo_surface_destroy(screen);
}

}  // namespace
}  // namespace marlo
