#include <wx/filedlg.h>
#include <wx/filename.h>

#include <wx/gdicmn.h>
#include <wx/msgdlg.h>

#include "app/display_pixel_format.h"
#include "app/file_commands.h"
#include "app/key_commands.h"
#include "app/main_window.h"
#include "canvas/bitmap_file.h"
#include "canvas/legend_sheet_export.h"
#include "files/file_io.h"
#include "files/layout_file.h"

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
    const bool save = (style & wxFD_SAVE) != 0;
    const SaveName name = CompleteSaveName(
        chosen.utf8_string(), save ? extension : "", (style & wxFD_OVERWRITE_PROMPT) != 0,
        [](const std::string& path) { return wxFileName::FileExists(wxString::FromUTF8(path)); });
    if (name.AskAboutCompletedName) {
        const wxString question = wxString::Format("%s already exists.\nDo you want to replace it?",
                                                   wxString::FromUTF8(name.Path));
        if (wxMessageBox(question, wxString::FromUTF8(parent->ApplicationName()),
                         wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, parent) != wxYES)
            return {};
    }
    return name.Path;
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
    CarryOut(AddKeyCommand(Keys, Mouse));
}

void CMarlo_UtilityDlg::OpenLayout(const std::string& path) {
    LayoutOpenResult opened = OpenLayoutFile(path, ViewScale, Keyboard);
    const bool ok = opened.Ok;
    CarryOut(ApplyOpenedLayout(std::move(opened), path.empty(), Keys, Keyboard));
    if (ok)
        NoteLayoutSaved();
}

void CMarlo_UtilityDlg::SaveLayout(const std::string& path) {
    const LayoutSaveResult saved = SaveLayoutFile(path, Keys, Keyboard);
    if (saved.Ok)
        NoteLayoutSaved();
    CarryOut(SaveCommandResult(saved));
}

void CMarlo_UtilityDlg::RenderExportBitmap(const std::string& path) {
    // The exported sheet shows no handles, and neither does the screen afterwards.
    ClearUsedSelectionMarks(Keys);
    // A palette screen (8 bits or less) has no bitmap form here: the export refuses it.
    const int bits = BitmapBitsForDisplayDepth(DisplayBitsPerPixel()).value_or(0);
    CarryOut(ExportCommandResult(
        ExportLegendSheet(Renderer, path, Keys, Keyboard, ViewScale, bits, WriteFileAtomically)));
}

}  // namespace marlo
