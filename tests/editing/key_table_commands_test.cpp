/*
 * Tests the commands built on the key table: editing one cell, pasting a tab-separated block,
 * sorting rows, selecting keys from chosen rows, finding keys that send the same value, and
 * importing a file. Each command returns a CommandResult where LayoutChanged and StepName describe
 * one named step. Refusals and corrections travel in LogLines as CRLF-ended lines beginning with
 * the key's name, or with the file name on import. A refused or unchanged edit leaves
 * LayoutChanged false and the table equal to a copy taken before. The fixture's mixed-case labels
 * and differing widths make sort orders differ from slot order.
 */
#include "editing/key_table_commands.h"

#include <gtest/gtest.h>

#include "model/geometry.h"
#include "model/key_value.h"
#include "model/keycode_catalogue.h"
#include "render/font_coverage.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);

// Key1, Key3 and Key10 in use: Key3 10 mm wide, the others 9 and 20.
class KeyTableCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ResetKeyTable(table, kUnit);
        SetKeyRect(table[0], kUnit, 2, 2, 9, 10);
        SetKeyRect(table[2], kUnit, 20, 2, 10, 10);
        SetKeyRect(table[9], kUnit, 40, 2, 20, 10);
        table[0].SetLabel("beer");
        table[2].SetLabel("Apple");
        table[9].SetLabel("cola");
    }

    // Reads the cell as the table view shows it, so checks compare formatted text.
    std::string Text(int slot, TableColumn column) const {
        return KeyTableCellText(slot, table[slot], column);
    }

    KeyTable table;
};

TEST_F(KeyTableCommands, ACellIsOneStepARefusalIsLoggedAndChangesNothing) {
    CommandResult typed = KeyTableCellCommand(table, kUnit, 2, TableColumn::Width, "30");
    EXPECT_TRUE(typed.LayoutChanged);
    EXPECT_EQ(typed.StepName, "Edit Key3 Width");
    EXPECT_EQ(typed.StepKeys, KeySelection::Only(2));
    EXPECT_EQ(Text(2, TableColumn::Width), "30");

    const KeyTable before = table;
    // F13 is not a named key, so the cell is refused. The log line names the key and column
    // instead of a row, and the table stays equal to the copy.
    CommandResult refused = KeyTableCellCommand(table, kUnit, 2, TableColumn::KeyValue, "F13");
    EXPECT_FALSE(refused.LayoutChanged);
    EXPECT_EQ(refused.LogLines,
              std::vector<std::string>{"Key3 KeyValue: no key is named \"F13\"\r\n"});
    EXPECT_EQ(table, before);

    // The text the cell already shows sends no edit.
    EXPECT_FALSE(KeyTableCellCommand(table, kUnit, 2, TableColumn::Width, "30").LayoutChanged);

    // A correction is logged in the same per-key form as a refusal, giving the written and stored
    // values.
    CommandResult corrected = KeyTableCellCommand(table, kUnit, 2, TableColumn::Width, "2");
    EXPECT_EQ(corrected.LogLines, std::vector<std::string>{"Key3 Width: 2 was stored as 4\r\n"});
}

