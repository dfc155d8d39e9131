// The two property grids inside the real main window: start-up rows, the key grid after placing
// a key, edits through the grid reaching the model and the canvas, and the key-combination flow.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/propgrid/propgrid.h>

#include <functional>
#include <vector>

#include "app/main_window.h"
#include "app/window_ids.h"
#include "combo_position.h"
#include "gui_wait.h"
#include "properties/grid_data_ids.h"
#include "properties/legend_font_dialog.h"
#include "properties/log_font_property.h"
#include "properties/property_grid_binding.h"
#include "properties/shortcut_dialog.h"
#include "properties_gui_support.h"
#include "render/font_coverage.h"
#include "x_input.h"

namespace marlo {

// Drives the Key Combination dialog while it is "shown" modally.
class AnswerKeyCombination : public wxExpectModalBase<ShortcutDialog, AnswerKeyCombination> {
public:
    // Keeps the test's own steps, which work the dialog's controls and return the code that the
    // dialog's modal run then reports to the window, such as wxID_OK or wxID_CANCEL.
    explicit AnswerKeyCombination(std::function<int(ShortcutDialog&)> steps)
        : steps_(std::move(steps)) {}

protected:
    // The wx testing support calls this when the expected ShortcutDialog is shown modally, so the
    // steps run while the dialog is up and their return value stands in for the user's button.
    int OnInvoked(ShortcutDialog* dialog) const override { return steps_(*dialog); }

private:
    // Run once for each dialog this expectation answers; it receives the live dialog by reference.
    std::function<int(ShortcutDialog&)> steps_;
};

namespace {

using test::ComboPosition;
using test::RowColour;
using test::Text;

// The window is built but never shown here, so mouse and button events are sent straight to its
// windows; only the X input test shows it.
class MainWindowGrids : public ::testing::Test {
protected:
    // Both grids are looked up by id, and the ASSERTs stop the test before a null grid is
    // dereferenced; the canvas is taken as the parent of the Add Key button because that is the
    // window that gets the clicks.
    void SetUp() override {
        window = new CMarlo_UtilityDlg(StartOptions{});
        settingsGrid =
            wxDynamicCast(wxWindow::FindWindowById(kIdSettingsGrid, window), wxPropertyGrid);
        keyGrid = wxDynamicCast(wxWindow::FindWindowById(kIdKeyGrid, window), wxPropertyGrid);
        ASSERT_NE(settingsGrid, nullptr);
        ASSERT_NE(keyGrid, nullptr);
        canvas = window->AddKeyButton()->GetParent();
        // Counts only change events the grid sends. Skip lets the event carry on to the window's
        // own handler, so the edit still reaches the model.
        keyGrid->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) {
            ++keyGridChanges;
            event.Skip();
        });
    }
    // Destroy only queues the window for deletion; the next test builds a fresh one.
    void TearDown() override { window->Destroy(); }

    // The left-button flag is set by hand because a motion event with it set is what the canvas
    // takes as a drag.
    void Mouse(wxEventType type, const wxPoint& at, bool leftDown) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = leftDown;
        event.SetEventObject(canvas);
        canvas->ProcessWindowEvent(event);
    }

    // "Add Key", then a click at the point, as a user places a key.
    void PlaceKeyAt(const wxPoint& at) {
        // The button event is sent on the button and rises to the window as a command event; the
        // down and up at the same point then place the new key there.
        wxCommandEvent press(wxEVT_BUTTON, kIdAddKey);
        press.SetEventObject(window->AddKeyButton());
        window->AddKeyButton()->ProcessWindowEvent(press);
        Mouse(wxEVT_LEFT_DOWN, at, true);
        Mouse(wxEVT_LEFT_UP, at, false);
    }

    // A point inside the keyboard area, mm millimetres from its top-left corner.
    wxPoint AreaPoint(int mmX, int mmY) const {
        // For example, AreaPoint(20, 10) is a point from which the placed key's X and Y come out
        // as 20 and 10, as the placing test checks. The extra pixel moves the point just past the
        // cell edge, so the integer cut does not land one unit short.
        const Scale& scale = window->CanvasScale();
        return wxPoint(scale.KeyboardArea.left + static_cast<int>(mmX * 6 * scale.ScaleX) + 1,
                       scale.KeyboardArea.top + static_cast<int>(mmY * 6 * scale.ScaleY) + 1);
    }

    // With an empty table, placing a key fills slot 0, as the tests assert through
    // Selection.Primary() being 0.
    KeyInfo& FirstKey() { return window->Table()[0]; }

    CMarlo_UtilityDlg* window = nullptr;
    wxPropertyGrid* settingsGrid = nullptr;
    wxPropertyGrid* keyGrid = nullptr;
    wxWindow* canvas = nullptr;
    // Rises by one for each change event, so a value the program writes back into a row can be
    // shown to send none.
    int keyGridChanges = 0;
};

