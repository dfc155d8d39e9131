#include <wx/button.h>
#include <wx/propgrid/propgrid.h>

#include <optional>

#include "app/key_table_window.h"
#include "app/main_window.h"
#include "app/window_ids.h"
#include "editing/grid_commands.h"
#include "editing/selection.h"
#include "model/design_units.h"
#include "properties/property_edit.h"
#include "properties/property_grid_binding.h"
#include "properties/shortcut_dialog.h"

namespace marlo {
namespace {

wxPropertyGrid* AsGrid(wxWindow* window) {
    return static_cast<wxPropertyGrid*>(window);
}

}  // namespace

// Both grids share GridPlace; only one is visible at a time. Their user commits arrive as
// wxEVT_PG_CHANGED, which program writes never send.
void CMarlo_UtilityDlg::PrepareGrids() {
    const wxRect place = ControlRect(GridPlace);
    SettingsGrid = CreatePropertyGrid(Panel, kIdSettingsGrid, place.GetPosition(), place.GetSize());
    KeyGrid = CreatePropertyGrid(Panel, kIdKeyGrid, place.GetPosition(), place.GetSize());
    // A taller window gives both grids its extra height.
    PlacedControls.push_back({SettingsGrid, GridPlace, ControlGrowth::Down});
    PlacedControls.push_back({KeyGrid, GridPlace, ControlGrowth::Down});

    const auto onChanged = [this](wxPropertyGridEvent& event) {
        wxPGProperty* row = event.GetProperty();
        wxPropertyGrid* grid = wxDynamicCast(event.GetEventObject(), wxPropertyGrid);
        if (!row || !grid)
            return;
        const int slot = Keys.Selection.Primary();
        const LogFont fontBase = slot >= 0 ? Keys[slot].Font : LogFont{};
        const PropertyEdit edit = ReadPropertyEdit(*row, fontBase);
        const auto askCombination = [this]() -> std::optional<KeyCombination> {
            KeyCombination combo;
            if (RunKeyCombinationDialog(this, combo))
                return combo;
            return std::nullopt;
        };
        if (grid == KeyGrid && EditsSeveralKeys(Keys)) {
            CarryOut(MultiKeyGridEditCommand(Keys, ViewScale, edit, row->GetLabel().utf8_string(),
                                             askCombination));
            return;
        }
        const PropertyEditResult applied =
            ApplyPropertyEdit({Keys, Keyboard, ViewScale}, edit, askCombination);
        const CommandResult result = GridEditCommandResult(
            applied, grid == KeyGrid, row->GetLabel().utf8_string(), Keys, edit.DataId);
        // Only this handler knows the grid and the row, so their new values go in before the
        // rest, without change events: no row shows a value the layout no longer holds.
        if (result.RowText)
            WriteRowText(*grid, row, *result.RowText);
        ShowRowValues(*grid, result.OtherRows);
        CarryOut(result);
    };
    SettingsGrid->Bind(wxEVT_PG_CHANGED, onChanged);
    KeyGrid->Bind(wxEVT_PG_CHANGED, onChanged);
    // Focus moving to any other control commits what the editor holds.
    Panel->Bind(wxEVT_CHILD_FOCUS, &CMarlo_UtilityDlg::OnChildFocus, this);
}

// The grid sends its change event for a committed value, so the edit rules run as for Enter.
void CMarlo_UtilityDlg::CommitPendingEdit() {
    if (KeyTableFrame)
        KeyTableFrame->CommitEdit();
    for (wxWindow* grid : {SettingsGrid, KeyGrid}) {
        if (grid != nullptr && AsGrid(grid)->IsEditorsValueModified())
            AsGrid(grid)->CommitChangesFromEditor();
    }
}

void CMarlo_UtilityDlg::OnChildFocus(wxChildFocusEvent& event) {
    event.Skip();
    const wxWindow* focused = event.GetWindow();
    if (!IsGridWindow(focused))
        CommitPendingEdit();
}

void CMarlo_UtilityDlg::ShowSettingsGrid() {
    AsGrid(SettingsGrid)->Clear();
    KeyGrid->Hide();
    SettingsGrid->Show();
    FillSettingsGrid(*AsGrid(SettingsGrid), Keyboard);
}

// Rebuilt only when a key is placed or selected, so the font row starts with that key's font.
void CMarlo_UtilityDlg::BuildKeyGrid() {
    FillKeyGrid(*AsGrid(KeyGrid), Keys);
}

// Runs on every drag and arrow step: values are written in place, the grid is not rebuilt.
void CMarlo_UtilityDlg::RefreshKeyGrid() {
    const int slot = Keys.Selection.Primary();
    if (slot < 0)
        return;
    KeyGrid->Show();
    SettingsGrid->Hide();
    const KeySelection inUse = KeysInUse(Keys.Selection, Keys);
    if (inUse.Count() > 1)
        RefreshSharedKeyGridValues(*AsGrid(KeyGrid), Keys, inUse.Slots());
    else
        RefreshKeyGridValues(*AsGrid(KeyGrid), Keys[slot]);
    // The arrow keys and Delete act on the key until the user clicks into a grid. A key chosen
    // in the key table window leaves the focus there.
    const wxWindow* focus = wxWindow::FindFocus();
    if (focus == nullptr || wxGetTopLevelParent(const_cast<wxWindow*>(focus)) == this)
        AddButton->SetFocus();
}

// Only the grids themselves: key strokes in a grid's in-place editor belong to that editor.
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
