// The Arrange menu on the real window: an Align item as one undo step, the items greyed by the
// selection, and the Add Key Grid dialog filled in and confirmed through X key and pointer events.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "app/add_key_grid_dialog.h"
#include "app/main_window.h"
#include "app/window_ids.h"
#include "editing/arrange.h"
#include "gui_wait.h"
#include "model/geometry.h"
#include "properties/grid_data_ids.h"
#include "properties/property_grid_binding.h"
#include "properties_gui_support.h"
#include "x_input.h"

namespace marlo {
namespace {

class Arrange : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(x.Connected());
        window = new CMarlo_UtilityDlg(StartOptions{});
        window->Show();
        window->Raise();
        ASSERT_TRUE(WaitFor([this] { return window->IsShownOnScreen(); }));
        ASSERT_TRUE(WaitFor([this] { return window->RedrawCount() > 0; }));
    }
    void TearDown() override {
        window->Destroy();
        wxYield();
    }

    void PlaceKey(int slot, int32_t x0, int32_t y0, int32_t width, int32_t height) {
        SetKeyRect(window->Table()[slot], window->CanvasScale(), x0, y0, width, height);
        window->Table().Selection.Add(slot);
    }

    void Menu(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    }

    test::XInput x;
    CMarlo_UtilityDlg* window = nullptr;
};

TEST_F(Arrange, AlignLeftFromTheMenuBarIsOneUndoStep) {
    PlaceKey(0, 40, 5, 10, 8);
    PlaceKey(1, 70, 20, 6, 6);
    PlaceKey(2, 20, 40, 12, 10);  // the primary key
    window->RedrawCanvas();
    Menu(kIdArrangeFirst + static_cast<int>(ArrangeAction::AlignLeft));
    ASSERT_TRUE(WaitFor([this] { return window->Table()[0].X == 20; }));
    EXPECT_EQ(window->Table()[1].X, 20);
    EXPECT_EQ(window->Table()[2].X, 20);
    EXPECT_EQ(window->Table()[0].Y, 5) << "only the left edges move";
    EXPECT_EQ(window->History().UndoName(), "Align Left");
}

TEST_F(Arrange, AlignAndDistributeAreGreyedWithTooFewKeys) {
    PlaceKey(0, 40, 5, 10, 8);
    PlaceKey(1, 70, 20, 6, 6);
    window->RedrawCanvas();
    wxMenuBar* bar = window->GetMenuBar();
    const int distribute =
        kIdArrangeFirst + static_cast<int>(ArrangeAction::DistributeHorizontally);
    const int sameSize = kIdArrangeFirst + static_cast<int>(ArrangeAction::MakeSameSize);
    // Opening the menu shows the items as the selection is now.
    wxMenuEvent opened(wxEVT_MENU_OPEN, 0,
                       bar->GetMenu(static_cast<size_t>(bar->FindMenu("Arrange"))));
    window->ProcessWindowEvent(opened);
    EXPECT_TRUE(bar->IsEnabled(sameSize));
    EXPECT_FALSE(bar->IsEnabled(distribute));
    window->Table().Selection = KeySelection::Only(0);
    window->ProcessWindowEvent(opened);
    EXPECT_FALSE(bar->IsEnabled(sameSize));
    EXPECT_TRUE(bar->IsEnabled(kIdAddKeyGrid));
}