// The key grid is built at start-up even while hidden, so its rows can be read before any key
// exists.
TEST_F(MainWindowGrids, StartUpShowsTheSettingsGridWithTheStartValues) {
    EXPECT_TRUE(window->SettingsGridShown());
    EXPECT_FALSE(window->KeyGridShown());
    EXPECT_EQ(settingsGrid->GetRoot()->Item(0)->GetLabel(), "Keyboard");
    EXPECT_EQ(settingsGrid->GetRoot()->Item(1)->GetLabel(), "Legend Sheet");
    EXPECT_EQ(Text(FindRowById(*settingsGrid, kIdTouchDelay)), "3");
    EXPECT_EQ(Text(FindRowById(*settingsGrid, kIdTouchSensitivity)), "5");
    EXPECT_EQ(Text(FindRowById(*settingsGrid, kIdBackgroundImage)), "");
    EXPECT_EQ(RowColour(FindRowById(*settingsGrid, kIdBackgroundColor)), 0xFFFFFFu);
    EXPECT_EQ(Text(FindRowById(*settingsGrid, kIdShowGrid)), "true");
    // The key grid is built while hidden.
    EXPECT_EQ(Text(FindRowById(*keyGrid, kIdKeyCode)), "None");
    // Both grids open with the same name column width.
    EXPECT_EQ(settingsGrid->GetSplitterPosition(), kNameColumnWidth);
    EXPECT_EQ(keyGrid->GetSplitterPosition(), kNameColumnWidth);
}

TEST_F(MainWindowGrids, PlacingAKeyShowsItsValuesInTheKeyGrid) {
    PlaceKeyAt(AreaPoint(20, 10));
    ASSERT_EQ(window->Table().Selection.Primary(), 0);
    EXPECT_TRUE(window->KeyGridShown());
    EXPECT_FALSE(window->SettingsGridShown());

    // X and Y are read back from the key itself so that the table checks how the grid shows them;
    // the values 20 and 10 are checked separately below.
    const struct {
        int dataId;
        std::string text;
    } rows[] = {
        {kIdKeyIndex, "1"},
        {kIdKeyLabel, "Key1"},
        {kIdKeyLabelAlign, "MiddleCenter"},
        {kIdBorderThickness, "0"},
        {kIdRoundCornerRadius, "0"},
        {kIdImage, ""},
        {kIdX, std::to_string(FirstKey().X)},
        {kIdY, std::to_string(FirstKey().Y)},
        {kIdWidth, "4"},
        {kIdHeight, "4"},
        {kIdKeyCode, ""},
        {kIdBeepPitch, "5"},
        {kIdBeepDuration, "3"},
    };
    // The data id is streamed in hex so a failing row names its id.
    for (const auto& row : rows)
        EXPECT_EQ(Text(FindRowById(*keyGrid, row.dataId)), row.text) << std::hex << row.dataId;
    EXPECT_EQ(FirstKey().X, 20);
    EXPECT_EQ(FirstKey().Y, 10);
    EXPECT_EQ(RowColour(FindRowById(*keyGrid, kIdFillColor)), 0xD3D3D3u);
    EXPECT_EQ(RowColour(FindRowById(*keyGrid, kIdFontColor)), 0u);
    EXPECT_EQ(RowColour(FindRowById(*keyGrid, kIdBorderColor)), 0u);
    EXPECT_NE(Text(FindRowById(*keyGrid, kIdFont)).find("Tahoma"), std::string::npos);

    // A click on no key brings the settings grid back.
    Mouse(wxEVT_LEFT_DOWN, AreaPoint(100, 50), true);
    Mouse(wxEVT_LEFT_UP, AreaPoint(100, 50), false);
    // A press and release where there is no key clears the selection, and with no key chosen the
    // settings grid takes the key grid's place.
    EXPECT_TRUE(window->SettingsGridShown());
    EXPECT_FALSE(window->KeyGridShown());
}

