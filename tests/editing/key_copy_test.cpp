/*
 * Tests for copying a key inside the table. CopyPosition moves the copy two millimetres right and
 * down, checking each axis on its own, and keeps an axis unchanged if the shift would take the key
 * off the 181 by 69 surface. DuplicateKey applies this rule while copying a key into the first
 * free slot and selecting it. PlaceKeyCopy puts a key that arrives from elsewhere into the first
 * free slot without changing that slot's Index.
 */
#include <gtest/gtest.h>

#include "editing/key_copy.h"
#include "model/geometry.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);

// Only the millimetre fields: the rule reads nothing else.
KeyInfo KeyAt(int32_t x, int32_t y, int32_t width, int32_t height) {
    KeyInfo key;
    key.X = x;
    key.Y = y;
    key.Width = width;
    key.Height = height;
    return key;
}

TEST(CopyPosition, EachAxisMovesTwoMillimetresWhenTheCopyStaysOnTheSurface) {
    struct Case {
        const char* what;
        int32_t x, y, width, height;
        int32_t expectX, expectY;
    };
    // Worked cases: 166 + 13 = 179, and two more reaches exactly 181, so the X shift is allowed
    // and gives 168. At Y 59 with height 9 the shifted key would end at 70, past 69, so Y stays. A
    // key 400 wide keeps X but still moves down. A key already partly off the surface keeps its X.
    const Case cases[] = {
        {"room on both axes", 10, 20, 15, 12, 12, 22},
        {"right edge reached exactly", 166, 5, 13, 10, 168, 7},
        {"at the right edge: moves down only", 170, 5, 11, 10, 170, 7},
        {"at the bottom edge: moves right only", 10, 60, 10, 9, 12, 60},
        {"bottom-right corner: stays", 171, 59, 10, 10, 171, 59},
        {"one millimetre short of room", 10, 59, 10, 9, 12, 59},
        {"as wide as the surface", 0, 0, 181, 69, 0, 0},
        {"left partly off the surface by a file", -3, 5, 10, 10, -3, 7},
        {"wider than the surface", 0, 0, 400, 10, 0, 2},
        {"extreme position cannot overflow", 2147483646, 2147483646, 1, 1, 2147483646, 2147483646},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyPosition p = CopyPosition(KeyAt(c.x, c.y, c.width, c.height));
        EXPECT_EQ(p.X, c.expectX);
        EXPECT_EQ(p.Y, c.expectY);
    }
}

// Slots 0, 1 and 3 hold keys and slot 2 is free. Slot 1 has every copied field set to a value
// other than its default, so the comparison catches any field the copy drops.
class KeyCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeyTable(table, kUnit);
        for (int slot : {0, 1, 3}) {
            SetKeyRect(table[slot], kUnit, 10 * slot, 5, 8, 8);
            table[slot].Label = "Key" + std::to_string(slot + 1);
        }
        KeyInfo& source = table[1];
        source.Label = "Tea";
        source.LabelAlign = "TopLeft";
        source.FillColor = 0x112233;
        source.Font.lfFaceName = "DejaVu Sans";
        source.Image = "/tmp/tea.png";
        source.KeycodeName = "Ctrl+F1";
        source.Modify = 0x01;
        source.Keycode = 0x3A;
        source.BeepPitch = 9;
        source.BeepDuration = 1;
        // Giving the free slot an Index of 77 shows whether a copy keeps the slot's own number.
        table[2].Index = 77;  // a free slot whose number a file changed
        table.Selection = KeySelection::Only(1);
    }
    KeyTable table;
};

// The copy equals the source except for Index 77, which stays with the slot, and the position (10,
// 5) shifted to (12, 7). The source key is left as it was.
TEST_F(KeyCopyTest, DuplicateFillsTheFirstFreeSlotWithTheKeyShiftedAndSelectsIt) {
    const KeyTable before = table;
    const std::optional<int> slot = DuplicateKey(table, 1, kUnit);
    ASSERT_EQ(slot, 2);
    const KeyInfo& copy = table[2];
    KeyInfo expected = before[1];
    expected.Index = 77;
    SetKeyRect(expected, kUnit, 12, 7, 8, 8);
    EXPECT_EQ(copy, expected);
    EXPECT_EQ(table.Selection, KeySelection::Only(2));
    EXPECT_FALSE(table.Selection.IsMarked(1));
    EXPECT_EQ(table[1], before[1]);
}

TEST_F(KeyCopyTest, DuplicateOfAFreeOrInvalidSlotOrIntoAFullTableChangesNothing) {
    const KeyTable before = table;
    // Slot 2 is free, while −1 and kSlotCount are outside the table. None of them has a key to
    // copy, so the result is nullopt.
    EXPECT_EQ(DuplicateKey(table, 2, kUnit), std::nullopt);
    EXPECT_EQ(DuplicateKey(table, -1, kUnit), std::nullopt);
    EXPECT_EQ(DuplicateKey(table, kSlotCount, kUnit), std::nullopt);
    EXPECT_EQ(table, before);

    // Fill only the free slots so the keys set up earlier stay unchanged. A duplicate then has
    // nowhere to go.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (IsFreeSlot(table, slot))
            SetKeyRect(table[slot], kUnit, slot % 18 * 10, slot / 18 * 10, 5, 5);
    }
    const KeyTable full = table;
    EXPECT_EQ(DuplicateKey(table, 1, kUnit), std::nullopt);
    EXPECT_EQ(table, full);
}

TEST_F(KeyCopyTest, PlacedCopyOfAKeyFromElsewhereKeepsTheSlotsIndex) {
    KeyInfo pasted = table[1];
    pasted.Index = 5;  // the number it had where it was copied
    // Placed at the bottom-right corner, where 170 + 11 = 181 and 60 + 9 = 69, so the key fits
    // exactly.
    SetKeyRect(pasted, kUnit, 170, 60, 11, 9);
    ASSERT_EQ(PlaceKeyCopy(table, pasted, kUnit), 2);
    // The arriving key's Index 5 is dropped in favour of the slot's 77, while the label, position
    // and DialogRect come from the pasted key.
    EXPECT_EQ(table[2].Index, 77);
    EXPECT_EQ(table[2].Label, "Tea");
    EXPECT_EQ(table[2].X, 170);
    EXPECT_EQ(table[2].Y, 60);
    EXPECT_EQ(table[2].DialogRect, pasted.DialogRect);
}

}  // namespace
}  // namespace marlo
