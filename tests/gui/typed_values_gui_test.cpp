// Values typed into a grid row's in-place editor, with nothing pressed to enter them, reach every
// command that follows. All input goes through the X server as a user's would: pointer moves,
// clicks and keys are sent with XTest (wxUIActionSimulator on X11), so the toolkit's own focus
// changes, accelerators and editor handling run exactly as on a desk.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "app/marlo_utility_app.h"
#include "app/window_ids.h"
#include "files/layout_file.h"
#include "gui_wait.h"
#include "properties/grid_data_ids.h"
#include "properties/property_grid_binding.h"
#include "properties_gui_support.h"
#include "temp_folder.h"

namespace marlo {
namespace {

class TypedValues : public ::testing::Test {
protected:
    void TearDown() override {
        if (window != nullptr)
            window->Destroy();
        wxYield();
    }

    void Start(const CommandLine& commandLine = {}) {
        window = StartMainWindow(commandLine, "Marlo_Utility");
        window->Raise();
        ASSERT_TRUE(WaitFor([this] { return window->IsShownOnScreen(); }));
        ASSERT_TRUE(WaitFor([this] { return window->RedrawCount() > 0; }));
    }

    // Moves the pointer to a point of the control and clicks there.
    void ClickAt(wxWindow* control, const wxPoint& client) {
        sim.MouseMove(control->ClientToScreen(client));
        wxYield();
        sim.MouseClick();
        wxYield();
    }

    wxPoint CanvasPoint(int mmX, int mmY) const {
        const Scale& scale = window->CanvasScale();
        return wxPoint(scale.KeyboardArea.left + static_cast<int>(mmX * 6 * scale.ScaleX) + 3,
                       scale.KeyboardArea.top + static_cast<int>(mmY * 6 * scale.ScaleY) + 3);
    }

    // "Add Key" and a click on the canvas.
    void PlaceKeyAt(int mmX, int mmY) {
        ClickAt(window->AddKeyButton(), wxPoint(10, 10));
        ClickAt(window->AddKeyButton()->GetParent(), CanvasPoint(mmX, mmY));
        ASSERT_TRUE(WaitFor([this] { return window->KeyGridShown(); }));
    }

    wxPropertyGrid* KeyGrid() const {
        return wxDynamicCast(wxWindow::FindWindowById(kIdKeyGrid, window), wxPropertyGrid);
    }

    // Clicks into the row's value, clears it with End and Backspace and types the text, as a
    // user does; nothing enters the value.
    void TypeIntoRow(int dataId, const char* text) {
        wxPropertyGrid* grid = KeyGrid();
        ASSERT_NE(grid, nullptr);
        wxPGProperty* row = FindRowById(*grid, dataId);
        ASSERT_NE(row, nullptr);
        grid->EnsureVisible(row);
        wxYield();
        const wxRect place = grid->GetPropertyRect(row, row);
        const wxPoint inValue = grid->CalcScrolledPosition(
            wxPoint(grid->GetSplitterPosition() + 10, place.y + place.height / 2));
        ClickAt(grid, inValue);
        ASSERT_TRUE(WaitFor([grid] {
            wxWindow* editor = grid->GetEditorControl();
            return editor != nullptr && editor->HasFocus();
        })) << "no editor took the focus";
        // A text row's editor is a text control, a typable choice row's a combo with a text field.
        auto* editor = dynamic_cast<wxTextEntry*>(grid->GetEditorControl());
        ASSERT_NE(editor, nullptr);
        sim.Char(WXK_END);
        for (size_t i = editor->GetValue().length(); i > 0; --i)
            sim.Char(WXK_BACK);
        sim.Text(text);
        ASSERT_TRUE(WaitFor([&] { return editor->GetValue() == text; }))
            << "the editor shows \"" << editor->GetValue() << "\"";
    }