TEST_F(MainWindowGrids, EditsReachTheModelAndTheCanvasWithSilentWriteBacks) {
    PlaceKeyAt(AreaPoint(20, 10));
    const int redraws = window->RedrawCount();
    wxPGProperty* width = FindRowById(*keyGrid, kIdWidth);
    // ChangePropertyValue sends a change event as a user's edit would. A width of 200 is stored as
    // 161 and the row is rewritten to show 161, yet the counter rises only once, because the
    // write-back sends no event.
    ASSERT_TRUE(keyGrid->ChangePropertyValue(width, wxString("200")));
    EXPECT_EQ(FirstKey().Width, 161);
    EXPECT_EQ(Text(width), "161");
    EXPECT_EQ(keyGridChanges, 1);
    EXPECT_GT(window->RedrawCount(), redraws);

    // The name typed into the row is turned into its key code, F1 being 0x3A.
    ASSERT_TRUE(keyGrid->ChangePropertyValue(FindRowById(*keyGrid, kIdKeyCode), wxString("F1")));
    EXPECT_EQ(FirstKey().KeycodeName, "F1");
    EXPECT_EQ(FirstKey().Keycode, 0x3A);

    wxPGProperty* delay = FindRowById(*settingsGrid, kIdTouchDelay);
    // The row keeps the text "007" as typed while the setting becomes 7; an empty entry becomes 1,
    // and that 1 is written back into the row.
    ASSERT_TRUE(settingsGrid->ChangePropertyValue(delay, wxString("007")));
    EXPECT_EQ(window->Settings().TouchDelay, 7);
    EXPECT_EQ(Text(delay), "007");
    ASSERT_TRUE(settingsGrid->ChangePropertyValue(delay, wxString("")));
    EXPECT_EQ(window->Settings().TouchDelay, 1);
    EXPECT_EQ(Text(delay), "1");
}

TEST_F(MainWindowGrids, ALabelNoInstalledFontDrawsIsNamedInTheLog) {
    const std::string adlam = "\xF0\x9E\xA4\x80";  // U+1E900, a script few machines have a font for
    // The test is skipped when some installed font draws the character, since then no log line is
    // expected.
    if (CharactersNoFontDraws(adlam, 1).Empty())
        GTEST_SKIP() << "a font for the Adlam script is installed; no character lacks a font here";
    PlaceKeyAt(AreaPoint(20, 10));
    wxPGProperty* label = FindRowById(*keyGrid, kIdKeyLabel);
    // FromUTF8 keeps the four-byte character intact in the wxString, so the label holds it and the
    // log names it.
    ASSERT_TRUE(keyGrid->ChangePropertyValue(label, wxString::FromUTF8("Tea " + adlam)));
    EXPECT_TRUE(window->LogText().ends_with(
        "Key1 label has characters no installed font can draw: " + adlam + "\r\n"))
        << window->LogText();
}

