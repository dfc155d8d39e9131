#include <wx/filedlg.h>
#include <wx/filename.h>

#include <wx/gdicmn.h>
#include <wx/msgdlg.h>

#include "app/display_pixel_format.h"
#include "app/main_window.h"
#include "canvas/bitmap_file.h"
#include "canvas/legend_sheet_export.h"
#include "files/file_io.h"
#include "files/layout_file.h"
#include "model/add_key.h"

namespace marlo {

namespace {

// A modal file dialog; an empty path when the user cancels.
std::string AskForPath(CMarlo_UtilityDlg* parent, const char* wildcard, const char* extension,
                       long style) {
    wxFileDialog dialog(parent, wxEmptyString, wxEmptyString, wxEmptyString, wildcard, style);
    if (dialog.ShowModal() != wxID_OK)
        return {};
    wxString chosen = dialog.GetPath();
    // GTK keeps a path set before the dialog is shown only as folder and name.
    if (chosen.empty() && !dialog.GetFilename().empty())
        chosen = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    std::string path = chosen.utf8_string();
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if ((style & wxFD_SAVE) != 0 && !path.empty() && name.find('.') == std::string::npos) {
        path += extension;
        // The dialog asked about the name as typed; the completed name may be another file.
        if ((style & wxFD_OVERWRITE_PROMPT) != 0 &&
            wxFileName::FileExists(wxString::FromUTF8(path))) {
            const wxString question = wxString::Format(
                "%s already exists.\nDo you want to replace it?", wxString::FromUTF8(path));
            if (wxMessageBox(question, wxString::FromUTF8(parent->ApplicationName()),
                             wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, parent) != wxYES)
                return {};
        }
    }
    return path;
}

}  // namespace

void CMarlo_UtilityDlg::OnOpen(wxCommandEvent&) {
    OpenLayout(AskForPath(this, "(*.ckf)|*.ckf", "", wxFD_OPEN));
}

void CMarlo_UtilityDlg::OnSave(wxCommandEvent&) {
    SaveLayout(AskForPath(this, "(*.ckf)|*.ckf", ".ckf", wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
}

void CMarlo_UtilityDlg::OnExportBitmap(wxCommandEvent&) {
    const std::string path =
        AskForPath(this, "(*.bmp)|*.bmp", ".bmp", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!path.empty())
        RenderExportBitmap(path);
}

void CMarlo_UtilityDlg::OnAddKey(wxCommandEvent&) {
    switch (marlo::OnAddKey(Keys)) {
        case AddKeyDecision::KeyIsFull:
            ShowMessage(kKeyIsFullMessage);
            break;
        case AddKeyDecision::ArmPlacement:
            ArmKeyPlacement();
            break;
    }
}

void CMarlo_UtilityDlg::OpenLayout(const std::string& path) {
    if (path.empty()) {
        AppendLog(kOpenFailLog);  // a cancelled dialog changes nothing else
        return;
    }
    LayoutOpenResult result = OpenLayoutFile(path, ViewScale, Keyboard);
    if (result.ok) {
        Keys = std::move(result.table);
        Keyboard = result.settings;
        // The old keys are gone: nothing may stay armed, moved or resized.
        Mouse = MouseEditingState{};
        NoteLayoutSaved();
    }
    if (!result.logLine.empty())
        AppendLog(result.logLine);
    ShowSettingsGrid();
    RedrawCanvas();
}

void CMarlo_UtilityDlg::SaveLayout(const std::string& path) {
    const LayoutSaveResult result = SaveLayoutFile(path, Keys, Keyboard);
    if (result.ok)
        NoteLayoutSaved();
    if (!result.logLine.empty())
        AppendLog(result.logLine);
}

void CMarlo_UtilityDlg::RenderExportBitmap(const std::string& path) {
    // The exported sheet shows no handles, and neither does the screen afterwards.
    ClearUsedSelectionMarks(Keys);
    // A palette screen (8 bits or less) has no bitmap form here: the export refuses it.
    const int bits = BitmapBitsForDisplayDepth(DisplayBitsPerPixel()).value_or(0);
    const ExportResult result =
        ExportLegendSheet(Renderer, path, Keys, Keyboard, ViewScale, bits, WriteFileAtomically);
    if (!result.logLine.empty())
        AppendLog(result.logLine);
    RedrawCanvas();
}

}  // namespace marlo
