// Every text of the window and its dialogs shows whole in every language the program speaks, from
// the real catalogues the build compiles: German has the longest words, Japanese and Chinese
// another script with wider and taller glyphs. On a large screen and again on a 1024 x 600 one
// (see CMakeLists.txt). In English every control keeps the place the layout gives it.

#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/numdlg.h>
#include <wx/print.h>
#include <wx/propgrid/propgrid.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/about_dialog.h"
#include "app/add_key_grid_dialog.h"
#include "app/assign_key_values_dialog.h"
#include "app/dialog_units.h"
#include "app/key_table_window.h"
#include "app/main_window.h"
#include "app/marlo_utility_app.h"
#include "app/window_catalogue.h"
#include "app/window_ids.h"
#include "gui_wait.h"
#include "properties/legend_font_dialog.h"
#include "properties/shortcut_dialog.h"
#include "properties_gui_support.h"

namespace marlo {
namespace {

std::string Describe(const wxWindow& window) {
    wxString label = window.GetLabel();
    label.Replace("\n", " ");
    return (window.GetClassInfo()->GetClassName() + wxString(" \"") + label + "\"").utf8_string();
}

std::string Describe(const wxRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// The size a control needs to show its whole text. A button's own best size has the theme's
// least button width; one made to fit its text exactly tells what the text needs. A text's own
// lines measured in its font.
wxSize NeededSize(wxWindow& control) {
    if (auto* button = wxDynamicCast(&control, wxButton)) {
        auto* exact = new wxButton(button->GetParent(), wxID_ANY, button->GetLabel(),
                                   wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        exact->Hide();
        const wxSize needed = exact->GetBestSize();
        exact->Destroy();
        return needed;
    }
    // A text that keeps its size (wxST_NO_AUTORESIZE) reports that size as its best one.
    if (wxDynamicCast(&control, wxStaticText) != nullptr) {
        wxClientDC dc(&control);
        dc.SetFont(control.GetFont());
        return dc.GetMultiLineTextExtent(control.GetLabel());
    }
    return control.GetBestSize();
}

bool HasText(const wxWindow& control) {
    return wxDynamicCast(&control, wxButton) || wxDynamicCast(&control, wxCheckBox) ||
           wxDynamicCast(&control, wxRadioButton) || wxDynamicCast(&control, wxRadioBox) ||
           (wxDynamicCast(&control, wxStaticText) && !control.GetLabel().empty());
}

// Every row's name shows whole in the name column: the grid's own narrowest column that shows
// every name is no wider than the column is.
void ExpectRowNamesShownInFull(wxPropertyGrid& grid) {
    const int shown = grid.GetSplitterPosition();
    grid.SetSplitterLeft();
    const int needed = grid.GetSplitterPosition();
    grid.SetSplitterPosition(shown);
    EXPECT_LE(needed, shown) << "row names of grid " << grid.GetId() << " cut";
}

void ExpectColumnTitlesShownInFull(wxGrid& grid) {
    for (int col = 0; col < grid.GetNumberCols(); ++col) {
        const wxString title = grid.GetColLabelValue(col);
        EXPECT_LT(grid.GetTextExtent(title).x, grid.GetColSize(col))
            << "column title \"" << title << "\" cut";
    }
}

// Every shown control under parent whose text the user reads is at least as large as its text
// needs, and no two controls side by side overlap.
void ExpectTextsShownInFull(wxWindow& parent) {
    std::vector<wxWindow*> placed;
    for (wxWindow* child : parent.GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        if (auto* grid = wxDynamicCast(child, wxPropertyGrid)) {
            ExpectRowNamesShownInFull(*grid);
        } else if (auto* grid = wxDynamicCast(child, wxGrid)) {
            ExpectColumnTitlesShownInFull(*grid);
        } else if (HasText(*child)) {
            const wxSize needed = NeededSize(*child);
            const wxSize given = child->GetSize();
            EXPECT_LE(needed.x, given.x) << Describe(*child) << " too narrow";
            EXPECT_LE(needed.y, given.y) << Describe(*child) << " too low";
        } else if (wxDynamicCast(child, wxStaticBox) == nullptr) {
            ExpectTextsShownInFull(*child);  // a panel and what it holds
        }
        // A frame around other controls overlaps them by design.
        if (wxDynamicCast(child, wxStaticBox) == nullptr)
            placed.push_back(child);
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            EXPECT_FALSE(placed[i]->GetRect().Intersects(placed[j]->GetRect()))
                << Describe(*placed[i]) << " " << Describe(placed[i]->GetRect()) << " overlaps "
                << Describe(*placed[j]) << " " << Describe(placed[j]->GetRect());
        }
    }
}

void ExpectWindowFits(wxWindow& window) {
    SCOPED_TRACE(Describe(window));
    const int index = wxDisplay::GetFromWindow(&window);
    const wxRect work =
        wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    EXPECT_TRUE(work.Contains(window.GetScreenRect()))
        << "at " << Describe(window.GetScreenRect()) << ", off the screen's " << Describe(work);
    ExpectTextsShownInFull(window);
}

// Shows a dialog without running it modally and checks it.
void CheckDialog(wxDialog& dialog) {
    dialog.Show();
    ASSERT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }));
    ExpectWindowFits(dialog);
    dialog.Hide();
}

