/*
 * Tests key-grid planning and the command that places a grid. PlanKeyGrid turns rows, columns,
 * margin, gap and area into key rectangles in reading order, or into refusal text with no keys.
 * AddKeyGridCommand writes a plan into free table slots, selects them and names the step. On
 * refusal it logs one line and leaves the table unchanged. SelectionBounds lets a grid take over
 * the area of the selected keys, which are cleared first.
 */
#include "editing/add_key_grid.h"

#include <gtest/gtest.h>

#include "model/geometry.h"

namespace marlo {

// Lets gtest print an MmArea as (x,y wxh) when a comparison fails. It sits in namespace marlo so
// argument-dependent lookup finds it.
void PrintTo(const MmArea& a, std::ostream* out) {
    *out << "(" << a.X << "," << a.Y << " " << a.Width << "x" << a.Height << ")";
}

namespace {

// A reset table with a default-constructed Scale; the tests here compare only the values set
// through SetKeyRect.
KeyTable EmptyTable() {
    KeyTable table;
    ResetKeyTable(table, Scale{});
    return table;
}

// Key size is the area less both margins and all gaps, divided by the count and rounded down. Half
// the leftover, rounded down, goes before the first key. The first case implies defaults of margin
// 1, gap 1 and the whole 181 × 69 surface. That gives a first key at 1 + 2 = 3, 1 + 1 = 2 and a
// last at 3 + 7 × 22 = 157, 2 + 4 × 13 = 54.
TEST(KeyGridPlan, SizesAndCentring) {
    struct Case {
        const char* name;
        KeyGridRequest request;
        MmArea first, last;
    };
    const Case cases[] = {
        // W = 179, (179 - 7) / 8 = 21.5 -> 21, 4 mm left over: 2 left. H = 67, (67 - 4) / 5 =
        // 12.6 -> 12, 3 mm left over: 1 on top, 2 below.
        {"5 x 8 on the surface", {.Rows = 5, .Columns = 8}, {3, 2, 21, 12}, {157, 54, 21, 12}},
        {"one key fills the area less its margins",
         {.Rows = 1, .Columns = 1, .Margin = 0},
         {0, 0, 181, 69},
         {0, 0, 181, 69}},
        // W = 30 - 4 = 26, (26 - 6) / 4 = 5; no leftover.
        {"in an area",
         {.Rows = 2, .Columns = 4, .Margin = 2, .Gap = 2, .Area = {10, 20, 30, 20}},
         {12, 22, 5, 7},
         {33, 31, 5, 7}},
        // W = 9, (9 - 0) / 2 = 4, 1 left over: the smaller half (0) on the left.
        {"odd leftover",
         {.Rows = 1, .Columns = 2, .Margin = 0, .Gap = 0, .Area = {0, 0, 9, 4}},
         {0, 0, 4, 4},
         {4, 0, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyGridPlan plan = PlanKeyGrid(c.request);
        // The refusal text is streamed only if the assertion fails, which is exactly when a
        // refusal exists.
        ASSERT_FALSE(plan.Refusal) << *plan.Refusal;
        ASSERT_EQ(plan.Keys.size(), static_cast<size_t>(c.request.Rows * c.request.Columns));
        EXPECT_EQ(plan.Keys.front(), c.first);
        EXPECT_EQ(plan.Keys.back(), c.last);
    }
}

// Keys run left to right along a row, and the next row starts again at the first key's left edge.
TEST(KeyGridPlan, ReadingOrder) {
    const KeyGridPlan plan = PlanKeyGrid({.Rows = 2, .Columns = 3});
    ASSERT_EQ(plan.Keys.size(), 6u);
    EXPECT_LT(plan.Keys[0].X, plan.Keys[1].X);
    EXPECT_LT(plan.Keys[1].X, plan.Keys[2].X);
    EXPECT_EQ(plan.Keys[2].Y, plan.Keys[0].Y);
    EXPECT_EQ(plan.Keys[3].X, plan.Keys[0].X);
    EXPECT_GT(plan.Keys[3].Y, plan.Keys[0].Y);
}

// Multiplied out, the huge case would overflow a 32-bit int, yet a refusal naming both factors is
// still expected. Negative sizes are reported as computed: margin 40 leaves 181 − 80 = 101 by 69 −
// 80 = −11. In the narrow case, (179 − 87) / 30 = 3 and (67 − 3) / 2 = 32.
TEST(KeyGridPlan, Refusals) {
    struct Case {
        const char* name;
        KeyGridRequest request;
        const char* reason;
    };
    const Case cases[] = {
        {"no rows", {.Rows = 0, .Columns = 3}, "A key grid needs at least one row and one column"},
        {"more keys than slots",
         {.Rows = 8, .Columns = 8},
         "A key grid of 8 x 8 keys is more than the 60 keys a layout holds"},
        {"huge count",
         {.Rows = 2000000000, .Columns = 2000000000},
         "A key grid of 2000000000 x 2000000000 keys is more than the 60 keys a layout holds"},
        {"negative gap", {.Rows = 1, .Columns = 1, .Gap = -1}, "Margin and gap cannot be negative"},
        {"area off the surface",
         {.Rows = 1, .Columns = 1, .Area = {170, 0, 20, 10}},
         "The area 170,0 20 x 10 mm does not lie on the surface (181 x 69 mm)"},
        // (179 - 29 * 3) / 30 = 3 wide, (67 - 3) / 2 = 32 high.
        {"keys too narrow",
         {.Rows = 2, .Columns = 30, .Margin = 1, .Gap = 3},
         "The keys would be 3 x 32 mm, smaller than the smallest key (4 x 4 mm)"},
        {"margins larger than the area",
         {.Rows = 1, .Columns = 1, .Margin = 40},
         "The keys would be 101 x -11 mm, smaller than the smallest key (4 x 4 mm)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyGridPlan plan = PlanKeyGrid(c.request);
        EXPECT_TRUE(plan.Keys.empty());
        ASSERT_TRUE(plan.Refusal);
        EXPECT_EQ(*plan.Refusal, c.reason);
    }
}

// Slot 1 holds a key, so it is skipped, and slots 0, 2, 3 and 4 are filled in order. The 40 × 30
// area with the default margin and gap gives keys of (38 − 1) / 2 = 18 by (28 − 1) / 2 = 13. Slot
// 3 keeps its own Label and BeepPitch, while slot 0 gets "Key1" and the default fill and
// alignment.
TEST(AddKeyGrid, FillsFreeSlotsInReadingOrderAsAddKeyDoes) {
    KeyTable table = EmptyTable();
    const Scale scale;
    // Slot 1 holds a key out of the way; slot 3 was used and freed with a label of its own.
    SetKeyRect(table[1], scale, 0, 60, 6, 6);
    table[3].Label = "Old";
    table[3].BeepPitch = 9;
    const CommandResult result =
        AddKeyGridCommand(table, scale, {.Rows = 2, .Columns = 2, .Area = {0, 0, 40, 30}});
    EXPECT_TRUE(result.LayoutChanged);
    EXPECT_EQ(result.StepName, "Add Key Grid 2 x 2");
    EXPECT_EQ(table.Selection.Slots(), (std::vector<int>{0, 2, 3, 4}));
    // The step covers exactly the keys placed, which are also the new selection.
    EXPECT_EQ(result.StepKeys, table.Selection);
    // Top row left to right, then the second row.
    EXPECT_LT(table[0].X, table[2].X);
    EXPECT_EQ(table[0].Y, table[2].Y);
    EXPECT_EQ(table[3].X, table[0].X);
    EXPECT_GT(table[3].Y, table[0].Y);
    // What a placed key gets: the legend defaults, the slot's own label and beep.
    EXPECT_EQ(table[0].Label, "Key1");
    EXPECT_EQ(table[0].FillColor, kDefaultFillColor);
    EXPECT_EQ(table[0].LabelAlign, kDefaultLabelAlign);
    EXPECT_EQ(table[3].Label, "Old");
    EXPECT_EQ(table[3].BeepPitch, 9);
    EXPECT_EQ(result.LogLines.back(), "Added 4 keys of 18 x 13 mm in 2 rows and 2 columns\r\n");
}

TEST(AddKeyGrid, RefusedChangesNothing) {
    const Scale scale;
    KeyTable crowded = EmptyTable();
    for (int slot = 0; slot < 57; ++slot)
        SetKeyRect(crowded[slot], scale, slot * 3, 0, 3, 3);  // along the top edge
    KeyTable overlapped = EmptyTable();
    SetKeyRect(overlapped[0], scale, 50, 30, 10, 10);
    // Selecting a free slot does not let the grid replace Key1, which sits under the default
    // whole-surface grid.
    overlapped.Selection = KeySelection::Only(5);  // a free slot is selected, not the key

    struct Case {
        const char* name;
        KeyTable table;
        KeyGridRequest request;
        const char* line;
    };
    const Case cases[] = {
        {"too few free slots",
         crowded,
         {.Rows = 2, .Columns = 2, .Area = {0, 10, 40, 40}},
         "Add Key Grid: 4 keys need as many free slots; 3 are free\r\n"},
        {"overlaps an unselected key",
         overlapped,
         {.Rows = 2, .Columns = 2},
         "Add Key Grid: a new key would overlap Key1, which is not selected\r\n"},
        {"too low",
         EmptyTable(),
         {.Rows = 12, .Columns = 5, .Margin = 1, .Gap = 2},
         "Add Key Grid: The keys would be 34 x 3 mm, smaller than the smallest key (4 x 4 mm)\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on a copy, so c.table stays as the before image for the equality check.
        KeyTable table = c.table;
        const CommandResult result = AddKeyGridCommand(table, scale, c.request);
        EXPECT_EQ(table, c.table);
        EXPECT_FALSE(result.LayoutChanged);
        EXPECT_EQ(result.LogLines, std::vector<std::string>{c.line});
    }
}

// The selected key's bounds become the area. With margin and gap 0, 60 × 30 over 3 columns and 2
// rows gives keys of 20 × 15 starting at x 20. The selected key is cleared first, so its slot 0 is
// reused first, while the unselected slot 1 keeps its key and is skipped.
TEST(AddKeyGrid, OverTheSelectionReplacesTheSelectedKeys) {
    const Scale scale;
    KeyTable table = EmptyTable();
    SetKeyRect(table[0], scale, 20, 10, 60, 30);   // a placeholder for the grid
    SetKeyRect(table[1], scale, 100, 10, 10, 10);  // a key beside it, not selected
    table.Selection = KeySelection::Only(0);
    const std::optional<MmArea> bounds = SelectionBounds(table);
    ASSERT_TRUE(bounds);
    EXPECT_EQ(*bounds, (MmArea{20, 10, 60, 30}));
    const CommandResult result = AddKeyGridCommand(
        table, scale, {.Rows = 2, .Columns = 3, .Margin = 0, .Gap = 0, .Area = *bounds});
    ASSERT_TRUE(result.LayoutChanged);
    EXPECT_EQ(result.LogLines.front(), "Add Key Grid: Key1 gave its place to the grid\r\n");
    // The placeholder's slot is the first free one.
    EXPECT_EQ(table.Selection.Slots(), (std::vector<int>{0, 2, 3, 4, 5, 6}));
    EXPECT_EQ(table[0].X, 20);
    EXPECT_EQ(table[0].Width, 20);
    EXPECT_EQ(table[0].Height, 15);
    EXPECT_EQ(table[1].X, 100) << "the other key stays";
    EXPECT_FALSE(KeysOverlap(table));
}

}  // namespace
}  // namespace marlo
