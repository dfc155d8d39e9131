#include <wx/cursor.h>
#include <wx/panel.h>

#include <array>

#include "app/main_window.h"

namespace marlo {

// The one place where the window carries out what its commands decided.
void CMarlo_UtilityDlg::CarryOut(const CommandResult& result) {
    ApplyEditingReset(Mouse, result.ResetEditing);
    if (result.Redraw)
        RedrawCanvas();
    if (result.BuildKeyGrid)
        BuildKeyGrid();
    if (result.RefreshKeyGrid)
        RefreshKeyGrid();
    if (result.ShowSettingsGrid)
        ShowSettingsGrid();
    if (result.Cursor)
        ShowCursor(*result.Cursor);
    for (const std::string& line : result.LogLines)
        AppendLog(line);
    if (result.Message)
        ShowMessage(*result.Message);
}

// The seven cursors, made once the toolkit is up and reused for every mouse step.
const wxCursor& CMarlo_UtilityDlg::CursorFor(MouseCursor kind) {
    static const std::array<wxCursor, 7> cursors = {
        wxCursor(wxCURSOR_ARROW),    wxCursor(wxCURSOR_CROSS),  wxCursor(wxCURSOR_SIZENWSE),
        wxCursor(wxCURSOR_SIZENESW), wxCursor(wxCURSOR_SIZEWE), wxCursor(wxCURSOR_SIZENS),
        wxCursor(wxCURSOR_SIZING),
    };
    const auto index = static_cast<size_t>(kind);
    return index < cursors.size() ? cursors[index] : cursors[0];
}

// Set on the frame and the panel as well, so the new cursor shows at once rather than at the
// toolkit's next cursor request; children without a cursor of their own inherit it.
void CMarlo_UtilityDlg::ShowCursor(MouseCursor kind) {
    const wxCursor& cursor = CursorFor(kind);
    SetCursor(cursor);
    Panel->SetCursor(cursor);
}

}  // namespace marlo