void Menu(CMarlo_UtilityDlg* window, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    window->ProcessWindowEvent(event);
}

// The glyphs a text in the window's font has no font for. Sizes measured with missing glyphs'
// boxes would say nothing about the real text: the machine needs a font for every script tested
// (scripts/bootstrap installs them).
int MissingGlyphs(const wxWindow& window, const wxString& text) {
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(fonts);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string(
        window.GetFont().GetNativeFontInfoDesc().utf8_string().c_str());
    pango_layout_set_font_description(layout, font);
    const std::string utf8 = text.utf8_string();
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    const int missing = pango_layout_get_unknown_glyphs_count(layout);
    pango_font_description_free(font);
    g_object_unref(layout);
    g_object_unref(context);
    return missing;
}

class FittedTexts : public ::testing::Test {
protected:
    void TearDown() override {
        if (window != nullptr)
            window->Destroy();
        wxYield();
        DropWindowCatalogue();
        ::unsetenv("LANGUAGE");
    }

    void Start() {
        window = StartMainWindow(CommandLine{}, "Marlo_Utility");
        ASSERT_TRUE(WaitFor([this] { return window->IsShownOnScreen(); }));
    }

    // "Add Key" and a click on the canvas, as the user places a key: the key grid shows it.
    void PlaceKey() {
        wxCommandEvent click(wxEVT_BUTTON, window->AddKeyButton()->GetId());
        click.SetEventObject(window->AddKeyButton());
        window->AddKeyButton()->ProcessWindowEvent(click);
        const Rect& area = window->CanvasScale().KeyboardArea;
        const wxPoint at(area.left + 20, area.top + 20);
        for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(at);
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            event.SetEventObject(window->AddKeyButton()->GetParent());
            window->AddKeyButton()->GetParent()->ProcessWindowEvent(event);
        }
    }

    CMarlo_UtilityDlg* window = nullptr;
};

class FittedTranslations : public FittedTexts, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ::setenv("LANGUAGE", GetParam(), 1);
        UseWindowCatalogue(MARLO_LOCALE_FOLDER);
    }
};

TEST_P(FittedTranslations, TheWindowShowsEveryTextWhole) {
    Start();
    ASSERT_TRUE(wxTranslations::Get()->IsLoaded("marlo-utility")) << "catalogue not found";
    ASSERT_EQ(MissingGlyphs(*window, window->AddKeyButton()->GetLabel()), 0)
        << "no font for " << GetParam();
    ExpectWindowFits(*window);
    // The progress shown during a transfer stays under the two transfer buttons.
    const wxRect progress = window->TransferProgress()->GetRect();
    EXPECT_EQ(progress.GetLeft(), window->ReadButton()->GetRect().GetLeft());
    EXPECT_EQ(progress.GetRight(), window->WriteButton()->GetRect().GetRight());
    PlaceKey();
    ASSERT_TRUE(window->KeyGridShown());
    ExpectWindowFits(*window);

    window->ShowKeyTable(true);
    ASSERT_TRUE(WaitFor([this] { return window->KeyTableShown(); }));
    ExpectWindowFits(*window->KeyTableView());
    window->ShowKeyTable(false);

    Menu(window, kIdPrintPreview);
    wxWindow* preview = nullptr;
    for (wxWindow* top : wxTopLevelWindows) {
        if (wxDynamicCast(top, wxPreviewFrame) != nullptr)
            preview = top;
    }
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(WaitFor([&] { return preview->IsShownOnScreen(); }));
    ExpectWindowFits(*preview);
    preview->Close(true);
}

