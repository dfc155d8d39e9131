#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/odcombo.h>
#include <wx/propgrid/propgrid.h>
#include <wx/valtext.h>

#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/key_table.h"
#include "properties/grid_data_ids.h"
#include "properties/property_grid_binding.h"
#include "properties_gui_support.h"

namespace marlo {
namespace {

const Scale kUnit = ComputeScale(1150, 698);

using test::RowColour;
using test::Text;

class PropertyGridBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "grids", wxDefaultPosition, wxSize(400, 500));
        grid = CreatePropertyGrid(frame, wxID_ANY, wxDefaultPosition, wxSize(350, 450));
        frame->Show();
        grid->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) {
            changes.push_back(RowDataId(event.GetProperty()));
        });
        ResetKeyTable(keys, kUnit);
    }
    void TearDown() override { frame->Destroy(); }

    wxPGProperty* Row(int dataId) { return FindRowById(*grid, dataId); }

    wxFrame* frame = nullptr;
    wxPropertyGrid* grid = nullptr;
    KeyTable keys;
    std::vector<int> changes;
};

TEST_F(PropertyGridBindingTest, SettingsGridRowsGroupsAndValues) {
    FillSettingsGrid(*grid, KeyboardSettings{});
    wxPGProperty* root = grid->GetRoot();
    ASSERT_EQ(root->GetChildCount(), 2u);
    EXPECT_EQ(root->Item(0)->GetLabel(), "Keyboard");
    EXPECT_EQ(root->Item(1)->GetLabel(), "Legend Sheet");
    EXPECT_EQ(root->Item(0)->GetChildCount(), 2u);
    EXPECT_EQ(root->Item(1)->GetChildCount(), 3u);
    EXPECT_EQ(RowDataId(root->Item(0)), 0);
    EXPECT_EQ(RowDataId(root->Item(0)->Item(1)), 0x201);

    EXPECT_EQ(Text(Row(kIdTouchDelay)), "3");
    EXPECT_EQ(Row(kIdTouchDelay)->GetLabel(), "Touch delay");
    EXPECT_EQ(Text(Row(kIdTouchSensitivity)), "5");
    EXPECT_EQ(Text(Row(kIdBackgroundImage)), "");
    EXPECT_EQ(RowColour(Row(kIdBackgroundColor)), 0xFFFFFFu);
    EXPECT_EQ(Text(Row(kIdShowGrid)), "true");
    EXPECT_EQ(Row(kIdShowGrid)->GetChoices().GetCount(), 2u);
    EXPECT_TRUE(Row(kIdTouchDelay)->GetValidator() != nullptr);
    EXPECT_EQ(grid->GetSplitterPosition(), kNameColumnWidth);

    KeyboardSettings fromFile;
    fromFile.TouchDelay = 25;
    fromFile.ShowGrid = 2;
    FillSettingsGrid(*grid, fromFile);
    EXPECT_EQ(Text(Row(kIdTouchDelay)), "25");
    EXPECT_EQ(Text(Row(kIdShowGrid)), "false");
    EXPECT_TRUE(changes.empty());
}

