/*
 * Tests the millimetre-to-pixel geometry of the key layout. It covers how ComputeScale turns a
 * window size into scale factors and areas, and how SetKeyRect derives a key's area rectangle,
 * dialog rectangle and handle squares. It also covers the pixel-to-millimetre conversions and the
 * hit tests and overlap check over a KeyTable. Each test builds its own keys; the only shared
 * value is the constant unit scale.
 */
#include <gtest/gtest.h>

#include "model/geometry.h"
#include "model/key_table.h"

namespace marlo {
namespace {

// At this size both scale factors are exactly 1.0, so one millimetre is six pixels and the
// expected rectangles can be worked out by hand.
const Scale kUnit = ComputeScale(1150, 698);

TEST(Geometry, UnitScaleRectanglesAndHandles) {
    EXPECT_EQ(kUnit.ScaleX, 1.0f);
    EXPECT_EQ(kUnit.ScaleY, 1.0f);
    EXPECT_EQ(kUnit.KeyboardArea, (Rect{32, 252, 1118, 666}));
    EXPECT_EQ(kUnit.CanvasRect, (Rect{0, 220, 1150, 698}));

    KeyInfo key;
    // At 6 px per mm, 10 x 5 mm gives a 60 x 30 area rect, and the dialog rect is the same box
    // moved by the keyboard area's corner (32, 252). Handles are 6 x 6 squares centred on corners
    // and edge midpoints; bottom middle is centred on (62, 282).
    SetKeyRect(key, kUnit, 0, 0, 10, 5);
    EXPECT_EQ(key.AreaRect, (Rect{0, 0, 60, 30}));
    EXPECT_EQ(key.DialogRect, (Rect{32, 252, 92, 282}));
    EXPECT_EQ(key.DialogHandles[kHandleTopLeft], (Rect{29, 249, 35, 255}));
    EXPECT_EQ(key.DialogHandles[kHandleBottomMiddle], (Rect{59, 279, 65, 285}));
    EXPECT_EQ(key.AreaHandles[kHandleTopLeft], (Rect{-3, -3, 3, 3}));
    EXPECT_EQ(key.AreaHandles[kHandleMiddleRight], (Rect{57, 12, 63, 18}));
}

// A scale other than 1.0, where the order of truncation matters. The expected values follow the
// single-precision formulas step by step.
TEST(Geometry, NonUnitScaleFollowsTheTruncationOrder) {
    const Scale s = ComputeScale(1366, 705);
    EXPECT_FLOAT_EQ(s.ScaleX, 1366.0f / 1150.0f);
    EXPECT_EQ(s.CanvasRect, (Rect{0, 222, 1366, 704}));
    EXPECT_EQ(s.KeyboardArea, (Rect{38, 254, 1327, 672}));

    KeyInfo key;
    // The right edge comes from x + width: 40 mm x 6 x 1366/1150 is about 285.08, giving 285, one
    // more than 71 plus the truncated width of about 213.8.
    SetKeyRect(key, s, 10, 20, 30, 15);
    EXPECT_EQ(key.AreaRect, (Rect{71, 121, 285, 212}));
    EXPECT_EQ(key.DialogRect, (Rect{109, 375, 323, 466}));
    EXPECT_EQ(key.AreaHandles[kHandleTopLeft], (Rect{67, 117, 74, 123}));
    EXPECT_EQ(key.DialogHandles[kHandleBottomRight], (Rect{319, 462, 326, 468}));
    EXPECT_EQ(key.DialogHandles[kHandleBottomMiddle], (Rect{212, 462, 219, 468}));

    struct Case {
        int32_t pixel;
        int32_t mm;
        int32_t placement;
    };
    // x 46 and y 600 are where truncating the offset first gives a smaller millimetre.
    for (const Case& c :
         {Case{38, 0, 0}, Case{45, 0, 0}, Case{46, 1, 0}, Case{47, 1, 1}, Case{1000, 134, 134}}) {
        EXPECT_EQ(PixelToMmX(s, c.pixel), c.mm) << c.pixel;
        EXPECT_EQ(PixelToMmPlacementX(s, c.pixel), c.placement) << c.pixel;
    }
    for (const Case& c : {Case{255, 0, 0}, Case{262, 1, 1}, Case{300, 7, 7}, Case{600, 57, 56}}) {
        EXPECT_EQ(PixelToMmY(s, c.pixel), c.mm) << c.pixel;
        EXPECT_EQ(PixelToMmPlacementY(s, c.pixel), c.placement) << c.pixel;
    }
    EXPECT_EQ(PixelDeltaToMmX(s, 7), 0);
    EXPECT_EQ(PixelDeltaToMmX(s, 8), 1);
    EXPECT_EQ(PixelDeltaToMmX(s, 15), 2);
    EXPECT_EQ(PixelDeltaToMmX(s, -8), -1);
}

TEST(Geometry, UnitScaleConversions) {
    // At unit scale x becomes (pixel - 32) / 6 mm and y (pixel - 252) / 6. For 1110, 1078 / 6 is
    // 179.67, which gives 179. For 31 the result is -1/6, which truncates to 0, while 25 gives
    // -7/6, which truncates to -1.
    EXPECT_EQ(PixelToMmX(kUnit, 1110), 179);
    EXPECT_EQ(PixelToMmPlacementX(kUnit, 1110), 179);
    EXPECT_EQ(PixelToMmY(kUnit, 300), 8);
    EXPECT_EQ(PixelToMmX(kUnit, 31), 0) << "truncation toward zero, not floor";
    EXPECT_EQ(PixelToMmX(kUnit, 25), -1);
    EXPECT_EQ(PixelDeltaToMmY(kUnit, 30), 5);
    EXPECT_EQ(PixelDeltaToMmX(kUnit, -10), -1);
}

TEST(Geometry, ContainmentIncludesLeftTopAndExcludesRightBottom) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    SetKeyRect(table[3], kUnit, 0, 0, 10, 5);  // DialogRect (32, 252, 92, 282)
    EXPECT_EQ(KeyAtPoint(table, 32, 252), 3);
    EXPECT_EQ(KeyAtPoint(table, 91, 281), 3);
    EXPECT_EQ(KeyAtPoint(table, 92, 260), std::nullopt);
    EXPECT_EQ(KeyAtPoint(table, 40, 282), std::nullopt);
    EXPECT_EQ(KeyAtPoint(table, 31, 260), std::nullopt);
}

TEST(Geometry, LowerSlotWinsOverlapsOfKeysAndHandles) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    SetKeyRect(table[5], kUnit, 10, 10, 20, 20);
    SetKeyRect(table[2], kUnit, 15, 15, 20, 20);
    // 20 mm from the keyboard area's corner lies inside both keys, since slot 5 spans 10 to 30 mm
    // and slot 2 spans 15 to 35 mm.
    const int x = 32 + 6 * 20;
    const int y = 252 + 6 * 20;
    EXPECT_EQ(KeyAtPoint(table, x, y), 2);