TEST_F(MainWindowGrids, FontRowKeepsItsFontThroughRefreshes) {
    PlaceKeyAt(AreaPoint(20, 10));
    wxVariant font;
    // The font goes into a wxVariant because ChangePropertyValue on the font row takes a variant
    // value.
    font << wxFont(wxFontInfo(18).FaceName("DejaVu Sans").Bold());
    wxPGProperty* fontRow = FindRowById(*keyGrid, kIdFont);
    ASSERT_TRUE(keyGrid->ChangePropertyValue(fontRow, font));
    EXPECT_EQ(FirstKey().Font.lfFaceName, "DejaVu Sans");
    // The face and size reach the key's LogFont: 18 points gives -24 here and 12 points gives -16
    // in the chooser test, both heights being the point size times 4/3 as a negative number.
    EXPECT_EQ(FirstKey().Font.lfHeight, -24);
    // The shown text is taken before the drag so it can be compared after the grid is rebuilt.
    const std::string shown = Text(fontRow);

    // Dragging the key refreshes the grid in place at every step.
    const wxPoint grab = AreaPoint(21, 11);
    Mouse(wxEVT_LEFT_DOWN, grab, true);
    // The button stays down on the motion, so the canvas moves the key 40 by 30 pixels and
    // refreshes the grid as it goes.
    Mouse(wxEVT_MOTION, grab + wxPoint(40, 30), true);
    Mouse(wxEVT_LEFT_UP, grab + wxPoint(40, 30), false);
    EXPECT_NE(FirstKey().X, 20);
    EXPECT_EQ(Text(FindRowById(*keyGrid, kIdX)), std::to_string(FirstKey().X));
    // The press selects the key again, which builds the grid anew: look the row up afresh.
    EXPECT_EQ(Text(FindRowById(*keyGrid, kIdFont)), shown);
}

TEST_F(MainWindowGrids, FontChooserReachesTheKeyAndTheCanvasAndCancelKeepsTheKey) {
    PlaceKeyAt(AreaPoint(20, 10));
    // The row is selected with focus so that its editor, and the button that
    // PressSelectedRowButton presses, exist.
    ASSERT_TRUE(keyGrid->SelectProperty(FindRowById(*keyGrid, kIdFont), true));
    // The same choices are used for both the cancel run and the OK run, so only the returned code
    // differs between them.
    const auto chooseSerif = [](LegendFontDialog& dialog) {
        dialog.FaceList()->SetStringSelection("DejaVu Serif");
        dialog.SizeControl()->SetValue(12.0);
        dialog.WeightChoice()->SetStringSelection("Bold");
        for (wxCheckBox* box : {dialog.ItalicBox(), dialog.UnderlineBox(), dialog.StrikeOutBox()})
            ClickCheckBox(box);
        return wxID_OK;
    };

    const KeyTable before = window->Table();
    const int redrawsBefore = window->RedrawCount();
    MARLO_EXPECT_DIALOGS(PressSelectedRowButton(*keyGrid),
                         AnswerDialog<LegendFontDialog>([&](auto& dialog) {
                             chooseSerif(dialog);
                             return wxID_CANCEL;
                         }));
    // On cancel the whole table compares equal and no redraw happens, so nothing chosen in the
    // dialog leaks into the key.
    EXPECT_EQ(window->Table(), before);
    EXPECT_EQ(window->RedrawCount(), redrawsBefore);

    // The expected font starts from the key's current one, so fields the dialog does not set must
    // stay as they were.
    LogFont expected = FirstKey().Font;
    expected.lfFaceName = "DejaVu Serif";
    expected.lfHeight = -16;
    expected.lfWeight = 700;
    expected.lfItalic = 1;
    expected.lfUnderline = 1;
    expected.lfStrikeOut = 1;
    MARLO_EXPECT_DIALOGS(PressSelectedRowButton(*keyGrid),
                         AnswerDialog<LegendFontDialog>(chooseSerif));
    EXPECT_EQ(FirstKey().Font, expected);
    EXPECT_GT(window->RedrawCount(), redrawsBefore);
}

