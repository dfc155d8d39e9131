/*
 * Tests duplicate, paste and delete on a table whose only key sits in slot 0 and is selected. Each
 * command returns a CommandResult naming the step after the key it added or removed, counted from
 * 1. Without a selection, or with text that is not a copied key, nothing happens. A full table
 * answers "Key is full!" and stays unchanged.
 */
#include "editing/clipboard_commands.h"

#include <gtest/gtest.h>

#include "editing/key_clipboard.h"
#include "model/geometry.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);

class ClipboardCommands : public ::testing::Test {
protected:
    // Each test starts from a fresh table holding one 20 × 10 key in slot 0, with only that slot
    // selected.
    void SetUp() override {
        ResetKeyTable(table, kUnit);
        SetKeyRect(table[0], kUnit, 10, 10, 20, 10);
        table.Selection = KeySelection::Only(0);
    }
    KeyTable table;
};

TEST_F(ClipboardCommands, DuplicateAndPasteAreNamedUndoStepsThatShowTheCopyInTheKeyGrid) {
    const CommandResult duplicated = DuplicateKeyCommand(table, kUnit);
    EXPECT_EQ(duplicated, (CommandResult{.Redraw = true,
                                         .BuildKeyGrid = true,
                                         .RefreshKeyGrid = true,
                                         .LayoutChanged = true,
                                         .StepName = "Duplicate Key2",
                                         .StepKeys = KeySelection::Only(1)}));
    // Pasting slot 0's clipboard text takes slot 2, since the duplicate took slot 1. The new key
    // becomes the step's name and its only key.
    const CommandResult pasted = PasteKeyCommand(table, KeyClipboardText(table, 0), kUnit);
    EXPECT_EQ(pasted.StepName, "Paste Key3");
    EXPECT_EQ(pasted.StepKeys, KeySelection::Only(2));
    EXPECT_TRUE(pasted.LayoutChanged);

    // Delete acts on the selection that the paste left on slot 2, so Key3 goes and two keys
    // remain.
    const CommandResult deleted = DeleteKeyCommand(table, kUnit);
    EXPECT_EQ(deleted.StepName, "Delete Key3");
    EXPECT_TRUE(deleted.ShowSettingsGrid);
    EXPECT_EQ(CountUsedKeys(table), 2);
}

TEST_F(ClipboardCommands, NothingSelectedOrNotAKeyDoesNothingAndAFullTableSaysSo) {
    // "Tea" is not text KeyClipboardText makes, so paste returns an empty result even with a key
    // selected.
    EXPECT_EQ(PasteKeyCommand(table, "Tea", kUnit), CommandResult{});
    table.Selection.Clear();
    EXPECT_EQ(DuplicateKeyCommand(table, kUnit), CommandResult{});
    EXPECT_EQ(DeleteKeyCommand(table, kUnit), CommandResult{});

    for (int slot = 1; slot < kSlotCount; ++slot)
        SetKeyRect(table[slot], kUnit, slot % 18 * 10, slot / 18 * 10, 5, 5);
    table.Selection = KeySelection::Only(0);
    const KeyTable full = table;
    EXPECT_EQ(DuplicateKeyCommand(table, kUnit).Message, "Key is full!");
    EXPECT_EQ(PasteKeyCommand(table, KeyClipboardText(table, 0), kUnit).Message, "Key is full!");
    EXPECT_EQ(table, full);
}

}  // namespace
}  // namespace marlo