// A 3 x 2 block from a spreadsheet, pasted at Key3's Label in the table's slot order.
TEST_F(KeyTableCommands, APastedBlockFillsDownAndRightAsOneStep) {
    // With an empty order the rows come in slot order 0, 2, 9, as the sort test's first case
    // shows. The PastePlace indexes into these rows and columns, so row 1 is Key3 and column 1 is
    // Label.
    const std::vector<int> rows = KeyTableRowSlots(table, {});
    const auto columns = WrittenTableColumns();
    const PastePlace place{rows, columns, 1, 1};  // Key3, Label
    // The block is three rows by two columns starting at Key3's Label. Its third row falls below
    // Key10, the last row, so its two cells are dropped and counted in one log line. Water's F13
    // is refused on its own while the rest of the block still applies.
    const CommandResult pasted = PasteIntoKeyTableCommand(
        table, kUnit, place, "Tea\tctrl+f1\r\nWater\tF13\r\nJuice\tF2\r\n");
    EXPECT_TRUE(pasted.LayoutChanged);
    EXPECT_EQ(pasted.StepName, "Paste into Key Table");
    EXPECT_EQ(Text(2, TableColumn::Label), "Tea");
    EXPECT_EQ(Text(2, TableColumn::KeyValue), "Ctrl+F1");
    EXPECT_EQ(Text(9, TableColumn::Label), "Water");
    EXPECT_EQ(Text(9, TableColumn::KeyValue), "");  // refused: kept
    EXPECT_EQ(pasted.LogLines,
              (std::vector<std::string>{"Key10 KeyValue: no key is named \"F13\"\r\n",
                                        "Paste: 2 cells beyond the table's last row or column "
                                        "were left out\r\n"}));

    // The Key column is not written; a cell there naming another key is logged.
    const PastePlace atKey{rows, columns, 0, 0};
    // The Key column is at column 0. Key9 is not written there, and the message names the row's
    // own key, Key1, while Pear still lands in the Label next to it.
    const CommandResult onKey = PasteIntoKeyTableCommand(table, kUnit, atKey, "Key9\tPear");
    EXPECT_EQ(Text(0, TableColumn::Label), "Pear");
    EXPECT_EQ(onKey.LogLines,
              std::vector<std::string>{"Key1 Key: a key's slot cannot be changed\r\n"});
}

TEST_F(KeyTableCommands, ALabelNoInstalledFontDrawsIsLoggedWhenTypedOrPasted) {
    const std::string adlam = "\xF0\x9E\xA4\x80";  // U+1E900, a script few machines have a font for
    // An empty result means an installed font draws the character, so the expected warning cannot
    // occur and the test is skipped.
    if (CharactersNoFontDraws(adlam, 1).Empty())
        GTEST_SKIP() << "a font for the Adlam script is installed; no character lacks a font here";
    const std::string warning =
        "label has characters no installed font can draw: " + adlam + "\r\n";
    EXPECT_EQ(KeyTableCellCommand(table, kUnit, 2, TableColumn::Label, "Tea " + adlam).LogLines,
              std::vector<std::string>{"Key3 " + warning});
    // The same label again changes nothing and says nothing more.
    EXPECT_TRUE(
        KeyTableCellCommand(table, kUnit, 2, TableColumn::Label, "Tea " + adlam).LogLines.empty());

    const std::vector<int> rows = KeyTableRowSlots(table, {});
    const auto columns = WrittenTableColumns();
    const PastePlace place{rows, columns, 0, 1};  // Key1, Label
    // The block is pasted at Key1's Label. Only its first row holds the character, so Water goes
    // to Key3 without a warning.
    EXPECT_EQ(PasteIntoKeyTableCommand(table, kUnit, place, adlam + "\r\nWater\r\n").LogLines,
              std::vector<std::string>{"Key1 " + warning});
}

