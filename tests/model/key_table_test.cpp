/*
 * Tests the KeyTable record: what ResetKeyTable puts in each of the 60 slots, and how a zero or
 * negative size makes a slot free. It also covers how ClearKey restores a slot while keeping some
 * fields, the font and settings defaults, and how the table's selection marks slots. Tests that
 * need a table build and reset their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/geometry.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);

TEST(KeyTable, ResetGivesEveryFreeSlotItsNumberedDefaults) {
    KeyTable table;
    // Slot 4 is changed and selected first so the reset has something to undo, and so the check on
    // the selection shows what the reset leaves alone.
    table[4].Label = "x";
    table[4].BeepPitch = 9;
    SetKeyRect(table[4], kUnit, 1, 1, 5, 5);
    table.Selection = KeySelection::Only(4);
    ResetKeyTable(table, kUnit);

    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyInfo& key = table[slot];
        SCOPED_TRACE(slot);
        EXPECT_TRUE(IsFreeSlot(table, slot));
        // Index and label start as slot + 1, so slot 0 is Key1 and slot 59 is Key60.
        EXPECT_EQ(key.Index, slot + 1);
        EXPECT_EQ(key.Label, "Key" + std::to_string(slot + 1));
        EXPECT_EQ(key.LabelAlign, "MiddleCenter");
        EXPECT_EQ(key.FillColor, 0xD3D3D3u);
        EXPECT_EQ(key.FontColor, 0u);
        EXPECT_EQ(key.BorderColor, 0u);
        EXPECT_EQ(key.BorderThickness, 0);
        EXPECT_EQ(key.RoundCornerRadius, 0);
        EXPECT_EQ(key.Image, "");
        EXPECT_EQ(key.Font, LogFont{});
        EXPECT_EQ(key.KeycodeName, "");
        EXPECT_EQ(key.Modify, 0);
        EXPECT_EQ(key.Keycode, 0);
        EXPECT_EQ(key.BeepPitch, 5);
        EXPECT_EQ(key.BeepDuration, 3);
        EXPECT_FALSE(table.Selection.IsMarked(slot));
    }
    EXPECT_EQ(table[0].Label, "Key1");
    EXPECT_EQ(table[59].Label, "Key60");
    EXPECT_EQ(table.Selection.Primary(), 4) << "reset leaves the selection to its caller";
}

TEST(KeyTable, DefaultFontIsTheLegendFont) {
    const LogFont font;
    EXPECT_EQ(font.lfHeight, -32);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfOutPrecision, 3);
    EXPECT_EQ(font.lfClipPrecision, 2);
    EXPECT_EQ(font.lfQuality, 1);
    EXPECT_EQ(font.lfPitchAndFamily, 0x22);
    EXPECT_EQ(font.lfFaceName, "Tahoma");
}

TEST(KeyTable, SetFontCutsTheFaceNameToThirtyOneUnits) {
    KeyInfo key;
    LogFont font;
    // A 40-character face name comes back as its first 31 characters, while the other font fields
    // stay as given.
    font.lfFaceName = std::string(40, 'F');
    font.lfWeight = 700;
    key.SetFont(font);
    EXPECT_EQ(key.Font.lfFaceName, std::string(31, 'F'));
    EXPECT_EQ(key.Font.lfWeight, 700);
}

TEST(KeyTable, SlotWithZeroWidthOrHeightIsFree) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    // A slot is free when its width or height is zero or negative. The raw values stay in the
    // record, so slot 0 with width 0 is the first free slot.
    SetKeyRect(table[0], kUnit, 10, 10, 0, 5);
    SetKeyRect(table[1], kUnit, 10, 10, 5, 0);
    SetKeyRect(table[2], kUnit, 10, 10, -3, 5);
    SetKeyRect(table[3], kUnit, 10, 10, 5, 5);
    EXPECT_TRUE(IsFreeSlot(table, 0));
    EXPECT_TRUE(IsFreeSlot(table, 1));
    EXPECT_TRUE(IsFreeSlot(table, 2));
    EXPECT_FALSE(IsFreeSlot(table, 3));
    EXPECT_EQ(CountUsedKeys(table), 1);
    EXPECT_EQ(FirstFreeSlot(table), 0);
    EXPECT_EQ(table[0].Width, 0) << "the record stores what it was given";
    EXPECT_EQ(table[2].Width, -3);
}

TEST(KeyTable, FirstFreeSlotIsTheLowestAndNoneWhenFull) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    // Slot n gets a 1 x 1 mm key at x = n mm, which fills all 60 slots without overlap.
    for (int slot = 0; slot < kSlotCount; ++slot)
        SetKeyRect(table[slot], kUnit, slot, 0, 1, 1);
    EXPECT_EQ(FirstFreeSlot(table), std::nullopt);
    EXPECT_EQ(CountUsedKeys(table), 60);
    ClearKey(table, 42, kUnit);
    // Clearing 42 before 17 shows that FirstFreeSlot returns the lowest free slot, not the one
    // cleared last.
    ClearKey(table, 17, kUnit);
    EXPECT_EQ(FirstFreeSlot(table), 17);
}

TEST(KeyTable, ClearKeyKeepsIndexAndBeepAndRestoresLegend) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    KeyInfo& key = table[7];
    key.Index = 31;  // a layout file may give any Index
    key.Label = "Total";
    key.FillColor = 0x123456;
    key.BorderThickness = 4;
    key.Image = "/tmp/logo.png";
    key.Font.lfWeight = 700;
    key.KeycodeName = "F1";
    key.Modify = 1;
    key.Keycode = 0x3A;
    key.BeepPitch = 8;
    key.BeepDuration = 1;
    SetKeyRect(key, kUnit, 5, 5, 10, 10);

    // After ClearKey the label is rebuilt from the kept Index 31, not from the slot number 7.
    ClearKey(table, 7, kUnit);

    EXPECT_TRUE(IsFreeSlot(table, 7));
    EXPECT_EQ(key.Index, 31);
    EXPECT_EQ(key.Label, "Key31");
    EXPECT_EQ(key.FillColor, 0xD3D3D3u);
    EXPECT_EQ(key.BorderThickness, 0);
    EXPECT_EQ(key.Image, "");
    EXPECT_EQ(key.Font, LogFont{});
    EXPECT_EQ(key.KeycodeName, "");
    EXPECT_EQ(key.Modify, 0);
    EXPECT_EQ(key.Keycode, 0);
    EXPECT_EQ(key.BeepPitch, 8);
    EXPECT_EQ(key.BeepDuration, 1);
}

// ResetKeyTable takes no settings, so it cannot change them; the start values come from the
// record itself.
TEST(KeyTable, KeyboardSettingsStartValuesAndNames) {
    EXPECT_EQ(KeyboardSettings{}.TouchDelay, 3);
    EXPECT_EQ(KeyboardSettings{}.TouchSensitivity, 5);
    EXPECT_EQ(KeyboardSettings{}.BackgroundColor, 0xFFFFFFu);
    EXPECT_EQ(KeyboardSettings{}.ShowGrid, 1);
    EXPECT_STREQ(SettingNames[0], "TouchDelay");
    EXPECT_STREQ(SettingNames[4], "ShowGrid");
}

TEST(KeyTable, SelectingOneKeyMarksOnlyItsSlot) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    table.Selection = KeySelection::Only(3);
    // A second Only replaces the first, so slot 3 keeps no mark.
    table.Selection = KeySelection::Only(9);
    EXPECT_EQ(table.Selection.Primary(), 9);
    for (int slot = 0; slot < kSlotCount; ++slot)
        EXPECT_EQ(table.Selection.IsMarked(slot), slot == 9);
    table.Selection.Clear();
    EXPECT_EQ(table.Selection.Primary(), -1);
    EXPECT_FALSE(table.Selection.IsMarked(9));
}

// Hiding the handles (as an export does) keeps the selection, and a selected free slot keeps its
// mark.
TEST(KeyTable, HideSelectionMarksHidesHandlesOfKeysOnly) {
    KeyTable table;
    ResetKeyTable(table, kUnit);
    SetKeyRect(table[2], kUnit, 10, 10, 20, 10);
    SetKeyRect(table[5], kUnit, 40, 10, 20, 10);
    // The free slot is added between the two used keys, so the order 2, 7, 5 stays and 5 is the
    // primary.
    for (int slot : {2, 7, 5})  // 7 is free
        table.Selection.Add(slot);
    HideSelectionMarks(table);
    EXPECT_EQ(table.Selection.Slots(), (std::vector<int>{2, 7, 5}));
    EXPECT_EQ(table.Selection.Primary(), 5);
    EXPECT_FALSE(table.Selection.IsMarked(2));
    EXPECT_FALSE(table.Selection.IsMarked(5));
    EXPECT_TRUE(table.Selection.IsMarked(7));
}

}  // namespace
}  // namespace marlo
