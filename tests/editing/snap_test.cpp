#include "editing/snap.h"

#include <gtest/gtest.h>

#include <vector>

#include "editing/mouse_editing.h"
#include "model/geometry.h"

namespace marlo {
namespace {

// Both scales 1: six pixels a millimetre, the keyboard area from client (32, 252).
const Scale kUnit = ComputeScale(1150, 698);

int32_t PxX(int32_t mm) {
    return 32 + 6 * mm + 3;
}
int32_t PxY(int32_t mm) {
    return 252 + 6 * mm + 3;
}

TEST(Snap, ASpanSnapsItsNearestEdgeOrCentreByAtMostAMillimetre) {
    struct Case {
        const char* name;
        int64_t start, end;
        std::vector<int64_t> lines;  // half millimetres
        AxisSnap expected;
    };
    const Case cases[] = {
        {"nothing near", 10, 30, {0, 100}, {}},
        {"start one millimetre short of a line", 10, 30, {18}, {-1, 18}},
        {"end one millimetre short of a line", 10, 30, {62}, {1, 62}},
        {"centre on a key's centre", 10, 30, {42}, {1, 42}},
        {"already on a line", 10, 30, {20}, {0, 20}},
        {"two millimetres is too far", 10, 30, {16, 64}, {}},
        {"half a millimetre cannot be reached", 10, 31, {20 + 1}, {}},
        {"the nearer line wins", 10, 30, {22, 60}, {0, 60}},
        {"a tie goes to the start", 10, 30, {22, 58}, {1, 22}},
        {"a resized edge is a span of no length", 45, 45, {88}, {-1, 88}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapSpan(c.start, c.end, c.lines), c.expected) << c.name;
}

TEST(Snap, LinesAreOtherKeysEdgesAndCentresAndTheSurfaceEdges) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    SetKeyRect(table[0], kUnit, 10, 20, 20, 11);
    SetKeyRect(table[1], kUnit, 50, 5, 10, 10);
    const SnapLines lines = SnapLinesFor(table, KeySelection::Only(1));
    EXPECT_EQ(lines.X, (std::vector<int64_t>{0, 362, 20, 40, 60}));
    EXPECT_EQ(lines.Y, (std::vector<int64_t>{0, 138, 40, 51, 62}));
}

class SnapDrag : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeyTable(table, kUnit);
        SetKeyRect(table[0], kUnit, 10, 10, 20, 10);  // the key that stays
        SetKeyRect(table[1], kUnit, 50, 30, 16, 8);   // the key moved or resized
        table.Selection = KeySelection::Only(1);
        mouse.SnapToKeys = true;
    }
    KeyTable table;
    MouseEditingState mouse;
};

TEST_F(SnapDrag, AMovedKeySnapsToTheNearestLineAndShowsAGuide) {
    struct Case {
        const char* name;
        bool snapOn, altHeld;
        int32_t toX, toY;  // the press at (55, 35) dragged here
        int32_t x, y;
        std::optional<int64_t> guideX, guideY;
    };
    const Case cases[] = {
        // Left edge 31 is a millimetre right of key 0's right edge 30; top 21 of its bottom 20.
        {"both axes", true, false, 36, 26, 30, 20, 60, 40},
        {"off: exactly where the pointer puts it", false, false, 36, 26, 31, 21, {}, {}},
        {"Alt held", true, true, 36, 26, 31, 21, {}, {}},
        // Left 13: the centre 21 and the right edge 29 are both a millimetre from key 0's centre
        // 20 and right edge 30; the centre wins the tie.
        {"centres", true, false, 18, 55, 12, 50, 40, {}},
        // Right edge 180 is a millimetre from the surface's edge.
        {"surface edge", true, false, 169, 50, 165, 45, 362, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        mouse.SnapToKeys = c.snapOn;
        mouse.SnapSuspended = c.altHeld;
        HandleLeftButtonDown(mouse, table, kUnit, PxX(55), PxY(35));
        HandleMouseMove(mouse, table, kUnit, true, PxX(c.toX), PxY(c.toY));
        EXPECT_EQ(table[1].X, c.x) << c.name;
        EXPECT_EQ(table[1].Y, c.y) << c.name;
        EXPECT_EQ(mouse.GuideX, c.guideX) << c.name;
        EXPECT_EQ(mouse.GuideY, c.guideY) << c.name;
        HandleLeftButtonUp(mouse, table, kUnit, PxX(c.toX), PxY(c.toY));
        EXPECT_EQ(mouse.GuideX, std::nullopt) << c.name << ": the guides go with the release";
        EXPECT_EQ(mouse.GuideY, std::nullopt) << c.name;
    }
}

TEST_F(SnapDrag, AResizedEdgeSnapsButNeverBelowTheSmallestKey) {
    // The bottom-right handle, as a hover over it leaves the state.
    mouse.ActiveHandle = kHandleBottomRight;
    mouse.CursorKind = MouseCursor::SizeNwse;
    HandleLeftButtonDown(mouse, table, kUnit, PxX(66), PxY(38));
    ASSERT_TRUE(mouse.ResizingKey);
    HandleMouseMove(mouse, table, kUnit, true, PxX(119), PxY(59));
    EXPECT_EQ(table[1].Width, 69) << "119 is not near a line";
    EXPECT_EQ(mouse.GuideX, std::nullopt);
    HandleMouseMove(mouse, table, kUnit, true, PxX(180), PxY(19));
    EXPECT_EQ(table[1].Width, 131) << "the surface's edge at 181";
    EXPECT_EQ(mouse.GuideX, 362);
    // 19 snaps to key 0's bottom edge at 20, above the key's top: it stops at the smallest size.
    EXPECT_EQ(table[1].Height, 4);
    EXPECT_EQ(mouse.GuideY, std::nullopt);
    HandleMouseMove(mouse, table, kUnit, true, PxX(70), PxY(68));
    EXPECT_EQ(table[1].Height, 39) << "the bottom edge on the surface's at 69";
    EXPECT_EQ(mouse.GuideY, 138);
    HandleLeftButtonUp(mouse, table, kUnit, PxX(70), PxY(68));
    EXPECT_EQ(mouse.GuideY, std::nullopt);
}

}  // namespace
}  // namespace marlo
