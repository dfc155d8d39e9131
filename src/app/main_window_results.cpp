#include <wx/cursor.h>
#include <wx/panel.h>

#include <array>
#include <filesystem>
#include <system_error>

#include "app/main_window.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_location.h"

namespace marlo {

// The one place where the window carries out what its commands decided.
void CMarlo_UtilityDlg::CarryOut(const CommandResult& result) {
    ApplyEditingReset(Mouse, result.ResetEditing);
    if (result.LayoutChanged)
        UndoHistory.Record(result.StepName, CurrentLayout(), result.StepKeys, result.Merges);
    if (result.LayoutFile) {
        UndoHistory.MarkSaved(CurrentLayout());
        RememberLayoutFile(*result.LayoutFile);
        if (!result.LayoutFile->empty())
            NoteRecentLayout(LayoutFilePath());
    } else if (result.SaveStartsAt) {
        RememberLayoutFile(*result.SaveStartsAt);
    }
    RefreshActions();
    if (result.Redraw)
        RedrawCanvas();
    if (result.BuildKeyGrid)
        BuildKeyGrid();
    if (result.RefreshKeyGrid)
        RefreshKeyGrid();
    if (result.ShowSettingsGrid)
        ShowSettingsGrid();
    ShowLayoutInKeyTable();
    if (result.Cursor)
        ShowCursor(*result.Cursor);
    for (const std::string& line : result.LogLines)
        AppendLog(line);
    if (result.Message)
        ShowMessage(*result.Message);
}

bool CMarlo_UtilityDlg::HasUnsavedChanges() const {
    return UndoHistory.IsUnsaved(CurrentLayout());
}

// A layout without a file (New) keeps the folder, so Save still starts there. A relative name
// (from the command line) is taken from the working folder now, so a later Save that writes without
// asking still means that file, whatever folder a dialog went to meanwhile.
void CMarlo_UtilityDlg::RememberLayoutFile(const std::string& name) {
    std::string path = name;
    if (!path.empty() && path.front() != '/') {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(path, error);
        if (!error)
            path = absolute.lexically_normal().string();
    }
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos)
        LayoutFolder = path.substr(0, slash == 0 ? 1 : slash);
    LayoutName = slash == std::string::npos ? path : path.substr(slash + 1);
    Renderer.Pictures().SetLayoutFolder(PictureFolder());
}

std::string CMarlo_UtilityDlg::LayoutFilePath() const {
    if (LayoutName.empty())
        return {};
    return LayoutFolder.empty() ? LayoutName : LayoutFolder + "/" + LayoutName;
}

std::string CMarlo_UtilityDlg::PictureFolder() const {
    return LayoutFolderOf(LayoutFilePath());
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