// Label order ignores case, equal values fall back to slot order, and a descending order reverses
// both. Sorting only reorders the returned slots; the table itself must compare equal afterwards.
TEST_F(KeyTableCommands, RowsSortByAColumnWithoutTouchingSlots) {
    const KeyTable before = table;
    const struct {
        KeyTableOrder Order;
        std::vector<int> Slots;
    } cases[] = {
        {{}, {0, 2, 9}},
        {{TableColumn::Label, false}, {2, 0, 9}},  // Apple, beer, cola: case set aside
        {{TableColumn::Label, true}, {9, 0, 2}},
        {{TableColumn::Width, false}, {0, 2, 9}},  // 9 before 10 before 20
        {{TableColumn::Width, true}, {9, 2, 0}},
        {{TableColumn::Height, false}, {0, 2, 9}},  // equal: by slot
        {{TableColumn::Key, true}, {9, 2, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyTableRowSlots(table, c.Order), c.Slots);
    EXPECT_EQ(table, before);
}

// The selection's last slot is the primary one, so the cursor's row goes last and rows already
// selected keep their order. Free slots and numbers outside 0 to 59 are dropped, and the primary
// then comes from the remaining rows. Only a selection that grows or changes its keys rebuilds the
// key grid. An empty selection shows the settings grid instead.
TEST_F(KeyTableCommands, RowsChosenSelectTheirKeysWithTheCursorRowPrimary) {
    const struct {
        const char* Name;
        std::vector<int> Before;  // selected in this order
        std::vector<int> Rows;
        int Primary;
        std::vector<int> After;
        bool BuildsKeyGrid;
    } cases[] = {
        {"one row", {}, {2}, 2, {2}, true},
        {"rows in table order, the cursor's last", {}, {0, 2, 9}, 2, {0, 9, 2}, true},
        {"a row added keeps the order before it", {9, 0}, {0, 2, 9}, 2, {9, 0, 2}, true},
        {"a row left out leaves the selection", {0, 2, 9}, {0, 9}, 9, {0, 9}, false},
        {"free slots and bad numbers are passed over", {}, {1, 2, -1, 60}, 1, {2}, true},
        {"no rows: nothing selected", {0, 2}, {}, -1, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        table.Selection.Clear();
        for (const int slot : c.Before)
            table.Selection.Add(slot);
        const CommandResult result = SelectKeysFromTableCommand(table, c.Rows, c.Primary);
        EXPECT_EQ(table.Selection.Slots(), c.After);
        EXPECT_TRUE(result.Redraw);
        EXPECT_FALSE(result.LayoutChanged);
        EXPECT_EQ(result.BuildKeyGrid, c.BuildsKeyGrid);
        EXPECT_EQ(result.ShowSettingsGrid, c.After.empty());
        for (const int slot : c.After)
            EXPECT_TRUE(table.Selection.IsMarked(slot)) << slot;
    }
    // The rows the selection already is, in whatever order they come: nothing to do.
    table.Selection = KeySelection::Only(0);
    table.Selection.Add(9);
    // The same two keys in the other order need no change, so the command returns an empty
    // CommandResult with no redraw.
    EXPECT_EQ(SelectKeysFromTableCommand(table, std::vector<int>{9, 0}, 9), CommandResult{});
    EXPECT_EQ(table.Selection.Slots(), (std::vector<int>{0, 9}));
}

TEST_F(KeyTableCommands, ClashingSlotsAreTheKeysSendingAValueAnotherSends) {
    // Keys with no key value never clash; once two keys send Ctrl+F1 both appear, in slot order.
    EXPECT_TRUE(ClashingSlots(table).empty());  // no key values: no clash
    SetKeyValue(table[9], {kModCtrl, 0x3A});
    SetKeyValue(table[0], {kModCtrl, 0x3A});
    EXPECT_EQ(ClashingSlots(table), (std::vector<int>{0, 9}));
}

TEST_F(KeyTableCommands, ImportIsOneStepOrNothing) {
    const KeyTable before = table;
    // Price is not a known column, so the refusal is at row 1, column 3, and the log line begins
    // with the file name. The table is left unchanged.
    const CommandResult bad =
        ImportKeyTableCommand(table, kUnit, "Key;Label;Price\nKey1;Tea;2\n", "list.csv");
    EXPECT_FALSE(bad.LayoutChanged);
    ASSERT_EQ(bad.LogLines.size(), 1u);
    EXPECT_TRUE(bad.LogLines[0].starts_with("list.csv: row 1, column 3")) << bad.LogLines[0];
    EXPECT_EQ(table, before);

    const CommandResult good =
        ImportKeyTableCommand(table, kUnit, "Key;Label\nKey1;Tea\nKey3;Coffee\n", "list.csv");
    EXPECT_TRUE(good.LayoutChanged);
    EXPECT_EQ(good.StepName, "Import Table");
    // The summary counts changed keys and made keys separately; both rows name placed keys, so
    // none are made.
    EXPECT_EQ(good.LogLines, std::vector<std::string>{"list.csv: 2 keys changed, 0 made\r\n"});
    EXPECT_EQ(Text(2, TableColumn::Label), "Coffee");
}

}  // namespace
}  // namespace marlo