TEST_F(MainWindowGrids, ShortcutKeyRunsTheDialogAndStoresOrRestores) {
    PlaceKeyAt(AreaPoint(20, 10));
    wxPGProperty* keyCode = FindRowById(*keyGrid, kIdKeyCode);

    // Picking the "shortcut key" entry opens the dialog. It starts from Ctrl, so ticking Shift and
    // choosing F5 gives "Shift+Ctrl+F5": Modify 0x03, Ctrl's 0x01 plus 0x02 for Shift, and key
    // code 0x3E.
    MARLO_EXPECT_DIALOGS(keyGrid->ChangePropertyValue(keyCode, wxString("shortcut key")),
                         AnswerKeyCombination([](ShortcutDialog& dialog) {
                             ClickCheckBox(dialog.ModifierCheckBox(kModShift));
                             PickComboEntry(dialog.KeyList(), ComboPosition("F5"));
                             return wxID_OK;
                         }));
    EXPECT_EQ(FirstKey().KeycodeName, "Shift+Ctrl+F5");
    EXPECT_EQ(FirstKey().Modify, 0x03);
    EXPECT_EQ(FirstKey().Keycode, 0x3E);
    EXPECT_EQ(Text(keyCode), "Shift+Ctrl+F5");

    const int redraws = window->RedrawCount();
    // Cancel restores the stored combination and the row shows it again, but the canvas is still
    // redrawn.
    MARLO_EXPECT_DIALOGS(keyGrid->ChangePropertyValue(keyCode, wxString("shortcut key")),
                         AnswerKeyCombination([](ShortcutDialog& dialog) {
                             // Each opening starts again from Ctrl with "a".
                             EXPECT_EQ(dialog.CombinationLabelText()->GetLabel(), "Ctrl+a");
                             ClickCheckBox(dialog.ModifierCheckBox(kModAlt));
                             return wxID_CANCEL;
                         }));
    EXPECT_EQ(FirstKey().KeycodeName, "Shift+Ctrl+F5");
    EXPECT_EQ(FirstKey().Modify, 0x03);
    EXPECT_EQ(Text(keyCode), "Shift+Ctrl+F5");
    EXPECT_GT(window->RedrawCount(), redraws);
}

// A row another edit changed shows the key's value at once, not only after the next refresh.
TEST_F(MainWindowGrids, ChoosingOrClearingAPictureShowsTheEmptiedLabelAtOnce) {
    PlaceKeyAt(AreaPoint(20, 10));
    wxPGProperty* label = FindRowById(*keyGrid, kIdKeyLabel);
    wxPGProperty* image = FindRowById(*keyGrid, kIdImage);
    ASSERT_EQ(Text(label), "Key1");
    // Choosing a picture empties the key's label, and the label row shows the empty text right
    // away.
    ASSERT_TRUE(keyGrid->ChangePropertyValue(image, wxString("/pics/coffee.png")));
    EXPECT_EQ(FirstKey().Label, "");
    EXPECT_EQ(Text(label), "");

    ASSERT_TRUE(keyGrid->ChangePropertyValue(label, wxString("Espresso")));
    ASSERT_TRUE(keyGrid->ChangePropertyValue(image, wxString("")));
    EXPECT_EQ(FirstKey().Label, "");
    EXPECT_EQ(Text(label), "");
    // The three events are the image edit, the label edit and the clearing edit; the label row
    // emptied by the program sends none.
    EXPECT_EQ(keyGridChanges, 3) << "rows written by the program send no change events";
}