TEST_P(FittedTranslations, EveryDialogShowsEveryTextWhole) {
    Start();
    {
        CAboutDlg about(window);
        CheckDialog(about);
    }
    {
        KeyCombination combo;
        ShortcutDialog shortcut(window, combo);
        CheckDialog(shortcut);
        // A name the list does not hold is refused under the field, in the same space.
        shortcut.Show();
        shortcut.KeyList()->SetValue("Tastenkombination");
        ASSERT_TRUE(shortcut.RefusalMark()->IsShown());
        ExpectWindowFits(shortcut);
        shortcut.Hide();
    }
    {
        MARLO_EXPECT_DIALOGS(Menu(window, kIdCopiesPerPage),
                             AnswerDialog<wxNumberEntryDialog>([](wxNumberEntryDialog& dialog) {
                                 ExpectWindowFits(dialog);
                                 return wxID_CANCEL;
                             }));
    }
    {
        AssignKeyValuesDialog assign(window, 3);
        CheckDialog(assign);
    }
    {
        LegendFontDialog font(window, *wxNORMAL_FONT);
        CheckDialog(font);
    }

    // The line under the fields, with the keys' size and with the longest refusals.
    AddKeyGridDialog grid(window, MmArea{0, 0, 40, 40}, {});
    CheckDialog(grid);
    const struct { int rows, columns, gap; } refused[] = {{60, 60, 0}, {17, 1, 1}, {1, 60, 1}};
    for (const auto& r : refused) {
        grid.RowsField()->SetValue(r.rows);
        grid.ColumnsField()->SetValue(r.columns);
        grid.GapField()->SetValue(r.gap);
        wxSpinEvent changed(wxEVT_SPINCTRL, grid.GapField()->GetId());
        changed.SetEventObject(grid.GapField());
        grid.GapField()->ProcessWindowEvent(changed);
        SCOPED_TRACE(grid.Outcome()->GetLabel().utf8_string());
        CheckDialog(grid);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FittedTranslations,
                         ::testing::Values("de", "ja", "fr", "es", "it", "pl", "zh_CN"),
                         [](const auto& info) { return std::string(info.param); });

// In English (no catalogue) the controls laid out in dialog units are exactly where the layout
// puts them, whatever their texts need.
TEST_F(FittedTexts, InEnglishTheControlsKeepTheirDesignedPlaces) {
    Start();
    const auto rect = [this](int x, int y, int width, int height) {
        const Rect r = DialogRectToPixels(x, y, width, height);
        return wxRect(
            window->FromDIP(wxPoint(r.left, r.top)),
            window->FromDIP(wxSize(static_cast<int>(r.Width()), static_cast<int>(r.Height()))));
    };
    // A smaller screen shrinks the window's controls with it (the main window's own tests).
    if (window->GetClientSize() == window->FromDIP(wxSize(1150, 698))) {
        EXPECT_EQ(window->AddKeyButton()->GetRect(), rect(18, 41, 44, 32));
        EXPECT_EQ(window->ReadButton()->GetRect(), rect(94, 41, 97, 33));
        EXPECT_EQ(window->WriteButton()->GetRect(), rect(200, 41, 108, 32));
        EXPECT_EQ(wxWindow::FindWindowById(kIdSettingsGrid, window)->GetRect(),
                  rect(318, 8, 174, 107));
        EXPECT_EQ(window->LogControl()->GetRect(), rect(497, 10, 260, 105));
    } else {
        EXPECT_NE(std::getenv("MARLO_SMALL_SCREEN"), nullptr) << "the designed size did not fit";
    }

    {
        CAboutDlg about(window);
        EXPECT_EQ(about.GetClientSize(), rect(0, 0, 191, 97).GetSize());
        const wxWindow* ok = about.FindWindow(wxID_OK);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->GetRect(), rect(134, 76, 50, 14));
    }
    {
        KeyCombination combo;
        ShortcutDialog shortcut(window, combo);
        const auto units = [&](int x, int y, int width, int height) {
            return wxRect(shortcut.ConvertDialogToPixels(wxPoint(x, y)),
                          shortcut.ConvertDialogToPixels(wxSize(width, height)));
        };
        EXPECT_EQ(shortcut.GetClientSize(), units(0, 0, 309, 129).GetSize());
        EXPECT_EQ(shortcut.FindWindow(wxID_OK)->GetRect(), units(198, 108, 50, 14));
        EXPECT_EQ(shortcut.FindWindow(wxID_CANCEL)->GetRect(), units(252, 108, 50, 14));
        EXPECT_EQ(shortcut.ModifierCheckBox(0x08)->GetRect(), units(32, 29, 28, 10));
        EXPECT_EQ(shortcut.ModifierCheckBox(0x01)->GetRect(), units(163, 29, 27, 10));
        EXPECT_EQ(shortcut.KeyList()->GetRect(), units(205, 27, 63, 12));
        EXPECT_EQ(shortcut.CombinationLabelText()->GetRect(), units(33, 67, 238, 8));
        EXPECT_EQ(shortcut.PressField()->GetRect(), units(95, 82, 173, 12));
    }
}

}  // namespace
}  // namespace marlo
