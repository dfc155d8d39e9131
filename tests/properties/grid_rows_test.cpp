/*
 * Checks the static row tables of the settings and key property grids: captions and groups in
 * display order, data ids that are unique and that FindRow resolves to the table entries
 * themselves, and the option lists of list rows. The key grid's refresh order is checked against
 * the layout, each group and row position having to land on the row its id names. Further tests
 * fill a default KeyboardSettings and a reset KeyTable and compare the texts, colours and fonts
 * the rows show, including stored values shown as they are.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/key_table.h"
#include "model/keycode_catalogue.h"
#include "properties/grid_data_ids.h"
#include "properties/grid_rows.h"

namespace marlo {
namespace {

// Copies each caption into a string so whole lists compare with one EXPECT_EQ.
std::vector<std::string> Captions(std::span<const GridRowSpec> rows) {
    std::vector<std::string> captions;
    for (const GridRowSpec& row : rows)
        captions.emplace_back(row.Caption);
    return captions;
}

TEST(GridRows, SettingsGridRowsAndGroupsInDisplayOrder) {
    const auto rows = SettingsGridRows();
    EXPECT_EQ(Captions(rows),
              (std::vector<std::string>{"Touch delay", "Touch sensitivity", "Background image",
                                        "Background color", "Show grid"}));
    // Five rows yield two groups, so each group is expected once, in the order the rows show them.
    EXPECT_EQ(GroupsOf(rows), (std::vector<std::string_view>{"Keyboard", "Legend Sheet"}));
    EXPECT_EQ(rows[0].DataId, 0x200);
    EXPECT_EQ(rows[4].DataId, 0x212);
    EXPECT_EQ(rows[0].ValidChars, "0123456789");
    // Show grid is not typed into; its value comes from the true/false option list checked next.
    EXPECT_FALSE(rows[4].AllowEdit);
    EXPECT_EQ(RowOptions(kIdShowGrid), (std::vector<std::string>{"true", "false"}));
}

TEST(GridRows, KeyGridRowsAndGroupsInDisplayOrder) {
    const auto rows = KeyGridRows();
    EXPECT_EQ(Captions(rows),
              (std::vector<std::string>{"Key index", "Key label", "Key label align", "Fill Color",
                                        "Font Color", "Font", "Border Color", "Border thickness",
                                        "Round corner radius", "Image", "X", "Y", "Width", "Height",
                                        "Key code", "Beep pitch", "Beep duration"}));
    EXPECT_EQ(GroupsOf(rows),
              (std::vector<std::string_view>{"Key Legend", "Key Rect (mm)", "Key Value"}));
    // Only the index row is neither typed into nor chosen from a list.
    for (const GridRowSpec& row : rows) {
        // Plain text, not editable and no options means the user has no way to change the row.
        const bool readOnly =
            row.Kind == RowKind::Text && !row.AllowEdit && RowOptions(row.DataId).empty();
        EXPECT_EQ(readOnly, row.DataId == kIdKeyIndex) << row.Caption;
    }
    const auto align = RowOptions(kIdKeyLabelAlign);
    ASSERT_EQ(align.size(), 9u);
    EXPECT_EQ(align.front(), "TopLeft");
    EXPECT_EQ(align[4], "MiddleCenter");
    EXPECT_EQ(align.back(), "BottomRight");
    const auto codes = RowOptions(kIdKeyCode);
    // Every catalogue entry is an option, with "shortcut key" first.
    ASSERT_EQ(codes.size(), kCatalogueSize);
    EXPECT_EQ(codes.front(), "shortcut key");
}

TEST(GridRows, DataIdsAreUniqueAndFindable) {
    std::set<int> seen;
    // Both tables share one set, so an id used in both the settings and key grids also fails.
    for (auto rows : {SettingsGridRows(), KeyGridRows()}) {
        for (const GridRowSpec& row : rows) {
            EXPECT_TRUE(seen.insert(row.DataId).second) << row.Caption;
            // Comparing addresses shows FindRow returns a pointer to the very entry the row table
            // holds.
            EXPECT_EQ(FindRow(row.DataId), &row);
        }
    }
    // An id no row uses gives nullptr.
    EXPECT_EQ(FindRow(0x130), nullptr);
}

// The refresh finds rows by group and position; the positions must name the rows the ids say.
TEST(GridRows, RefreshPositionsMatchTheKeyGridLayout) {
    const auto rows = KeyGridRows();
    const auto groups = GroupsOf(rows);
    std::set<int> refreshed;
    for (const RowPosition& position : KeyGridRefreshOrder()) {
        // index counts rows of the position's group only; the row whose count equals position.Row
        // must carry the position's id.
        int index = 0;
        for (const GridRowSpec& row : rows) {
            if (row.Group == groups[static_cast<size_t>(position.Group)]) {
                if (index == position.Row) {
                    EXPECT_EQ(row.DataId, position.DataId) << row.Caption;
                    break;
                }
                ++index;
            }
        }
        refreshed.insert(position.DataId);
    }
    // All key rows but Font are refreshed: the set is one short of the rows and holds no kIdFont.
    EXPECT_EQ(refreshed.size(), rows.size() - 1);
    EXPECT_EQ(refreshed.count(kIdFont), 0u);
    // Legend first, then key value, then the rectangle.
    EXPECT_EQ(KeyGridRefreshOrder().front().DataId, kIdKeyIndex);
    // The legend group has ten rows, nine without Font, so position 9 is the first key value row,
    // Key code.
    EXPECT_EQ(KeyGridRefreshOrder()[9].DataId, kIdKeyCode);
    EXPECT_EQ(KeyGridRefreshOrder().back().DataId, kIdHeight);
}

TEST(GridRows, SettingsValuesShowTheStoredNumbersAsTheyAre) {
    KeyboardSettings settings;
    // Defaults from a fresh KeyboardSettings: delay 3, sensitivity 5, no image, white background,
    // grid shown.
    EXPECT_EQ(SettingsRowValue(settings, kIdTouchDelay).Text, "3");
    EXPECT_EQ(SettingsRowValue(settings, kIdTouchSensitivity).Text, "5");
    EXPECT_EQ(SettingsRowValue(settings, kIdBackgroundImage).Text, "");
    EXPECT_EQ(SettingsRowValue(settings, kIdBackgroundColor).Color, 0xFFFFFFu);
    EXPECT_EQ(SettingsRowValue(settings, kIdShowGrid).Text, "true");

    // Values from a layout file are shown unchecked; ranges apply only to edits.
    settings.TouchDelay = 25;
    // A stored 2 shows as "false" rather than being rejected.
    settings.ShowGrid = 2;
    EXPECT_EQ(SettingsRowValue(settings, kIdTouchDelay).Text, "25");
    EXPECT_EQ(SettingsRowValue(settings, kIdShowGrid).Text, "false");
}

TEST(GridRows, KeyRowsBuiltAndRefreshed) {
    // One scale serves both the reset and SetKeyRect below, so stored and shown rectangles agree.
    const Scale scale = ComputeScale(1150, 698);
    KeyTable table;
    ResetKeyTable(table, scale);
    table[0].Font.lfFaceName = "Slot zero";
    table[3].Font.lfFaceName = "Slot three";
    // The built font comes from slot 0 before a selection is set, and from slot 3 once
    // KeySelection::Only(3) is chosen.
    EXPECT_EQ(KeyRowBuiltValue(table, kIdFont).Font.lfFaceName, "Slot zero");
    table.Selection = KeySelection::Only(3);
    EXPECT_EQ(KeyRowBuiltValue(table, kIdFont).Font.lfFaceName, "Slot three");
    EXPECT_EQ(KeyRowBuiltValue(table, kIdKeyCode).Text, "None");
    EXPECT_EQ(KeyRowBuiltValue(table, kIdKeyLabelAlign).Text, "MiddleCenter");
    EXPECT_EQ(KeyRowBuiltValue(table, kIdFillColor).Color, 0xD3D3D3u);
    // X is blank when built; the key's own number shows only in the refreshed value below.
    EXPECT_EQ(KeyRowBuiltValue(table, kIdX).Text, "");

    KeyInfo& key = table[0];
    // The rectangle goes in through the scale, yet the refreshed X, Y, Width and Height read back
    // exactly 12, 34, 4 and 4.
    SetKeyRect(key, scale, 12, 34, 4, 4);
    key.KeycodeName = "Shift+Ctrl+F5";
    const struct {
        int dataId;
        const char* text;
    } texts[] = {
        {kIdKeyIndex, "1"},
        {kIdKeyLabel, "Key1"},
        {kIdKeyLabelAlign, "MiddleCenter"},
        {kIdBorderThickness, "0"},
        {kIdRoundCornerRadius, "0"},
        {kIdImage, ""},
        {kIdX, "12"},
        {kIdY, "34"},
        {kIdWidth, "4"},
        {kIdHeight, "4"},
        {kIdKeyCode, "Shift+Ctrl+F5"},
        {kIdBeepPitch, "5"},
        {kIdBeepDuration, "3"},
    };
    // Slot 0 shows index "1" and label "Key1", so both count from one; the key code name shows as
    // stored.
    for (const auto& t : texts)
        EXPECT_EQ(KeyRowRefreshedValue(key, t.dataId).Text, t.text) << std::hex << t.dataId;
    // Fill colour keeps the default from ResetKeyTable after the other changes.
    EXPECT_EQ(KeyRowRefreshedValue(key, kIdFillColor).Color, 0xD3D3D3u);
}

}  // namespace
}  // namespace marlo
