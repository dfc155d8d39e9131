#include "sheet/key_shape.h"

#include <gtest/gtest.h>

namespace marlo {
namespace {

KeyInfo Key(int32_t x, int32_t y, int32_t w, int32_t h, int32_t border, int32_t corner) {
    KeyInfo key;
    key.X = x;
    key.Y = y;
    key.Width = w;
    key.Height = h;
    key.BorderThickness = border;
    key.RoundCornerRadius = corner;
    return key;
}

void ExpectRect(const MmRect& got, double left, double top, double width, double height,
                const char* what) {
    EXPECT_NEAR(got.left, left, 1e-9) << what;
    EXPECT_NEAR(got.top, top, 1e-9) << what;
    EXPECT_NEAR(got.width, width, 1e-9) << what;
    EXPECT_NEAR(got.height, height, 1e-9) << what;
}

// Borders, corners and picture boxes in millimetres: a layout pixel is a sixth of one.
TEST(KeyShape, FollowsTheCanvasGeometryInMillimetres) {
    const struct {
        const char* name;
        KeyInfo key;
        MmRect path;
        double pen;
        double rx;
        double ry;
        std::optional<MmRect> picture;
        MmRect outline;
    } cases[] = {
        // A 3-pixel border lies inside the key: the path is inset by half of it.
        {"border",
         Key(10, 20, 30, 12, 3, 12),
         {10.25, 20.25, 29.5, 11.5},
         0.5,
         1.0,
         1.0,
         MmRect{10.5, 20.5, 29.0, 11.0},
         {10, 20, 30, 12}},
        // No border: the face alone, the picture over the whole key.
        {"no border",
         Key(0, 0, 6, 4, 0, 0),
         {0, 0, 6, 4},
         0.0,
         0.0,
         0.0,
         MmRect{0, 0, 6, 4},
         {0, 0, 6, 4}},
        // Corners wider than the key are held to its width and height: quarter ellipses.
        {"corner wider than the key",
         Key(0, 0, 4, 2, 0, 60),
         {0, 0, 4, 2},
         0.0,
         2.0,
         1.0,
         MmRect{0, 0, 4, 2},
         {0, 0, 4, 2}},
        // A negative border moves the outline out of the key, drawn with the thinnest pen.
        {"negative border",
         Key(5, 5, 10, 10, -6, 0),
         {4.5, 4.5, 11, 11},
         kHairlineMm,
         0.0,
         0.0,
         MmRect{4, 4, 12, 12},
         {4.5 - kHairlineMm / 2, 4.5 - kHairlineMm / 2, 11 + kHairlineMm, 11 + kHairlineMm}},
        // A border as wide as the key leaves no room for a picture.
        {"border fills the key",
         Key(0, 0, 1, 1, 3, 0),
         {0.25, 0.25, 0.5, 0.5},
         0.5,
         0.0,
         0.0,
         std::nullopt,
         {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        const KeyShape shape = KeyShapeOf(c.key);
        ExpectRect(shape.path, c.path.left, c.path.top, c.path.width, c.path.height, c.name);
        EXPECT_NEAR(shape.penMm, c.pen, 1e-9) << c.name;
        EXPECT_NEAR(shape.cornerRxMm, c.rx, 1e-9) << c.name;
        EXPECT_NEAR(shape.cornerRyMm, c.ry, 1e-9) << c.name;
        ASSERT_EQ(shape.picture.has_value(), c.picture.has_value()) << c.name;
        if (c.picture)
            ExpectRect(*shape.picture, c.picture->left, c.picture->top, c.picture->width,
                       c.picture->height, c.name);
        ExpectRect(shape.outline, c.outline.left, c.outline.top, c.outline.width, c.outline.height,
                   c.name);
    }
    // The cut follows the outer edge of a rounded border: the path's corner grown by half the pen.
    const KeyShape rounded = KeyShapeOf(Key(10, 20, 30, 12, 3, 12));
    EXPECT_NEAR(rounded.outlineRxMm, 1.25, 1e-9);
    EXPECT_NEAR(rounded.outlineRyMm, 1.25, 1e-9);
}

TEST(KeyShape, KeysFarBeyondTheSurfaceStayInRange) {
    const KeyShape shape =
        KeyShapeOf(Key(INT32_MAX - 5, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX));
    for (const double v : {shape.path.left, shape.path.top, shape.path.width, shape.path.height,
                           shape.penMm, shape.cornerRxMm, shape.outline.width})
        EXPECT_LE(std::abs(v), 1.0e6);
}

}  // namespace
}  // namespace marlo