// Keys typed into the key grid's in-place editor through the X server: Tab, Enter, Shift+Tab,
// Up and Down enter what was typed and move to another row, whose editor takes what is typed
// next.
TEST_F(MainWindowGrids, TabEnterAndArrowsInTheEditorEnterTheValueAndMoveBetweenRows) {
    // Keys go through the X server here, so the window must be shown and raised before anything is
    // typed.
    test::XInput x;
    ASSERT_TRUE(x.Connected());
    window->Show();
    window->Raise();
    ASSERT_TRUE(WaitFor([this] { return window->IsShownOnScreen(); }));
    PlaceKeyAt(AreaPoint(20, 10));
    ASSERT_TRUE(WaitFor([this] { return keyGrid->IsShownOnScreen(); }));
    const auto row = [this](int dataId) { return FindRowById(*keyGrid, dataId); };
    // A row counts as being edited only when it is selected, has an editor control, and that
    // control holds the focus.
    const auto editing = [this](wxPGProperty* r) {
        wxWindow* editor = keyGrid->GetEditorControl();
        return keyGrid->GetSelection() == r && editor != nullptr && wxWindow::FindFocus() == editor;
    };
    // The grid is laid out again after the key appears; a click computed before that can land
    // beside the row, so the place is taken afresh for each try, as a user would click again.
    bool clickedIntoX = false;
    for (int attempt = 0; attempt < 3 && !clickedIntoX; ++attempt) {
        keyGrid->EnsureVisible(row(kIdX));
        // The always-false condition just waits out its time while events run, so the grid can
        // finish laying itself out.
        WaitFor([] { return false; }, 200);
        const wxRect xRect = keyGrid->GetPropertyRect(row(kIdX), row(kIdX));
        // The point is in the grid's unscrolled coordinates, 20 pixels into the value column at
        // the middle of the X row; CalcScrolledPosition and ClientToScreen turn it into the screen
        // point that is clicked.
        x.Click(keyGrid->ClientToScreen(keyGrid->CalcScrolledPosition(
            wxPoint(kNameColumnWidth + 20, xRect.y + xRect.height / 2))));
        clickedIntoX = WaitFor([&] { return editing(row(kIdX)); });
    }
    ASSERT_TRUE(clickedIntoX);

    // "3", Tab, "25" once gave Y 325: the second value lands in the next row.
    x.Type("3");
    // Tab enters "3" into X and moves the editor to Y, which must receive the next digits.
    x.Press("Tab");
    ASSERT_TRUE(WaitFor([&] { return editing(row(kIdY)); }));
    x.Type("25");
    // Return enters 25 and moves on to Width, just as Tab does.
    x.Press("Return");
    ASSERT_TRUE(WaitFor([&] { return editing(row(kIdWidth)); }));
    EXPECT_EQ(FirstKey().X, 3);
    EXPECT_EQ(FirstKey().Y, 25);

    x.Press("Tab", true);
    ASSERT_TRUE(WaitFor([&] { return editing(row(kIdY)); }));
    x.Type("7");
    // Up enters 7 into Y and moves the editor back to X.
    x.Press("Up");
    ASSERT_TRUE(WaitFor([&] { return editing(row(kIdX)); }));
    EXPECT_EQ(FirstKey().Y, 7);
    x.Press("Down");
    // Two Downs with nothing typed go from X to Y to Width and leave both values as they were,
    // which the checks on X and Y below confirm.
    x.Press("Down");
    ASSERT_TRUE(WaitFor([&] { return editing(row(kIdWidth)); }));
    x.Type("12");
    x.Press("Tab");
    ASSERT_TRUE(WaitFor([&] { return editing(row(kIdHeight)); }));
    EXPECT_EQ(FirstKey().Width, 12);
    EXPECT_EQ(Text(row(kIdX)), "3");
    EXPECT_EQ(Text(row(kIdY)), "7");
    EXPECT_EQ(FirstKey().Y, 7);

    // A corrected value is shown corrected when the editor moves on.
    x.Type("99");
    x.Press("Tab");
    ASSERT_TRUE(WaitFor([&] { return keyGrid->GetSelection() == row(kIdKeyCode); }));
    // The typed 99 is stored as 62, and the row shows 62 once the editor has moved on to the key
    // code row.
    EXPECT_EQ(FirstKey().Height, 62);
    EXPECT_EQ(Text(row(kIdHeight)), "62");
}

TEST_F(MainWindowGrids, KeyGridEditsWithoutASelectionAreIgnored) {
    PlaceKeyAt(AreaPoint(20, 10));
    Mouse(wxEVT_LEFT_DOWN, AreaPoint(100, 50), true);
    Mouse(wxEVT_LEFT_UP, AreaPoint(100, 50), false);
    ASSERT_EQ(window->Table().Selection.Primary(), -1);
    const KeyTable before = window->Table();
    const int redraws = window->RedrawCount();
    // The grid accepts the edit, but with no key selected the window changes no key and does not
    // redraw.
    ASSERT_TRUE(keyGrid->ChangePropertyValue(FindRowById(*keyGrid, kIdKeyLabel), wxString("x")));
    EXPECT_EQ(window->Table(), before);
    EXPECT_EQ(window->RedrawCount(), redraws);
}

}  // namespace
}  // namespace marlo
