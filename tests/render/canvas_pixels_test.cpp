#include <gtest/gtest.h>

#include <limits>

#include "canvas_test_support.h"
#include "render/canvas_drawing.h"
#include "temp_folder.h"

namespace marlo {
namespace {

using test::At;

constexpr Colour kWhite = 0xFFFFFF;

constexpr Colour kTopLeft = 0x0000C0;
constexpr Colour kTopRight = 0x00C000;
constexpr Colour kBottomLeft = 0xC00000;
constexpr Colour kBottomRight = 0xC0C0C0;

class CanvasPixels : public ::testing::Test, public test::ScaleOneCanvas {
protected:
    // A 2 x 2 picture with one colour per quadrant, in picture_.
    void ScratchPicture() {
        picture_ = folder_.File("quadrants.png");
        ASSERT_TRUE(
            test::WriteQuadrantPng(picture_, kTopLeft, kTopRight, kBottomLeft, kBottomRight));
    }

    test::TempFolder folder_;
    std::string picture_;
};

TEST_F(CanvasPixels, SurfaceHasCanvasSizeAndIsReused) {
    cairo_surface_t* first = Render();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(first), 1150);
    EXPECT_EQ(cairo_image_surface_get_height(first), 478);
    EXPECT_EQ(Render(), first);
}

TEST_F(CanvasPixels, KeyboardOutlineRunsThroughItsFourCorners) {
    settings.ShowGrid = 0;
    cairo_surface_t* s = Render();
    for (auto [x, y] : {std::pair{32, 32},
                        {1118, 32},
                        {1118, 446},
                        {32, 446},
                        {500, 32},
                        {1118, 200},
                        {500, 446},
                        {32, 200}})
        EXPECT_EQ(At(s, x, y), kKeyboardOutline) << x << "," << y;
    for (auto [x, y] : {std::pair{31, 32}, {1119, 32}, {1118, 447}, {33, 33}, {1117, 445}})
        EXPECT_EQ(At(s, x, y), kWhite) << x << "," << y;
}

TEST_F(CanvasPixels, CornerMarkIsAWhiteTriangleOutlinedInBlack) {
    settings.BackgroundColor = 0x404040;
    settings.ShowGrid = 0;
    cairo_surface_t* s = Render();
    // Outline: top edge up to the corner point, the diagonal back, the left edge up again.
    for (auto [x, y] :
         {std::pair{0, 0}, {15, 0}, {16, 0}, {15, 1}, {8, 8}, {1, 15}, {0, 16}, {0, 1}})
        EXPECT_EQ(At(s, x, y), kCornerMarkOutline) << x << "," << y;
    for (auto [x, y] : {std::pair{1, 1}, {14, 1}, {1, 14}, {7, 7}})
        EXPECT_EQ(At(s, x, y), kCornerMarkFill) << x << "," << y;
    for (auto [x, y] : {std::pair{17, 0}, {16, 1}, {9, 8}, {0, 17}, {1, 16}})
        EXPECT_EQ(At(s, x, y), 0x404040u) << x << "," << y;
}

TEST_F(CanvasPixels, GridDotsStartOneMillimetreIn) {
    cairo_surface_t* s = Render();
    EXPECT_EQ(At(s, 38, 32), kGridColour);
    EXPECT_EQ(At(s, 1118, 446), kGridColour);  // last column, last row
    EXPECT_EQ(At(s, 44, 38), kGridColour);
    EXPECT_EQ(At(s, 41, 38), kWhite);
    // No dot in the column of the area's left edge: the outline shows there.
    EXPECT_EQ(At(s, 32, 40), kKeyboardOutline);
}

TEST_F(CanvasPixels, RulerTicksStopBeforeTheirEndPoint) {
    cairo_surface_t* s = Render();
    struct Tick {
        int32_t y;
        int32_t end;  // first column left of the tick
    };
    // Long every centimetre, medium every half, short every millimetre.
    for (Tick t : {Tick{32, 13}, Tick{92, 13}, Tick{62, 19}, Tick{38, 25}, Tick{422, 19}}) {
        EXPECT_EQ(At(s, t.end + 1, t.y), kGridColour) << t.y;
        EXPECT_EQ(At(s, t.end, t.y), kWhite) << t.y;
    }
    // Top ruler: x 32 + 6n, pointing up from row 32.
    EXPECT_EQ(At(s, 32, 14), kGridColour);
    EXPECT_EQ(At(s, 32, 13), kWhite);
    EXPECT_EQ(At(s, 38, 26), kGridColour);
    EXPECT_EQ(At(s, 38, 25), kWhite);
    EXPECT_EQ(At(s, 62, 20), kGridColour);
    EXPECT_EQ(At(s, 62, 19), kWhite);
}

TEST_F(CanvasPixels, RulerLabelsSitAtTheirCorners) {
    cairo_surface_t* s = Render();
    // "(cm)" labels: their ink lies right of and below the given top-left points.
    // Regions clear of the ticks and of the neighbouring number labels.
    const Rect left = test::InkBox(s, Rect{0, 420, 20, 478}, kWhite);
    EXPECT_FALSE(left.IsEmpty());
    EXPECT_GE(left.left, 15);
    EXPECT_GE(left.top, 446);
    const Rect top = test::InkBox(s, Rect{1136, 0, 1150, 31}, kWhite);
    EXPECT_FALSE(top.IsEmpty());
    EXPECT_GE(top.top, 21);
}

TEST_F(CanvasPixels, GridOffLeavesEverythingElse) {
    settings.ShowGrid = 0;
    cairo_surface_t* s = Render();
    EXPECT_EQ(test::InkBox(s, Rect{0, 17, 31, 478}, kWhite), Rect{});   // no left ruler
    EXPECT_EQ(test::InkBox(s, Rect{17, 0, 1150, 31}, kWhite), Rect{});  // no top ruler
    EXPECT_EQ(At(s, 44, 38), kWhite);
    EXPECT_EQ(At(s, 38, 32), kKeyboardOutline);
}

TEST_F(CanvasPixels, BorderIsInsetHalfThePenAndPictureFitsInsideIt) {
    ScratchPicture();
    settings.ShowGrid = 0;
    KeyInfo& key = AddKey(0, 10, 5, 10, 10);  // AreaRect (60, 30, 120, 90)
    ASSERT_EQ(key.AreaRect, (Rect{60, 30, 120, 90}));
    key.BorderThickness = 5;
    key.BorderColor = 0x0000FF;
    key.FillColor = 0x00FF00;
    key.Image = picture_;
    cairo_surface_t* s = Render();
    // Key on the surface: (92, 62) to (152, 122); path (94, 64, 150, 120), pen 5 wide.
    for (auto [x, y] : {std::pair{92, 62}, {96, 90}, {151, 90}, {147, 90}, {120, 62}, {120, 121}})
        EXPECT_EQ(At(s, x, y), 0x0000FFu) << x << "," << y;
    EXPECT_EQ(At(s, 91, 90), kWhite);
    EXPECT_EQ(At(s, 152, 90), kWhite);
    // Picture destination (97, 67), 50 x 50: each source pixel becomes 25 x 25.
    EXPECT_EQ(At(s, 97, 67), kTopLeft);
    EXPECT_EQ(At(s, 121, 91), kTopLeft);
    EXPECT_EQ(At(s, 122, 67), kTopRight);
    EXPECT_EQ(At(s, 97, 92), kBottomLeft);
    EXPECT_EQ(At(s, 146, 116), kBottomRight);
    EXPECT_EQ(At(s, 147, 116), 0x0000FFu);
}

TEST_F(CanvasPixels, ZeroBorderShowsOnlyTheFillAndAPictureOverTheWholeKey) {
    ScratchPicture();
    settings.ShowGrid = 0;
    KeyInfo& plain = AddKey(0, 10, 5, 10, 10);
    plain.BorderThickness = 0;
    plain.BorderColor = 0x0000FF;
    plain.FillColor = 0x00FF00;
    KeyInfo& pictured = AddKey(1, 30, 5, 10, 10);  // AreaRect (180, 30, 240, 90)
    pictured.BorderThickness = 0;
    pictured.Image = picture_;
    cairo_surface_t* s = Render();
    // Every pixel of the key is its fill: no border of another colour.
    for (int32_t y = 62; y < 122; ++y) {
        for (int32_t x = 92; x < 152; ++x)
            ASSERT_EQ(At(s, x, y), 0x00FF00u) << x << "," << y;
    }
    EXPECT_EQ(At(s, 152, 90), kWhite);
    EXPECT_EQ(At(s, 212, 62), kTopLeft);
    EXPECT_EQ(At(s, 271, 62), kTopRight);
    EXPECT_EQ(At(s, 212, 121), kBottomLeft);
    EXPECT_EQ(At(s, 271, 121), kBottomRight);
}

TEST_F(CanvasPixels, TranslucentPictureBlendsOverTheFace) {
    settings.ShowGrid = 0;
    picture_ = folder_.File("translucent.png");
    cairo_surface_t* half = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
    cairo_t* cr = cairo_create(half);
    cairo_set_source_rgba(cr, 1.0, 0.0, 0.0, 0.5);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(half, picture_.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(half);
    KeyInfo& key = AddKey(0, 10, 5, 10, 10);
    key.FillColor = 0x00FF00;
    key.Image = picture_;
    const Colour c = At(Render(), 120, 90);
    EXPECT_NEAR(RedOf(c), 128, 2);
    EXPECT_NEAR(GreenOf(c), 127, 2);
    EXPECT_EQ(BlueOf(c), 0);
}

TEST_F(CanvasPixels, MissingPicturesAreSkipped) {
    settings.BackgroundImage = "/nonexistent/background.png";
    settings.BackgroundColor = 0x336699;
    KeyInfo& key = AddKey(0, 10, 5, 10, 10);
    key.FillColor = 0x00FF00;
    key.Image = "/nonexistent/key.png";
    cairo_surface_t* s = Render();
    EXPECT_EQ(At(s, 500, 300), 0x336699u);
    EXPECT_EQ(At(s, 120, 90), 0x00FF00u);
}

TEST_F(CanvasPixels, BackgroundPictureStretchesOverTheWholeStrip) {
    ScratchPicture();
    settings.BackgroundImage = picture_;
    settings.ShowGrid = 0;
    cairo_surface_t* s = Render();
    EXPECT_EQ(At(s, 20, 20), kTopLeft);
    EXPECT_EQ(At(s, 1149, 0), kTopRight);
    EXPECT_EQ(At(s, 0, 477), kBottomLeft);
    EXPECT_EQ(At(s, 1149, 477), kBottomRight);
    EXPECT_EQ(At(s, 574, 238), kTopLeft);
    EXPECT_EQ(At(s, 575, 239), kBottomRight);
}

TEST_F(CanvasPixels, OverlapIsYellowWithRedHatchAndEdgeContactIsNot) {
    settings.ShowGrid = 0;
    AddKey(0, 10, 5, 20, 10);   // (60, 30, 180, 90)
    AddKey(1, 20, 10, 20, 10);  // (120, 60, 240, 120): overlap (120, 60, 180, 90)
    AddKey(2, 40, 10, 10, 10);  // touches slot 1's right edge only
    cairo_surface_t* s = Render();
    // Overlap on the surface: (152, 92) to (212, 122).
    EXPECT_EQ(At(s, 152, 92), kOverlapFill);
    EXPECT_EQ(At(s, 211, 121), kOverlapFill);
    int hatch = 0;
    int yellow = 0;
    for (int32_t y = 93; y < 121; ++y) {
        for (int32_t x = 153; x < 211; ++x) {
            const Colour c = At(s, x, y);
            if ((x + y) % 8 == 7) {
                EXPECT_EQ(c, kOverlapHatch) << x << "," << y;
                ++hatch;
            } else {
                EXPECT_EQ(c, kOverlapFill) << x << "," << y;
                ++yellow;
            }
        }
    }
    EXPECT_GT(hatch, 0);
    EXPECT_GT(yellow, hatch);
    // Along the shared edge of slots 1 and 2 (x 272) nothing yellow.
    for (int32_t y = 92; y < 122; ++y) {
        EXPECT_NE(At(s, 271, y), kOverlapFill);
        EXPECT_NE(At(s, 272, y), kOverlapFill);
    }
}

TEST_F(CanvasPixels, SelectedKeyShowsHandlesAndLiesAboveHigherSlots) {
    settings.ShowGrid = 0;
    KeyInfo& selected = AddKey(0, 10, 5, 10, 10);  // (60, 30, 120, 90)
    selected.FillColor = 0x00FF00;
    AddKey(1, 15, 5, 10, 10).FillColor = 0x808000;  // (90, 30, 150, 90)
    table.Selection = KeySelection::Only(0);
    cairo_surface_t* s = Render();
    // Handles are 6 x 6 squares centred on the corners and midpoints; those on the left side lie
    // clear of the overlap mark.
    for (int handle : {kHandleTopLeft, kHandleMiddleLeft, kHandleBottomLeft}) {
        const Rect& h = selected.AreaHandles[static_cast<size_t>(handle)];
        EXPECT_EQ(At(s, h.left + 32, h.top + 32), kHandleColour);
        EXPECT_EQ(At(s, h.right + 31, h.bottom + 31), kHandleColour);
    }
    EXPECT_EQ(At(s, 88, 58), kWhite);  // just outside the top-left handle
    // The right-middle handle reaches into slot 1 beyond the overlap: drawn again on top.
    EXPECT_EQ(At(s, 154, 92), kHandleColour);
    // Handles follow the key's mark, not which key is selected.
    table.Selection.Unmark(0);
    s = Render();
    EXPECT_EQ(At(s, 89, 59), kWhite);
}

TEST_F(CanvasPixels, KeysFarBeyondTheSurfaceDrawTheirVisiblePart) {
    settings.ShowGrid = 0;
    // Rectangles from layout files are not clamped: these cover the whole canvas and beyond.
    KeyInfo& a = AddKey(0, -300000000, -300000000, 600000000, 600000000);
    a.FillColor = 0x00FF00;
    a.RoundCornerRadius = 2000000000;
    a.Label = "huge";
    AddKey(1, -100000000, -100000000, 300000000, 300000000).BorderThickness = 1000000;
    cairo_surface_t* s = Render();
    ASSERT_NE(s, nullptr);
    // Both keys cover everything, so the overlap mark fills the canvas.
    EXPECT_EQ(At(s, 600, 200), (600 + 200) % 8 == 7 ? kOverlapHatch : kOverlapFill);
}

// A border as thick as the number range allows, with a negative corner, could send Cairo
// coordinates beyond its fixed-point range and write outside the surface. Borders over a million
// pixels are drawn a million wide, which leaves this key's inset border far off the canvas.
TEST_F(CanvasPixels, BorderAtTheNumberLimitStaysInsideTheSurface) {
    settings.ShowGrid = 0;
    KeyInfo& key = AddKey(0, -300000000, -300000000, 600000000, 600000000);
    key.FillColor = 0x00FF00;
    key.BorderColor = 0x0000FF;
    key.BorderThickness = std::numeric_limits<int32_t>::max();
    key.RoundCornerRadius = -1828716544;
    key.Label.clear();
    for (cairo_surface_t* s : {Render(), RenderSheet()}) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(At(s, 600, 200), 0x00FF00u);
    }
}

TEST_F(CanvasPixels, LegendSheetHasFrameAndNoScreenOnlyMarks) {
    KeyInfo& key = AddKey(0, 10, 5, 10, 10);
    key.FillColor = 0x00FF00;
    table.Selection = KeySelection::Only(0);
    cairo_surface_t* s = RenderSheet();
    for (auto [x, y] : {std::pair{0, 0},
                        {1149, 0},
                        {1149, 477},
                        {0, 477},
                        {575, 0},
                        {575, 477},
                        {0, 200},
                        {1149, 200}})
        EXPECT_EQ(At(s, x, y), kExportFrame) << x << "," << y;
    EXPECT_EQ(At(s, 1, 1), kCornerMarkFill);
    EXPECT_EQ(At(s, 575, 1), kWhite);
    EXPECT_EQ(At(s, 38, 32), kWhite);                                  // no grid
    EXPECT_EQ(At(s, 500, 32), kWhite);                                 // no outline
    EXPECT_EQ(test::InkBox(s, Rect{2, 18, 31, 470}, kWhite), Rect{});  // no ruler
    EXPECT_EQ(At(s, 89, 59), kWhite);                                  // no handles
    EXPECT_EQ(At(s, 120, 90), 0x00FF00u);
    EXPECT_TRUE(table.Selection.IsMarked(0));  // the caller's table is left alone
}

}  // namespace
}  // namespace marlo