// Several keys in the key grid: rows they agree on show the value, the others are empty, and a
// value entered goes to each key as one undo step.
TEST_F(Arrange, TheKeyGridEditsSeveralKeysTogether) {
    PlaceKey(0, 40, 5, 10, 8);
    PlaceKey(1, 70, 20, 6, 8);
    PlaceKey(2, 20, 40, 12, 8);
    Menu(kIdArrangeFirst + static_cast<int>(ArrangeAction::MakeSameWidth));
    auto* grid = wxDynamicCast(wxWindow::FindWindowById(kIdKeyGrid, window), wxPropertyGrid);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(window->KeyGridShown());
    EXPECT_EQ(test::Text(FindRowById(*grid, kIdWidth)), "12");
    EXPECT_EQ(test::Text(FindRowById(*grid, kIdHeight)), "8");
    EXPECT_TRUE(FindRowById(*grid, kIdX)->IsValueUnspecified());
    EXPECT_TRUE(FindRowById(*grid, kIdKeyLabel)->IsValueUnspecified());

    ASSERT_TRUE(grid->ChangePropertyValue(FindRowById(*grid, kIdKeyLabel), wxString("Tea")));
    ASSERT_TRUE(grid->ChangePropertyValue(FindRowById(*grid, kIdX), wxString("175")));
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(window->Table()[slot].Label, "Tea");
        EXPECT_EQ(window->Table()[slot].X, 169) << "each key stops at the right edge";
    }
    EXPECT_EQ(test::Text(FindRowById(*grid, kIdX)), "169");
    EXPECT_EQ(window->History().UndoName(), "Edit 3 keys X");

    // Colours that differ leave the colour row empty; it is painted so, and a colour chosen
    // there goes to every key.
    window->Table()[1].FillColor = 0x0000FF;
    Menu(kIdArrangeFirst + static_cast<int>(ArrangeAction::MakeSameHeight));
    wxPGProperty* fill = FindRowById(*grid, kIdFillColor);
    EXPECT_TRUE(fill->IsValueUnspecified());
    grid->Refresh();
    grid->Update();
    wxVariant green;
    green << wxColour(0, 255, 0);
    ASSERT_TRUE(grid->ChangePropertyValue(fill, green));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(window->Table()[slot].FillColor, 0x00FF00u);
    EXPECT_FALSE(fill->IsValueUnspecified());
}

// The dialog's fields are typed into and OK is clicked through the X server; the grid shows on
// the canvas while the dialog is open and goes when it closes.
TEST_F(Arrange, AddKeyGridDialogPreviewsAndPlacesTheGrid) {
    size_t previewWhileOpen = 0;
    std::string outcome;
    const auto fill = [&](AddKeyGridDialog& dialog) {
        dialog.Show();
        EXPECT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }));
        EXPECT_FALSE(dialog.AreaChoice()->IsItemEnabled(1)) << "no key is selected";
        const auto typeInto = [&](wxSpinCtrl* field, const char* text) {
            field->SetFocus();
            EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() != nullptr; }));
            field->SetSelection(-1, -1);
            x.Type(text);
            return WaitFor([&] { return field->GetValue() == std::stoi(text); });
        };
        EXPECT_TRUE(typeInto(dialog.RowsField(), "5"));
        EXPECT_TRUE(typeInto(dialog.ColumnsField(), "8"));
        EXPECT_TRUE(WaitFor([&] { return window->GridPreviewKeys().size() == 40; }));
        previewWhileOpen = window->GridPreviewKeys().size();
        outcome = dialog.Outcome()->GetLabel().utf8_string();
        wxWindow* ok = dialog.FindWindow(wxID_OK);
        // Shown without a modal loop of its own, the dialog only hides itself on OK.
        int pressed = wxID_NONE;
        dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
            pressed = event.GetId();
            event.Skip();
        });
        x.Click(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2);
        EXPECT_TRUE(WaitFor([&] { return !dialog.IsShown(); }));
        return pressed;
    };
    MARLO_EXPECT_DIALOGS(
        {
            wxCommandEvent event(wxEVT_MENU, kIdAddKeyGrid);
            event.SetEventObject(window);
            window->ProcessWindowEvent(event);
        },
        AnswerDialog<AddKeyGridDialog>(fill));
    EXPECT_EQ(previewWhileOpen, 40u);
    EXPECT_EQ(outcome, "40 keys of 21 x 12 mm");
    EXPECT_TRUE(window->GridPreviewKeys().empty());
    const KeyTable& keys = window->Table();
    EXPECT_EQ(CountUsedKeys(keys), 40);
    EXPECT_EQ(keys[0].X, 3);
    EXPECT_EQ(keys[0].Y, 2);
    EXPECT_EQ(keys[39].X, 157);
    EXPECT_EQ(keys.Selection.Count(), 40u);
    EXPECT_EQ(window->History().UndoName(), "Add Key Grid 5 x 8");
    EXPECT_NE(window->LogText().find("Added 40 keys of 21 x 12 mm in 5 rows and 8 columns"),
              std::string::npos);
    EXPECT_TRUE(window->KeyGridShown());
}

}  // namespace
}  // namespace marlo