    // On a 1 x 1 mm key the handles overlap; the lowest number wins.
    KeyInfo tiny;
    SetKeyRect(tiny, kUnit, 0, 0, 1, 1);  // DialogRect (32, 252, 38, 258)
    EXPECT_EQ(HandleAtPoint(tiny, 32, 252), kHandleTopLeft);
    EXPECT_EQ(HandleAtPoint(tiny, 34, 252), kHandleTopLeft);  // also inside handle 1
    EXPECT_EQ(HandleAtPoint(tiny, 37, 252), kHandleTopMiddle);
    EXPECT_EQ(HandleAtPoint(tiny, 38, 258), kHandleBottomRight);
    EXPECT_EQ(HandleAtPoint(tiny, 60, 260), std::nullopt);
}

TEST(Geometry, OverlapNeedsSharedAreaNotJustATouchingEdge) {
    struct Case {
        int32_t secondX;
        int32_t secondWidth;
        bool overlap;
    };
    // The first key spans x 10 to 30 mm and y 10 to 20 mm, and the second spans y 12 to 15 mm, so
    // only x decides. Starting at 30 or ending at 10 only touches an edge, and a zero width leaves
    // slot 59 free.
    for (const Case& c : {Case{30, 10, false}, Case{29, 10, true}, Case{5, 5, false},
                          Case{5, 6, true}, Case{20, 0, false}}) {
        KeyTable table;
        ResetKeyTable(table, kUnit);
        SetKeyRect(table[0], kUnit, 10, 10, 20, 10);
        SetKeyRect(table[59], kUnit, c.secondX, 12, c.secondWidth, 3);
        EXPECT_EQ(KeysOverlap(table), c.overlap) << c.secondX << " " << c.secondWidth;
    }
}

TEST(Geometry, HugeValuesSaturateInsteadOfOverflowing) {
    KeyInfo key;
    // Pixel edges computed from these millimetres would overflow int32_t; the record keeps the raw
    // X while the rectangle is held at the largest int.
    SetKeyRect(key, kUnit, 2147483647, -2147483647 - 1, 2147483647, 5);
    EXPECT_EQ(key.X, 2147483647);
    EXPECT_EQ(key.AreaRect.left, 2147483647);
    EXPECT_TRUE(key.AreaRect.IsEmpty());
}

TEST(Geometry, ScaleIsAValueSoSeveralCoexist) {
    const Scale big = ComputeScale(2300, 1396);
    KeyInfo a;
    KeyInfo b;
    SetKeyRect(a, kUnit, 1, 1, 1, 1);
    SetKeyRect(b, big, 1, 1, 1, 1);
    EXPECT_EQ(a.AreaRect, (Rect{6, 6, 12, 12}));
    EXPECT_EQ(b.AreaRect, (Rect{12, 12, 24, 24}));
}

}  // namespace
}  // namespace marlo