TEST_F(PropertyGridBindingTest, KeyGridBuildAndRefreshInPlace) {
    FillKeyGrid(*grid, keys);
    wxPGProperty* root = grid->GetRoot();
    ASSERT_EQ(root->GetChildCount(), 3u);
    EXPECT_EQ(root->Item(1)->GetLabel(), "Key Rect (mm)");
    EXPECT_EQ(Text(Row(kIdKeyCode)), "None");
    EXPECT_EQ(Row(kIdKeyCode)->GetChoices().GetCount(), 141u);
    EXPECT_TRUE(Row(kIdKeyIndex)->HasFlag(wxPG_PROP_READONLY));
    EXPECT_FALSE(Row(kIdKeyLabel)->HasFlag(wxPG_PROP_READONLY));

    KeyInfo& key = keys[0];
    SetKeyRect(key, kUnit, 12, 34, 4, 4);
    key.KeycodeName = "Shift+Ctrl+F5";
    key.FillColor = 0x0000FF;
    wxPGProperty* fontRow = Row(kIdFont);
    const wxString fontBefore = fontRow->GetValueAsString();
    key.Font.lfFaceName = "DejaVu Serif";
    key.Font.lfHeight = -60;

    RefreshKeyGridValues(*grid, key);
    // The rows are the same objects, written in place.
    EXPECT_EQ(Row(kIdFont), fontRow);
    EXPECT_EQ(fontRow->GetValueAsString(), fontBefore);
    EXPECT_EQ(Text(Row(kIdKeyIndex)), "1");
    EXPECT_EQ(Text(Row(kIdKeyLabel)), "Key1");
    EXPECT_EQ(Text(Row(kIdKeyLabelAlign)), "MiddleCenter");
    EXPECT_EQ(RowColour(Row(kIdFillColor)), 0x0000FFu);
    EXPECT_EQ(Text(Row(kIdX)), "12");
    EXPECT_EQ(Text(Row(kIdY)), "34");
    EXPECT_EQ(Text(Row(kIdWidth)), "4");
    EXPECT_EQ(Text(Row(kIdKeyCode)), "Shift+Ctrl+F5");
    EXPECT_EQ(Text(Row(kIdBeepPitch)), "5");
    EXPECT_EQ(Text(Row(kIdBeepDuration)), "3");
    EXPECT_TRUE(changes.empty());

    // Digit-only rows filter what is typed into their editor.
    ASSERT_TRUE(grid->SelectProperty(Row(kIdX), true));
    ASSERT_NE(grid->GetEditorControl(), nullptr);
    auto* filter = dynamic_cast<wxTextValidator*>(grid->GetEditorControl()->GetValidator());
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->HasFlag(wxFILTER_INCLUDE_CHAR_LIST));
    EXPECT_EQ(filter->GetCharIncludes(), "0123456789");

    // Selecting the key code row shows its text although it is no option.
    ASSERT_TRUE(grid->SelectProperty(Row(kIdKeyCode), true));
    auto* combo = wxDynamicCast(grid->GetEditorControl(), wxOwnerDrawnComboBox);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetValue(), "Shift+Ctrl+F5");
    EXPECT_EQ(combo->GetCount(), 141u);
    key.KeycodeName = "";
    RefreshKeyGridValues(*grid, key);
    EXPECT_EQ(Text(Row(kIdKeyCode)), "");
    EXPECT_EQ(combo->GetValue(), "");
}

TEST_F(PropertyGridBindingTest, CommittedValuesReadBackAsEditsAndWriteBacksAreSilent) {
    FillKeyGrid(*grid, keys);
    wxPGProperty* radius = Row(kIdRoundCornerRadius);
    ASSERT_TRUE(grid->ChangePropertyValue(radius, wxString("12px")));
    ASSERT_EQ(changes, std::vector<int>{kIdRoundCornerRadius});
    EXPECT_EQ(ReadPropertyEdit(*radius, LogFont{}).Text, "12px");
    WriteRowText(*grid, radius, "12");
    EXPECT_EQ(Text(radius), "12");
    EXPECT_EQ(changes.size(), 1u);

    wxVariant colour;
    colour << wxColour(0x12, 0x34, 0x56);
    ASSERT_TRUE(grid->ChangePropertyValue(Row(kIdBorderColor), colour));
    EXPECT_EQ(ReadPropertyEdit(*Row(kIdBorderColor), LogFont{}).Color, 0x563412u);

    wxVariant font;
    font << wxFont(wxFontInfo(18).FaceName("DejaVu Sans").Bold());
    ASSERT_TRUE(grid->ChangePropertyValue(Row(kIdFont), font));
    const PropertyEdit fontEdit = ReadPropertyEdit(*Row(kIdFont), LogFont{});
    EXPECT_EQ(fontEdit.DataId, kIdFont);
    EXPECT_EQ(fontEdit.Font.lfHeight, -24);
    EXPECT_EQ(fontEdit.Font.lfWeight, 700);
    EXPECT_EQ(fontEdit.Font.lfFaceName, "DejaVu Sans");

    ASSERT_TRUE(grid->ChangePropertyValue(Row(kIdImage), wxString("/pics/a b.png")));
    EXPECT_EQ(ReadPropertyEdit(*Row(kIdImage), LogFont{}).Text, "/pics/a b.png");
}

}  // namespace
}  // namespace marlo