    CMarlo_UtilityDlg* window = nullptr;
    wxUIActionSimulator sim;
};

TEST_F(TypedValues, WriteSendsTheWidthTyped) {
    test::TempFolder folder;
    CommandLine commandLine;
    commandLine.SimulatedKeyboardPath = folder.File("keyboard.sim");
    Start(commandLine);
    PlaceKeyAt(10, 10);
    TypeIntoRow(kIdWidth, "8");

    ClickAt(window->WriteButton(), wxPoint(10, 10));
    ASSERT_TRUE(WaitFor([this] {
        return window->LogText().ends_with("Write To Keyboard Success!\r\n");
    })) << window->LogText();
    // What the keyboard holds comes back with a read.
    ClickAt(window->ReadButton(), wxPoint(10, 10));
    ASSERT_TRUE(WaitFor([this] {
        return window->LogText().ends_with("Read From Keyboard Success!\r\n");
    })) << window->LogText();
    EXPECT_EQ(window->Table()[0].Width, 8);
}

TEST_F(TypedValues, KeyCodeTakesACombinationTypedAsTextAndRefusesANameNoKeyHas) {
    Start();
    PlaceKeyAt(10, 10);
    TypeIntoRow(kIdKeyCode, "ctrl+shift+f1");
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([this] { return window->Table()[0].KeycodeName == "Shift+Ctrl+F1"; }))
        << window->Table()[0].KeycodeName;
    EXPECT_EQ(window->Table()[0].Modify, 0x03);
    EXPECT_EQ(window->Table()[0].Keycode, 0x3A);
    wxPGProperty* row = FindRowById(*KeyGrid(), kIdKeyCode);
    EXPECT_EQ(row->GetValueAsString(), "Shift+Ctrl+F1");

    TypeIntoRow(kIdKeyCode, "F13");
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([this] {
        return window->LogText().ends_with("Key1 Key code: no key is named \"F13\"\r\n");
    })) << window->LogText();
    EXPECT_EQ(window->Table()[0].KeycodeName, "Shift+Ctrl+F1");
    EXPECT_EQ(row->GetValueAsString(), "Shift+Ctrl+F1");
}

// The list still chooses as it did before the row took typing: the choice is entered at once.
TEST_F(TypedValues, KeyCodeChosenFromTheListIsStoredAtOnce) {
    Start();
    PlaceKeyAt(10, 10);
    TypeIntoRow(kIdKeyCode, "F1");
    sim.Char(WXK_F4);  // opens the list at F1
    wxYield();
    sim.Char(WXK_DOWN);
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([this] { return window->Table()[0].KeycodeName == "F2"; }))
        << window->Table()[0].KeycodeName;
    EXPECT_EQ(window->Table()[0].Keycode, 0x3B);
}

TEST_F(TypedValues, ClickOnTheCanvasKeepsTheLabelTyped) {
    Start();
    PlaceKeyAt(10, 10);
    TypeIntoRow(kIdKeyLabel, "Tea");
    ClickAt(window->AddKeyButton()->GetParent(), CanvasPoint(100, 50));  // no key there
    ASSERT_TRUE(WaitFor([this] { return window->SettingsGridShown(); }));
    EXPECT_EQ(window->Table()[0].Label, "Tea");
    EXPECT_EQ(window->Table().Selection.Primary(), -1);
}

TEST_F(TypedValues, CtrlSSavesTheLabelTyped) {
    Start();
    test::TempFolder folder;
    const std::string path = folder.File("typed.ckf");
    PlaceKeyAt(10, 10);
    TypeIntoRow(kIdKeyLabel, "Espresso");
    MARLO_EXPECT_DIALOGS(
        {
            sim.Char('s', wxMOD_CONTROL);
            WaitFor([&] { return std::filesystem::exists(path); });
        },
        wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)));
    const LayoutOpenResult saved = OpenLayoutFile(path, window->CanvasScale(), KeyboardSettings{});
    ASSERT_TRUE(saved.Ok) << saved.Reason;
    EXPECT_EQ(saved.Table[0].Label, "Espresso");
}

}  // namespace
}  // namespace marlo
