// The window in the user's language: its texts come from the catalogue of the language the
// environment names, with a small German test catalogue.

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/stockitem.h>

#include <cstdlib>
#include <string>

#include "app/main_window.h"
#include "app/marlo_utility_app.h"
#include "app/window_catalogue.h"
#include "gui_wait.h"

namespace marlo {
namespace {

TEST(TranslatedWindow, MenusComeFromTheCatalogueOfTheUsersLanguage) {
    ::setenv("LANGUAGE", "de", 1);
    UseWindowCatalogue(MARLO_TEST_LOCALE_FOLDER);
    CMarlo_UtilityDlg* window = StartMainWindow(CommandLine{}, "Marlo_Utility");
    ASSERT_TRUE(WaitFor([window] { return window->IsShownOnScreen(); }));

    const wxMenuBar* bar = window->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuLabelText(0), "Datei");
    // A text the catalogue does not hold stays English.
    EXPECT_EQ(bar->GetMenuLabelText(1), "Edit");
    // Log lines are translated, and keep the log's own line end.
    ASSERT_TRUE(WaitFor([window] { return !window->LogText().empty(); }));
    EXPECT_EQ(window->LogText(), "Tastatur ist getrennt! \r\n");
    // The buttons the toolkit adds to dialogs come from its own catalogue.
    EXPECT_EQ(wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS), "Abbrechen");

    window->Destroy();
    wxYield();
    DropWindowCatalogue();
    ::unsetenv("LANGUAGE");
}

}  // namespace
}  // namespace marlo
