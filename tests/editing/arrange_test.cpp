/*
 * Tests the arrange commands, which align, resize and distribute the selected keys. The helpers
 * put boxes into slots 0, 1, 2… and select them in that order, so the last box is the primary key
 * that align and same-size actions copy from. Each case compares rectangles after ArrangeCommand
 * and checks the result it reports. CanArrange decides when an action is available. A key that
 * would cross the surface's edge is held at that edge and named in one log line.
 */
#include "editing/arrange.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/geometry.h"

namespace marlo {
namespace {

// A bare rectangle with equality, and a stream operator so gtest can print mismatches.
struct Box {
    int32_t x, y, w, h;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.x << "," << b.y << " " << b.w << "x" << b.h << ")";
}

// Keys in slots 0, 1, 2... selected in that order, so the last one is the primary key.
KeyTable TableOf(const std::vector<Box>& boxes) {
    KeyTable table;
    const Scale scale;
    ResetKeyTable(table, scale);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        SetKeyRect(table[static_cast<int>(i)], scale, b.x, b.y, b.w, b.h);
        table.Selection.Add(static_cast<int>(i));
    }
    return table;
}

// Reads back the first count slots in slot order, so the list lines up with the before list.
std::vector<Box> BoxesOf(const KeyTable& table, size_t count) {
    std::vector<Box> boxes;
    for (size_t i = 0; i < count; ++i) {
        const KeyInfo& key = table[static_cast<int>(i)];
        boxes.push_back({key.X, key.Y, key.Width, key.Height});
    }
    return boxes;
}

struct ArrangeCase {
    const char* name;
    ArrangeAction action;
    std::vector<Box> before;  // the last one is the primary key
    std::vector<Box> after;
    // Cases that leave this false expect no log line at all.
    bool logsHeldKey = false;
};

TEST(Arrange, MovesAndSizesTheSelectedKeys) {
    using enum ArrangeAction;
    // Worked example for the centring cases: the primary key's horizontal centre is 50 + 10 = 60,
    // so a 10-wide key moves to 55 and a 5-wide key to 57.5, rounded to 57. For "right past the
    // left edge", 6 − 20 = −14 is held at 0. For "same width past the right edge", 170 + 30 = 200
    // exceeds 181, so x becomes 151.
    const ArrangeCase cases[] = {
        {"left",
         AlignLeft,
         {{30, 5, 10, 8}, {50, 20, 6, 6}, {20, 40, 12, 10}},
         {{20, 5, 10, 8}, {20, 20, 6, 6}, {20, 40, 12, 10}}},
        {"right",
         AlignRight,
         {{30, 5, 10, 8}, {50, 20, 6, 6}, {20, 40, 12, 10}},
         {{22, 5, 10, 8}, {26, 20, 6, 6}, {20, 40, 12, 10}}},
        {"top", AlignTop, {{30, 5, 10, 8}, {50, 20, 6, 6}}, {{30, 20, 10, 8}, {50, 20, 6, 6}}},
        {"bottom",
         AlignBottom,
         {{30, 5, 10, 8}, {50, 20, 6, 6}},
         {{30, 18, 10, 8}, {50, 20, 6, 6}}},
        // An odd difference of sizes rounds towards the left and the top.
        {"centres horizontally",
         AlignCentresHorizontally,
         {{0, 5, 10, 8}, {3, 30, 5, 5}, {50, 20, 20, 6}},
         {{55, 5, 10, 8}, {57, 30, 5, 5}, {50, 20, 20, 6}}},
        {"centres vertically",
         AlignCentresVertically,
         {{0, 5, 10, 8}, {3, 0, 5, 5}, {50, 20, 20, 6}},
         {{0, 19, 10, 8}, {3, 20, 5, 5}, {50, 20, 20, 6}}},
        {"same width",
         MakeSameWidth,
         {{30, 5, 10, 8}, {50, 20, 6, 6}},
         {{30, 5, 6, 8}, {50, 20, 6, 6}}},
        {"same height",
         MakeSameHeight,
         {{30, 5, 10, 8}, {50, 20, 6, 6}},
         {{30, 5, 10, 6}, {50, 20, 6, 6}}},
        {"same size",
         MakeSameSize,
         {{30, 5, 10, 8}, {50, 20, 6, 6}},
         {{30, 5, 6, 6}, {50, 20, 6, 6}}},
        // Left edges 0, 10, 45, 60: the outer keys stay, 60 - 10 - 4 - 8 = 38 mm of gaps over 3
        // are 13, 13 and 12.
        {"distribute horizontally, uneven",
         DistributeHorizontally,
         {{45, 0, 8, 5}, {0, 10, 10, 5}, {60, 20, 10, 5}, {10, 30, 4, 5}},
         {{40, 0, 8, 5}, {0, 10, 10, 5}, {60, 20, 10, 5}, {23, 30, 4, 5}}},
        {"distribute vertically, order by top edge",
         DistributeVertically,
         {{0, 50, 5, 10}, {10, 0, 5, 10}, {20, 12, 5, 4}},
         {{0, 50, 5, 10}, {10, 0, 5, 10}, {20, 28, 5, 4}}},
        // Keys wider than the room between the outer ones overlap evenly.
        {"distribute with negative gaps",
         DistributeHorizontally,
         {{0, 0, 10, 5}, {2, 10, 10, 5}, {12, 20, 10, 5}},
         {{0, 0, 10, 5}, {6, 10, 10, 5}, {12, 20, 10, 5}}},
        // Held at the surface's edges and named in the log.
        {"right past the left edge",
         AlignRight,
         {{30, 5, 20, 8}, {0, 20, 6, 6}},
         {{0, 5, 20, 8}, {0, 20, 6, 6}},
         true},
        {"bottom past the top edge",
         AlignBottom,
         {{30, 5, 10, 30}, {0, 0, 6, 6}},
         {{30, 0, 10, 30}, {0, 0, 6, 6}},
         true},
        {"same width past the right edge",
         MakeSameWidth,
         {{170, 5, 10, 8}, {0, 20, 30, 6}},
         {{151, 5, 30, 8}, {0, 20, 30, 6}},
         true},
        {"same height past the bottom",
         MakeSameHeight,
         {{10, 60, 10, 8}, {0, 0, 6, 20}},
         {{10, 49, 10, 20}, {0, 0, 6, 20}},
         true},
    };
    // Every case first asserts CanArrange. It then expects a changed layout, a redraw, the
    // action's name as the step, the selection as the step's keys, and a log line only when some
    // key was held.
    for (const ArrangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyTable table = TableOf(c.before);
        ASSERT_TRUE(CanArrange(c.action, table));
        const CommandResult result = ArrangeCommand(c.action, table, Scale{});
        EXPECT_EQ(BoxesOf(table, c.before.size()), c.after);
        EXPECT_TRUE(result.LayoutChanged);
        EXPECT_TRUE(result.Redraw);
        EXPECT_EQ(result.StepName, ArrangeActionName(c.action));
        EXPECT_EQ(result.StepKeys, table.Selection);
        EXPECT_EQ(result.LogLines.empty(), !c.logsHeldKey);
    }
}

// The primary's right edge is 2 + 10 = 12, so widths 30 and 40 would start at −18 and −28 and are
// both held, while the 4-wide key moves to 8. Both held keys share one line, named from 1 as Key1
// and Key3.
TEST(Arrange, NamesEveryKeyThatCouldNotFollow) {
    KeyTable held = TableOf({{0, 5, 30, 8}, {50, 5, 4, 4}, {0, 20, 40, 6}, {2, 40, 10, 20}});
    const CommandResult named = ArrangeCommand(ArrangeAction::AlignRight, held, Scale{});
    ASSERT_EQ(named.LogLines.size(), 1u);
    EXPECT_EQ(named.LogLines[0],
              "Align Right: Key1, Key3 could not follow past the edge of the surface\r\n");
}

// Distribute needs three keys; align and same-size need two. A selected slot emptied by ClearKey
// does not count. With one key, ArrangeCommand returns an empty result and leaves the table as it
// was.
TEST(Arrange, GreyedWithTooFewKeys) {
    using enum ArrangeAction;
    KeyTable two = TableOf({{0, 0, 5, 5}, {10, 10, 5, 5}});
    EXPECT_TRUE(CanArrange(AlignLeft, two));
    EXPECT_TRUE(CanArrange(MakeSameSize, two));
    EXPECT_FALSE(CanArrange(DistributeHorizontally, two));
    EXPECT_FALSE(CanArrange(DistributeVertically, two));

    // A selected slot that holds no key does not count.
    KeyTable withFree = TableOf({{0, 0, 5, 5}, {10, 10, 5, 5}, {20, 20, 5, 5}});
    ClearKey(withFree, 1, Scale{});
    EXPECT_FALSE(CanArrange(DistributeHorizontally, withFree));
    EXPECT_TRUE(CanArrange(AlignTop, withFree));

    KeyTable one = TableOf({{0, 0, 5, 5}});
    const KeyTable before = one;
    EXPECT_FALSE(CanArrange(AlignLeft, one));
    EXPECT_EQ(ArrangeCommand(AlignLeft, one, Scale{}), CommandResult{});
    EXPECT_EQ(one, before);
}

TEST(Arrange, DistributeKeepsTheOuterKeysAndEqualGaps) {
    // Five keys of different widths between 0 and 181: every gap between neighbours differs by
    // at most a millimetre, the wider ones first.
    KeyTable table =
        TableOf({{171, 0, 10, 5}, {30, 10, 7, 5}, {0, 20, 12, 5}, {31, 30, 9, 5}, {90, 40, 5, 5}});
    ArrangeCommand(ArrangeAction::DistributeHorizontally, table, Scale{});
    // Slots sorted by left edge before the move, at 0, 30, 31, 90 and 171. The gap check assumes
    // distribution keeps this order.
    const std::array<int, 5> order = {2, 1, 3, 4, 0};
    EXPECT_EQ(table[2].X, 0);
    EXPECT_EQ(table[0].X, 171);
    std::vector<int> gaps;
    for (size_t i = 1; i < order.size(); ++i) {
        const KeyInfo& left = table[order[i - 1]];
        gaps.push_back(table[order[i]].X - (left.X + left.Width));
    }
    // 171 - 12 - 7 - 9 - 5 = 138 over 4 gaps: 35, 35, 34, 34.
    EXPECT_EQ(gaps, (std::vector<int>{35, 35, 34, 34}));
}

}  // namespace
}  // namespace marlo
