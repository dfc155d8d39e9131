// The key grid with several keys selected: what each row shows, and an edit applied to them all.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editing/grid_commands.h"
#include "model/geometry.h"
#include "properties/grid_data_ids.h"
#include "properties/shared_key_rows.h"

namespace marlo {
namespace {

// Builds a grid edit for one row. dataId picks the row, Text carries the typed value and Color
// carries the value for colour rows; Color defaults to 0 so text rows can leave it out.
PropertyEdit Edit(int dataId, std::string text, Colour color = 0) {
    PropertyEdit edit;
    edit.DataId = dataId;
    edit.Text = std::move(text);
    edit.Color = color;
    return edit;
}

// Keys in slots 0, 2 and 4, 10 x 8 mm each, selected in that order; slot 6 is selected but free.
KeyTable ThreeKeys() {
    KeyTable table;
    const Scale scale;
    ResetKeyTable(table, scale);
    for (int slot : {0, 2, 4}) {
        // X = slot * 20 puts the keys at X 0, 20 and 40, so their X values differ while Y, width
        // and height agree.
        SetKeyRect(table[slot], scale, slot * 20, 10, 10, 8);
        table.Selection.Add(slot);
    }
    // Slot 6 is never given a rect, so it stays free; the edit tests check that an edit never puts
    // a key there.
    table.Selection.Add(6);
    // Adding slot 4 again after slot 6 makes the key, not the free slot, the primary, the last in
    // selection order.
    table.Selection.Add(4);  // the primary key
    return table;
}

TEST(SharedKeyRows, ShowsWhatTheKeysAgreeOn) {
    KeyTable table = ThreeKeys();
    // Only key 2 gets another fill and only key 4 another font, so each row disagrees over all
    // three keys but agrees over a pair without the changed key (checked at 65 and 67).
    table[2].FillColor = 0x0000FF;
    table[4].Font.lfHeight = -20;
    const std::vector<int> slots = {0, 2, 4};
    struct Case {
        int dataId;
        std::optional<std::string> text;  // nothing: the row is empty
    };
    // Y and width are 10 on every key, so they show a value; X is 0, 20 and 40, so its row is
    // empty; the label and index rows are expected to be empty for several keys.
    const Case cases[] = {
        {kIdY, "10"},
        {kIdWidth, "10"},
        {kIdKeyLabelAlign, "MiddleCenter"},
        {kIdX, std::nullopt},
        {kIdKeyLabel, std::nullopt},
        {kIdKeyIndex, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataId);
        const std::optional<RowValue> shared = SharedKeyRowValue(table, slots, c.dataId);
        // Checking presence first means the dereference at 61 is reached only when a shared value
        // exists.
        ASSERT_EQ(shared.has_value(), c.text.has_value());
        if (c.text) {
            EXPECT_EQ(shared->Text, *c.text);
        }
    }
    EXPECT_FALSE(SharedKeyRowValue(table, slots, kIdFillColor)) << "colours differ";
    EXPECT_EQ(SharedKeyRowValue(table, {0, 4}, kIdFillColor)->Color, kDefaultFillColor);
    EXPECT_FALSE(SharedKeyRowValue(table, slots, kIdFont)) << "fonts differ";
    EXPECT_TRUE(SharedKeyRowValue(table, {0, 2}, kIdFont));
    // An empty slot list yields no row value at all.
    EXPECT_FALSE(SharedKeyRowValue(table, {}, kIdY));
}

TEST(MultiKeyGridEdit, AppliesTheRowsRulesToEverySelectedKey) {
    KeyTable table = ThreeKeys();
    // With X 175 and width 6 the key's right edge is at 181, so any wider key would pass the
    // surface's edge.
    SetKeyRect(table[4], Scale{}, 175, 10, 6, 8);  // at the right edge
    // A colour row carries its value in Color and leaves Text empty.
    const CommandResult colour = MultiKeyGridEditCommand(
        table, Scale{}, Edit(kIdFillColor, "", 0x00FF00), "Fill Color", nullptr);
    for (int slot : {0, 2, 4})
        EXPECT_EQ(table[slot].FillColor, 0x00FF00u);
    EXPECT_TRUE(IsFreeSlot(table, 6)) << "a free selected slot gets no key";
    // The step name counts three keys, not four: the free slot 6 is not counted.
    EXPECT_EQ(colour.StepName, "Edit 3 keys Fill Color");
    EXPECT_TRUE(colour.LayoutChanged);
    EXPECT_TRUE(colour.RefreshKeyGrid);
    EXPECT_EQ(colour.StepKeys.Slots(), (std::vector<int>{0, 2, 4}));

    // Each key keeps to the surface by its own position: the key at X 175 gets 6 mm.
    MultiKeyGridEditCommand(table, Scale{}, Edit(kIdWidth, "20"), "Width", nullptr);
    EXPECT_EQ(table[0].Width, 20);
    EXPECT_EQ(table[2].Width, 20);
    EXPECT_EQ(table[4].Width, 6);
    // The right edge of 181 mm times six gives 1086, so the clamped width also reaches the stored
    // rectangle.
    EXPECT_EQ(table[4].AreaRect.right, 181 * 6) << "stored through SetKeyRect";

    // The row's rules turn the typed 25 into 10, and every key gets the same result.
    MultiKeyGridEditCommand(table, Scale{}, Edit(kIdBeepPitch, "25"), "Beep pitch", nullptr);
    for (int slot : {0, 2, 4})
        EXPECT_EQ(table[slot].BeepPitch, 10);
}

TEST(MultiKeyGridEdit, AsksForACombinationOnceAndLogsARefusalOnce) {
    KeyTable table = ThreeKeys();
    int asked = 0;
    // The prompt counts its calls and always answers the same combination. The text "shortcut key"
    // makes the command ask for one, and it asks once for all three keys.
    const CombinationPrompt prompt = [&]() -> std::optional<KeyCombination> {
        ++asked;
        return KeyCombination{.ComboModifiers = 0x03, .ComboKeyCode = 0x3E};
    };
    MultiKeyGridEditCommand(table, Scale{}, Edit(kIdKeyCode, "shortcut key"), "Key code", prompt);
    EXPECT_EQ(asked, 1);
    for (int slot : {0, 2, 4}) {
        EXPECT_EQ(table[slot].Modify, 0x03);
        EXPECT_EQ(table[slot].Keycode, 0x3E);
    }

    // The copy lets the test check that a refused edit leaves every key exactly as it was.
    const KeyTable before = table;
    const CommandResult refused =
        MultiKeyGridEditCommand(table, Scale{}, Edit(kIdKeyCode, "F13"), "Key code", prompt);
    EXPECT_EQ(table, before);
    ASSERT_EQ(refused.LogLines.size(), 1u);
    // rfind with position 0 is a starts-with check: there is one log line for the whole edit,
    // prefixed with the key count and row name, not one line per key.
    EXPECT_EQ(refused.LogLines[0].rfind("3 keys Key code: ", 0), 0u) << refused.LogLines[0];
}

TEST(MultiKeyGridEdit, NothingWithoutKeysOrForTheIndexRow) {
    KeyTable table = ThreeKeys();
    const KeyTable before = table;
    // The index row takes no edit for several keys: the command returns an empty result.
    EXPECT_EQ(MultiKeyGridEditCommand(table, Scale{}, Edit(kIdKeyIndex, "9"), "Key index", nullptr),
              CommandResult{});
    table.Selection.Clear();
    // With no selection there are no keys to edit, so the result is empty again.
    EXPECT_EQ(MultiKeyGridEditCommand(table, Scale{}, Edit(kIdKeyLabel, "x"), "Key label", nullptr),
              CommandResult{});
    // Restoring the selection lets the whole-table comparison show that neither call changed any
    // key.
    table.Selection = before.Selection;
    EXPECT_EQ(table, before);
    EXPECT_TRUE(EditsSeveralKeys(table));
    table.Selection = KeySelection::Only(2);
    table.Selection.Add(6);
    // A free slot does not count as a key, so slot 2 plus free slot 6 is a single key.
    EXPECT_FALSE(EditsSeveralKeys(table)) << "one key and a free slot";
}

}  // namespace
}  // namespace marlo
