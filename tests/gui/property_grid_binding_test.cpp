/*
 * Checks the property-grid binding against a real frame: FillSettingsGrid and FillKeyGrid build
 * the grids, RefreshKeyGridValues writes a key's values into existing rows, and ReadPropertyEdit
 * turns a committed row value back into an edit. The fixture records the data id of every
 * wxEVT_PG_CHANGED, so each test can tell a user's commit, which must appear there, from a
 * write-back by code, which must not. Font rows are driven through LegendFontDialog, opened by
 * synthetic events and by real X input and answered by MARLO_EXPECT_DIALOGS with AnswerDialog
 * steps. The last tests cover the permanent vertical scroll bar and tooltips for values cut at the
 * column edge.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/odcombo.h>
#include <wx/propgrid/propgrid.h>
#include <wx/uiaction.h>
#include <wx/valtext.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui_wait.h"
#include "model/geometry.h"
#include "model/key_table.h"
#include "properties/grid_data_ids.h"
#include "properties/legend_font_dialog.h"
#include "properties/log_font_conversion.h"
#include "properties/log_font_property.h"
#include "properties/property_grid_binding.h"
#include "properties_gui_support.h"

namespace marlo {

namespace {

// One scale serves both the table reset and every SetKeyRect, so millimetre values set here read
// back unchanged in the X, Y and Width rows.
const Scale kUnit = ComputeScale(1150, 698);

using test::RowColour;
using test::Text;

class PropertyGridBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "grids", wxDefaultPosition, wxSize(400, 500));
        grid = CreatePropertyGrid(frame, wxID_ANY, wxDefaultPosition, wxSize(350, 450));
        frame->Show();
        // Bound before any fill, so changes holds every commit a test makes; tests of silent
        // writes check that it stays empty.
        grid->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) {
            changes.push_back(RowDataId(event.GetProperty()));
        });
        // Every test starts from a freshly reset table; keys[0] is the key the key grid shows,
        // index 1 and label Key1.
        ResetKeyTable(keys, kUnit);
    }
    // The grid is a child of the frame and goes with it.
    void TearDown() override { frame->Destroy(); }

    // Rows are found by data id, not by label; a missing row gives null, which Text shows as a
    // readable placeholder.
    wxPGProperty* Row(int dataId) { return FindRowById(*grid, dataId); }

    wxFrame* frame = nullptr;
    wxPropertyGrid* grid = nullptr;
    KeyTable keys;
    // Data ids of committed changes, in the order they were raised.
    std::vector<int> changes;
};

TEST_F(PropertyGridBindingTest, SettingsGridRowsGroupsAndValues) {
    FillSettingsGrid(*grid, KeyboardSettings{});
    wxPGProperty* root = grid->GetRoot();
    // Two groups at the top level: Keyboard with two rows, Legend Sheet with three.
    ASSERT_EQ(root->GetChildCount(), 2u);
    EXPECT_EQ(root->Item(0)->GetLabel(), "Keyboard");
    EXPECT_EQ(root->Item(1)->GetLabel(), "Legend Sheet");
    EXPECT_EQ(root->Item(0)->GetChildCount(), 2u);
    EXPECT_EQ(root->Item(1)->GetChildCount(), 3u);
    // Group rows carry data id 0; value rows carry their own ids.
    EXPECT_EQ(RowDataId(root->Item(0)), 0);
    EXPECT_EQ(RowDataId(root->Item(0)->Item(1)), 0x201);

    EXPECT_EQ(Text(Row(kIdTouchDelay)), "3");
    EXPECT_EQ(Row(kIdTouchDelay)->GetLabel(), "Touch delay");
    EXPECT_EQ(Text(Row(kIdTouchSensitivity)), "5");
    EXPECT_EQ(Text(Row(kIdBackgroundImage)), "");
    // White compares equal to 0xFFFFFF whatever byte order Colour uses.
    EXPECT_EQ(RowColour(Row(kIdBackgroundColor)), 0xFFFFFFu);
    EXPECT_EQ(Text(Row(kIdShowGrid)), "true");
    EXPECT_EQ(Row(kIdShowGrid)->GetChoices().GetCount(), 2u);
    EXPECT_TRUE(Row(kIdTouchDelay)->GetValidator() != nullptr);
    EXPECT_EQ(grid->GetSplitterPosition(), kNameColumnWidth);

    KeyboardSettings fromFile;
    fromFile.TouchDelay = 25;
    // A ShowGrid of 2 is expected to show as false, unlike the default settings, which show true.
    fromFile.ShowGrid = 2;
    FillSettingsGrid(*grid, fromFile);
    EXPECT_EQ(Text(Row(kIdTouchDelay)), "25");
    EXPECT_EQ(Text(Row(kIdShowGrid)), "false");
    // Refilling an existing grid raises no change events.
    EXPECT_TRUE(changes.empty());
}

TEST_F(PropertyGridBindingTest, KeyGridBuildAndRefreshInPlace) {
    FillKeyGrid(*grid, keys);
    wxPGProperty* root = grid->GetRoot();
    ASSERT_EQ(root->GetChildCount(), 3u);
    EXPECT_EQ(root->Item(1)->GetLabel(), "Key Rect (mm)");
    EXPECT_EQ(Text(Row(kIdKeyCode)), "None");
    // The key code row offers 141 options.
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
    // The face and height changed in the key, yet the font row's text is expected to stay as
    // before the refresh.
    EXPECT_EQ(fontRow->GetValueAsString(), fontBefore);
    EXPECT_EQ(Text(Row(kIdKeyIndex)), "1");
    EXPECT_EQ(Text(Row(kIdKeyLabel)), "Key1");
    EXPECT_EQ(Text(Row(kIdKeyLabelAlign)), "MiddleCenter");
    EXPECT_EQ(RowColour(Row(kIdFillColor)), 0x0000FFu);
    EXPECT_EQ(Text(Row(kIdX)), "12");
    EXPECT_EQ(Text(Row(kIdY)), "34");
    EXPECT_EQ(Text(Row(kIdWidth)), "4");
    // A key code that is none of the 141 options is still shown as text.
    EXPECT_EQ(Text(Row(kIdKeyCode)), "Shift+Ctrl+F5");
    EXPECT_EQ(Text(Row(kIdBeepPitch)), "5");
    EXPECT_EQ(Text(Row(kIdBeepDuration)), "3");
    EXPECT_TRUE(changes.empty());

    // Digit-only rows filter what is typed into their editor.
    ASSERT_TRUE(grid->SelectProperty(Row(kIdX), true));
    ASSERT_NE(grid->GetEditorControl(), nullptr);
    // The open editor of the X row carries a text validator that lets only digits through.
    auto* filter = dynamic_cast<wxTextValidator*>(grid->GetEditorControl()->GetValidator());
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->HasFlag(wxFILTER_INCLUDE_CHAR_LIST));
    EXPECT_EQ(filter->GetCharIncludes(), "0123456789");

    // Selecting the key code row shows its text although it is no option.
    ASSERT_TRUE(grid->SelectProperty(Row(kIdKeyCode), true));
    // The key code row's editor is an owner-drawn combo box.
    auto* combo = wxDynamicCast(grid->GetEditorControl(), wxOwnerDrawnComboBox);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetValue(), "Shift+Ctrl+F5");
    EXPECT_EQ(combo->GetCount(), 141u);
    // Clearing the name must empty both the row and the editor already open on it.
    key.KeycodeName = "";
    RefreshKeyGridValues(*grid, key);
    EXPECT_EQ(Text(Row(kIdKeyCode)), "");
    EXPECT_EQ(combo->GetValue(), "");
}

TEST_F(PropertyGridBindingTest, RefreshWritesOnlyTheRowsWhoseValueChanged) {
    FillKeyGrid(*grid, keys);
    KeyInfo key = keys[0];
    SetKeyRect(key, kUnit, 12, 34, 4, 4);
    // The first refresh writes the rect rows; repeating it with the same key writes none, so the
    // return value counts rows actually written.
    EXPECT_GT(RefreshKeyGridValues(*grid, key), 0);
    EXPECT_EQ(RefreshKeyGridValues(*grid, key), 0);

    struct Change {
        const char* Name;
        std::function<void(KeyInfo&)> Apply;
        int DataId;
        std::string Shown;
    };
    // Each change touches one field and must make the refresh write exactly its one row.
    const std::vector<Change> changes = {
        {"X", [](KeyInfo& k) { SetKeyRect(k, kUnit, 13, k.Y, k.Width, k.Height); }, kIdX, "13"},
        {"Key code", [](KeyInfo& k) { k.KeycodeName = "Win+Alt+Shift+Ctrl+F12"; }, kIdKeyCode,
         "Win+Alt+Shift+Ctrl+F12"},
        {"Image", [](KeyInfo& k) { k.Image = "/pics/a.png"; }, kIdImage, "/pics/a.png"},
        {"Beep pitch", [](KeyInfo& k) { k.BeepPitch = 9; }, kIdBeepPitch, "9"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        change.Apply(key);
        EXPECT_EQ(RefreshKeyGridValues(*grid, key), 1);
        EXPECT_EQ(Text(Row(change.DataId)), change.Shown);
    }
    // 0x00FF00 puts green in the middle byte, so it is pure green in either byte order and shows
    // by its colour name.
    key.BorderColor = 0x00FF00;
    EXPECT_EQ(RefreshKeyGridValues(*grid, key), 1);
    EXPECT_EQ(RowColour(Row(kIdBorderColor)), 0x00FF00u);
    EXPECT_EQ(Row(kIdBorderColor)->GetValueAsString(), "Lime");

    // The open editor of a written row shows the new value too.
    ASSERT_TRUE(grid->SelectProperty(Row(kIdY), true));
    SetKeyRect(key, kUnit, key.X, 40, key.Width, key.Height);
    EXPECT_EQ(RefreshKeyGridValues(*grid, key), 1);
    auto* editor = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetValue(), "40");
    // Written as this->changes because the local vector of cases shadows the fixture's field.
    EXPECT_TRUE(this->changes.empty());
}

TEST_F(PropertyGridBindingTest, CommittedValuesReadBackAsEditsAndWriteBacksAreSilent) {
    FillKeyGrid(*grid, keys);
    wxPGProperty* radius = Row(kIdRoundCornerRadius);
    // ChangePropertyValue commits like a user, so it raises one change event.
    ASSERT_TRUE(grid->ChangePropertyValue(radius, wxString("12px")));
    ASSERT_EQ(changes, std::vector<int>{kIdRoundCornerRadius});
    // ReadPropertyEdit returns the committed text as typed, units included.
    EXPECT_EQ(ReadPropertyEdit(*radius, LogFont{}).Text, "12px");
    // WriteRowText writes silently: the count of change events stays at one.
    WriteRowText(*grid, radius, "12");
    EXPECT_EQ(Text(radius), "12");
    EXPECT_EQ(changes.size(), 1u);

    wxVariant colour;
    colour << wxColour(0x12, 0x34, 0x56);
    ASSERT_TRUE(grid->ChangePropertyValue(Row(kIdBorderColor), colour));
    // Red 0x12 comes back in the low byte and blue 0x56 in the high byte.
    EXPECT_EQ(ReadPropertyEdit(*Row(kIdBorderColor), LogFont{}).Color, 0x563412u);

    wxVariant font;
    font << wxFont(wxFontInfo(18).FaceName("DejaVu Sans").Bold());
    ASSERT_TRUE(grid->ChangePropertyValue(Row(kIdFont), font));
    const PropertyEdit fontEdit = ReadPropertyEdit(*Row(kIdFont), LogFont{});
    EXPECT_EQ(fontEdit.DataId, kIdFont);
    // 18 pt is read back as a height of -24 pixels, 18 * 4 / 3.
    EXPECT_EQ(fontEdit.Font.lfHeight, -24);
    EXPECT_EQ(fontEdit.Font.lfWeight, 700);
    EXPECT_EQ(fontEdit.Font.lfFaceName, "DejaVu Sans");

    ASSERT_TRUE(grid->ChangePropertyValue(Row(kIdImage), wxString("/pics/a b.png")));
    EXPECT_EQ(ReadPropertyEdit(*Row(kIdImage), LogFont{}).Text, "/pics/a b.png");
}

// What a user does in the chooser: DejaVu Serif, 12 pt, bold, italic, underline, strike-out.
int ChooseSerifTwelveWithEffects(LegendFontDialog& dialog) {
    // Checked with EXPECT rather than ASSERT, which cannot be used in a function that returns a
    // value.
    const int serif = dialog.FaceList()->FindString("DejaVu Serif");
    EXPECT_NE(serif, wxNOT_FOUND);
    dialog.FaceList()->SetSelection(serif);
    dialog.SizeControl()->SetValue(12.0);
    dialog.WeightChoice()->SetStringSelection("Bold");
    // ClickCheckBox toggles each box and sends wxEVT_CHECKBOX, so the dialog's handlers see the
    // change as they would from a click.
    for (wxCheckBox* box : {dialog.ItalicBox(), dialog.UnderlineBox(), dialog.StrikeOutBox()})
        ClickCheckBox(box);
    // The dialog's modal result: OK commits the chosen font.
    return wxID_OK;
}

TEST_F(PropertyGridBindingTest, FontRowButtonOpensTheChooserAndOkCommitsEveryField) {
    FillKeyGrid(*grid, keys);
    ASSERT_TRUE(grid->SelectProperty(Row(kIdFont), true));
    // Read-only text with a button beside it.
    auto* text = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl);
    ASSERT_NE(text, nullptr);
    // The font row is edited only through the chooser: read-only text with an enabled button
    // beside it.
    EXPECT_FALSE(text->IsEditable());
    ASSERT_NE(grid->GetEditorControlSecondary(), nullptr);
    EXPECT_TRUE(grid->GetEditorControlSecondary()->IsEnabled());

    // The hook answers the chooser with the user's steps; a missing or extra dialog fails the
    // test.
    MARLO_EXPECT_DIALOGS(EXPECT_TRUE(PressSelectedRowButton(*grid)),
                         AnswerDialog<LegendFontDialog>(ChooseSerifTwelveWithEffects));
    ASSERT_EQ(changes, std::vector<int>{kIdFont});
    const LogFont font = ReadPropertyEdit(*Row(kIdFont), keys[0].Font).Font;
    EXPECT_EQ(font.lfFaceName, "DejaVu Serif");
    // 12 pt is stored as -16 pixels, 12 * 4 / 3.
    EXPECT_EQ(font.lfHeight, -16);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfUnderline, 1);
    EXPECT_EQ(font.lfStrikeOut, 1);
    EXPECT_EQ(Text(Row(kIdFont)), "DejaVu Serif, 12.0 pt, bold, italic, underline, strike-out");
}

// A size chosen in points is stored as whole pixels; the row shows the stored size at once, as
// it does when the key is selected again.
TEST_F(PropertyGridBindingTest, FontRowShowsTheSameSizeAfterTheChooserAndAfterReselecting) {
    for (const double points : {10.0, 11.0, 12.0, 7.5}) {
        SCOPED_TRACE(points);
        // Each round refills from keys[0].Font as the previous round stored it.
        FillKeyGrid(*grid, keys);
        ASSERT_TRUE(grid->SelectProperty(Row(kIdFont), true));
        MARLO_EXPECT_DIALOGS(EXPECT_TRUE(PressSelectedRowButton(*grid)),
                             AnswerDialog<LegendFontDialog>([&](LegendFontDialog& dialog) {
                                 dialog.SizeControl()->SetValue(points);
                                 return wxID_OK;
                             }));
        const std::string afterChooser = Text(Row(kIdFont));
        // Stores the committed font in the key, as selecting the key again would find it.
        keys[0].Font = ReadPropertyEdit(*Row(kIdFont), keys[0].Font).Font;
        FillKeyGrid(*grid, keys);
        EXPECT_EQ(Text(Row(kIdFont)), afterChooser);
    }
    // 7.5 pt is exactly 10 pixels, so it survives the round trip unchanged.
    EXPECT_TRUE(Text(Row(kIdFont)).ends_with(", 7.5 pt")) << Text(Row(kIdFont));
    // 10 pt is 13.33 pixels, stored as 13, and 13 pixels is 9.75 pt, shown rounded as 9.8 pt.
    keys[0].Font.lfHeight = -13;  // what 10 pt is stored as
    FillKeyGrid(*grid, keys);
    EXPECT_TRUE(Text(Row(kIdFont)).ends_with(", 9.8 pt")) << Text(Row(kIdFont));
}

TEST_F(PropertyGridBindingTest, FontChooserCancelLeavesTheRowAlone) {
    FillKeyGrid(*grid, keys);
    ASSERT_TRUE(grid->SelectProperty(Row(kIdFont), true));
    const wxString before = Row(kIdFont)->GetValueAsString();
    // Cancel still runs every step of the chooser before answering.
    MARLO_EXPECT_DIALOGS(PressSelectedRowButton(*grid),
                         AnswerDialog<LegendFontDialog>([](LegendFontDialog& dialog) {
                             ChooseSerifTwelveWithEffects(dialog);
                             return wxID_CANCEL;
                         }));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Row(kIdFont)->GetValueAsString(), before);
    // After Cancel the row's value still reads back as the key's own font.
    EXPECT_EQ(ReadPropertyEdit(*Row(kIdFont), keys[0].Font).Font, keys[0].Font);
}

// Enter in the row's text, a double click on it and one on the row's name all open the chooser.
TEST_F(PropertyGridBindingTest, EnterAndDoubleClicksOpenTheFontChooser) {
    // Each trigger is tried on a freshly filled grid with the font row selected.
    const std::vector<std::pair<const char*, std::function<void(wxPropertyGrid&)>>> triggers = {
        {"Enter",
         [](wxPropertyGrid& g) {
             // A key press sent straight to the editor control, as the grid would route Enter.
             wxKeyEvent enter(wxEVT_KEY_DOWN);
             enter.m_keyCode = WXK_RETURN;
             enter.SetEventObject(g.GetEditorControl());
             g.GetEditorControl()->ProcessWindowEvent(enter);
         }},
        {"double click on the value",
         [](wxPropertyGrid& g) {
             wxMouseEvent click(wxEVT_LEFT_DCLICK);
             click.SetEventObject(g.GetEditorControl());
             g.GetEditorControl()->ProcessWindowEvent(click);
         }},
        {"double click on the name",
         [](wxPropertyGrid& g) {
             // A grid-level double click on the selected row, standing for a double click on its
             // name.
             wxPropertyGridEvent click(wxEVT_PG_DOUBLE_CLICK, g.GetId());
             click.SetEventObject(&g);
             click.SetProperty(g.GetSelection());
             g.ProcessWindowEvent(click);
         }},
    };
    for (const auto& [name, trigger] : triggers) {
        SCOPED_TRACE(name);
        // Cleared each round so every trigger must raise exactly one change.
        changes.clear();
        FillKeyGrid(*grid, keys);
        ASSERT_TRUE(grid->SelectProperty(Row(kIdFont), true));
        MARLO_EXPECT_DIALOGS(trigger(*grid),
                             AnswerDialog<LegendFontDialog>(ChooseSerifTwelveWithEffects));
        EXPECT_EQ(changes, std::vector<int>{kIdFont});
        // The chooser's 12 pt again lands as -16 pixels.
        EXPECT_EQ(ReadPropertyEdit(*Row(kIdFont), keys[0].Font).Font.lfHeight, -16);
    }
}

// The same through the X server: a click on the button, Enter, a double click, F4 and Alt+Down
// in the row's editor, and Enter and F4 while the grid itself has the focus.
TEST_F(PropertyGridBindingTest, RealClicksAndKeysOpenTheFontChooser) {
    wxUIActionSimulator sim;
    const auto pointAt = [&](wxWindow* window) {
        sim.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(5, 5));
        // Lets the server deliver the pointer motion before the click that follows.
        wxYield();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> triggers = {
        {"button click",
         [&] {
             pointAt(grid->GetEditorControlSecondary());
             sim.MouseClick();
         }},
        {"Enter", [&] { sim.Char(WXK_RETURN); }},
        {"double click",
         [&] {
             pointAt(grid->GetEditorControl());
             sim.MouseDblClick();
         }},
        {"F4", [&] { sim.Char(WXK_F4); }},
        {"Alt+Down", [&] { sim.Char(WXK_DOWN, wxMOD_ALT); }},
        {"Enter on the grid",
         [&] {
             // The grid, not the editor, must hold the focus before the key goes out.
             grid->SetFocus();
             WaitFor([&] { return grid->HasFocus(); });
             sim.Char(WXK_RETURN);
         }},
        {"F4 on the grid",
         [&] {
             grid->SetFocus();
             WaitFor([&] { return grid->HasFocus(); });
             sim.Char(WXK_F4);
         }},
    };
    // Raised so that real input reaches this frame.
    frame->Raise();
    for (const auto& [name, trigger] : triggers) {
        SCOPED_TRACE(name);
        changes.clear();
        FillKeyGrid(*grid, keys);
        ASSERT_TRUE(grid->SelectProperty(Row(kIdFont), true));
        ASSERT_NE(grid->GetEditorControl(), nullptr);
        grid->GetEditorControl()->SetFocus();
        // Keys from the X server go to the focused window, so the editor must hold the focus
        // first.
        ASSERT_TRUE(WaitFor([&] { return grid->GetEditorControl()->HasFocus(); }));
        // Real input arrives through the event loop, so the block waits for the commit before the
        // hook checks its expectations.
        MARLO_EXPECT_DIALOGS(
            {
                trigger();
                WaitFor([&] { return !changes.empty(); });
            },
            AnswerDialog<LegendFontDialog>(ChooseSerifTwelveWithEffects));
        EXPECT_EQ(changes, std::vector<int>{kIdFont});
    }
}

TEST_F(PropertyGridBindingTest, FontChooserStartsFromTheRowsFontAndKeepsAFaceNotInstalled) {
    LogFont stored;
    stored.lfFaceName = "No Such Face";
    // -13 pixels is 9.75 pt, 13 * 3 / 4.
    stored.lfHeight = -13;  // 9.75 pt
    stored.lfWeight = 600;
    stored.lfItalic = 1;
    stored.lfStrikeOut = 1;
    // Built directly, without a modal run, to inspect its starting state.
    LegendFontDialog dialog(frame, WxFontFromLogFont(stored));
    // A face missing from the system is still selected, while installed faces remain listed.
    EXPECT_EQ(dialog.FaceList()->GetStringSelection(), "No Such Face");
    EXPECT_NE(dialog.FaceList()->FindString("DejaVu Sans"), wxNOT_FOUND);
    EXPECT_DOUBLE_EQ(dialog.SizeControl()->GetValue(), 9.75);
    // Weight 600 selects Semi bold.
    EXPECT_EQ(dialog.WeightChoice()->GetStringSelection(), "Semi bold");
    EXPECT_TRUE(dialog.ItalicBox()->GetValue());
    EXPECT_FALSE(dialog.UnderlineBox()->GetValue());
    EXPECT_TRUE(dialog.StrikeOutBox()->GetValue());
    // OK without touching anything gives the stored font back.
    EXPECT_EQ(LogFontFromWxFont(dialog.ChosenFont(), stored), stored);
}

// GTK's overlay scroll bars take no room and stay hidden until the user scrolls; the grids have
// a classic vertical bar, also when every row fits.
TEST_F(PropertyGridBindingTest, VerticalScrollBarIsAlwaysThere) {
    FillSettingsGrid(*grid, KeyboardSettings{});
    ASSERT_TRUE(WaitFor([&] { return grid->IsShownOnScreen(); }));
    wxYield();
    // A bar that takes room leaves the client area at least 8 pixels narrower than the window.
    EXPECT_LE(grid->GetClientSize().x, grid->GetSize().x - 8);
}

TEST_F(PropertyGridBindingTest, ValueCutByTheColumnEdgeShowsItsFullTextAsTooltip) {
    KeyboardSettings settings;
    settings.BackgroundImage = "/home/user/pictures/legend sheets/a rather long folder name/bg.png";
    FillSettingsGrid(*grid, settings);
    ASSERT_TRUE(WaitFor([&] { return grid->IsShownOnScreen(); }));
    // Sends a mouse event 20 pixels right of the splitter at the middle of the row, converted to
    // scrolled coordinates.
    const auto mouseOnValueOf = [&](wxEventType type, int dataId) {
        const wxRect rect = grid->GetPropertyRect(Row(dataId), Row(dataId));
        wxMouseEvent event(type);
        event.SetPosition(
            grid->CalcScrolledPosition(wxPoint(kNameColumnWidth + 20, rect.y + rect.height / 2)));
        event.SetEventObject(grid);
        grid->ProcessWindowEvent(event);
    };
    const auto hoverValueOf = [&](int dataId) {
        mouseOnValueOf(wxEVT_MOTION, dataId);
        return grid->GetToolTipText().utf8_string();
    };
    EXPECT_EQ(hoverValueOf(kIdBackgroundImage), settings.BackgroundImage);
    // Values that fit get no tooltip.
    EXPECT_EQ(hoverValueOf(kIdTouchDelay), "");
    EXPECT_EQ(hoverValueOf(kIdBackgroundColor), "");

    // A click opens the row's editor, which carries the tooltip of a cut value too.
    mouseOnValueOf(wxEVT_LEFT_DOWN, kIdBackgroundImage);
    mouseOnValueOf(wxEVT_LEFT_UP, kIdBackgroundImage);
    ASSERT_EQ(grid->GetSelection(), Row(kIdBackgroundImage));
    ASSERT_NE(grid->GetEditorControl(), nullptr);
    EXPECT_EQ(grid->GetEditorControl()->GetToolTipText().utf8_string(), settings.BackgroundImage);
    mouseOnValueOf(wxEVT_LEFT_DOWN, kIdTouchDelay);
    mouseOnValueOf(wxEVT_LEFT_UP, kIdTouchDelay);
    ASSERT_EQ(grid->GetSelection(), Row(kIdTouchDelay));
    EXPECT_EQ(grid->GetEditorControl()->GetToolTipText(), "");
}

}  // namespace
}  // namespace marlo
