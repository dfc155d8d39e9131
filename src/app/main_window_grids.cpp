#include <wx/panel.h>

#include "app/main_window.h"
#include "app/window_ids.h"

namespace marlo {

// Placeholders where the keyboard settings grid and the key property grid go: both share
// GridPlace and only one is visible at a time.
void CMarlo_UtilityDlg::PrepareGrids() {
    const wxRect place = ScaledRect(GridPlace);
    SettingsGrid =
        new wxPanel(Panel, kIdSettingsGrid, place.GetPosition(), place.GetSize(), wxBORDER_SIMPLE);
    KeyGrid = new wxPanel(Panel, kIdKeyGrid, place.GetPosition(), place.GetSize(), wxBORDER_SIMPLE);
    KeyGrid->Hide();
}

void CMarlo_UtilityDlg::ShowSettingsGrid() {
    KeyGrid->Hide();
    SettingsGrid->Show();
}

void CMarlo_UtilityDlg::BuildKeyGrid() {}

void CMarlo_UtilityDlg::RefreshKeyGrid() {}

bool CMarlo_UtilityDlg::IsGridWindow(const wxWindow* window) const {
    return window == SettingsGrid || window == KeyGrid;
}

bool CMarlo_UtilityDlg::SettingsGridShown() const {
    return SettingsGrid->IsShown();
}

bool CMarlo_UtilityDlg::KeyGridShown() const {
    return KeyGrid->IsShown();
}

}  // namespace marlo
