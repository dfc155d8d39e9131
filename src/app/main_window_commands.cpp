/*
 * Runs the main window's file dialogs and its open, save and bitmap export commands. AskForPath is
 * the one file chooser: for save dialogs it completes the name with its extension, and it asks
 * about replacing a file when the completion calls for that. GuardUnsavedWork stands before any
 * action that would drop the layout, offering Save, Don't Save or Cancel, and it saves first when
 * asked. An empty path stands for a cancelled dialog or a declined replacement.
 */
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <wx/gdicmn.h>
#include <wx/msgdlg.h>

#include "app/display_pixel_format.h"
#include "app/main_window.h"
#include "editing/file_commands.h"
#include "editing/history_commands.h"
#include "editing/key_commands.h"
#include "files/file_io.h"
#include "files/layout_file.h"
#include "properties/wx_user_text.h"
#include "sheet/bitmap_file.h"
#include "sheet/legend_sheet_export.h"

namespace marlo {

std::string AskForPath(CMarlo_UtilityDlg* parent, const char* wildcard, const char* extension,
                       long style, const std::string& folder, const std::string& fileName,
                       wxFileDialogCustomizeHook* customize) {
    // The wildcard goes through translation; the starting folder and file name are passed as
    // UTF-8.
    wxFileDialog dialog(parent, wxEmptyString, wxString::FromUTF8(folder),
                        wxString::FromUTF8(fileName), TrWx(wildcard), style);
    if (customize != nullptr)
        dialog.SetCustomizeHook(*customize);
    if (dialog.ShowModal() != wxID_OK)
        return {};
    wxString chosen = dialog.GetPath();
    // GTK keeps a path set before the dialog is shown only as folder and name.
    if (chosen.empty() && !dialog.GetFilename().empty())
        chosen = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    const bool save = (style & wxFD_SAVE) != 0;
    // When AskAboutCompletedName is set, the user must confirm replacing the file; No or closing
    // the box gives an empty path.
    const SaveName name = CompleteSaveName(
        chosen.utf8_string(), save ? extension : "", (style & wxFD_OVERWRITE_PROMPT) != 0,
        [](const std::string& path) { return wxFileName::FileExists(wxString::FromUTF8(path)); });
    if (name.AskAboutCompletedName) {
        const wxString question = TrWx("%1 already exists.\nDo you want to replace it?", name.Path);
        if (wxMessageBox(question, wxString::FromUTF8(parent->ApplicationName()),
                         wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, parent) != wxYES)
            return {};
    }
    return name.Path;
}

CommandResult CMarlo_UtilityDlg::OpenFromDialog() {
    // Asked before the file dialog, so Cancel here opens no dialog at all.
    if (!GuardUnsavedWork(TrNoop("opening another layout")))
        return {};
    return OpenLayoutCommand(AskForPath(this, "(*.ckf)|*.ckf", "", wxFD_OPEN, LayoutFolder));
}

// Starts at the layout's own file, so Save As onto it again is Enter and the overwrite question.
std::string CMarlo_UtilityDlg::AskSavePath() {
    return AskForPath(this, "(*.ckf)|*.ckf", ".ckf", wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                      LayoutFolder, LayoutName);
}

std::string CMarlo_UtilityDlg::SavePathFor(SaveRequest request) {
    // When FileToSaveWithoutAsking names a file for this request, no dialog appears; otherwise the
    // user picks one as for Save As.
    if (std::optional<std::string> own = FileToSaveWithoutAsking(request, LayoutFilePath()))
        return *own;
    return AskSavePath();
}

CommandResult CMarlo_UtilityDlg::ExportBitmapFromDialog() {
    const std::string path = AskForPath(this, "(*.bmp)|*.bmp|(*.png)|*.png", ".bmp",
                                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, LayoutFolder);
    // An empty path means no file was chosen, so no export runs.
    return path.empty() ? CommandResult{} : ExportBitmapCommand(path);
}

bool CMarlo_UtilityDlg::GuardUnsavedWork(const std::string& action) {
    const bool unsaved = HasUnsavedChanges();
    // DecideUnsavedWork gets no answer when nothing is unsaved, so the question appears only when
    // there are changes to lose.
    std::optional<UnsavedAnswer> answer;
    if (unsaved) {
        wxMessageDialog ask(this, wxString::FromUTF8(UnsavedWorkQuestion(action)),
                            wxString::FromUTF8(ApplicationName()),
                            wxYES_NO | wxCANCEL | wxICON_QUESTION);
        // Only the labels change; the dialog still returns wxID_YES, wxID_NO or another id.
        ask.SetYesNoCancelLabels(TrWx("Save"), TrWx("Don't Save"), TrWx("Cancel"));
        switch (ask.ShowModal()) {
            case wxID_YES:
                answer = UnsavedAnswer::Save;
                break;
            case wxID_NO:
                answer = UnsavedAnswer::DontSave;
                break;
            // Closing the dialog counts as Cancel.
            default:
                answer = UnsavedAnswer::Cancel;
                break;
        }
    }
    switch (DecideUnsavedWork(unsaved, answer)) {
        case GuardDecision::Proceed:
            return true;
        case GuardDecision::SaveFirst:
            CarryOut(SaveLayoutCommand(SavePathFor(SaveRequest::Save)));
            return !HasUnsavedChanges();  // a cancelled or failed save keeps everything
        case GuardDecision::Stop:
            break;
    }
    return false;
}

// Here the path is already known, so only the unsaved-work guard may ask anything before the open.
void CMarlo_UtilityDlg::OpenLayout(const std::string& path) {
    RunCommand([&] {
        if (!GuardUnsavedWork(TrNoop("opening another layout")))
            return CommandResult{};
        return OpenLayoutCommand(path);
    });
    CheckRecoveryCopy();
}

void CMarlo_UtilityDlg::SaveLayout(const std::string& path) {
    RunCommand([&] { return SaveLayoutCommand(path); });
    CheckRecoveryCopy();  // a saved layout needs no copy
}

void CMarlo_UtilityDlg::RenderExportBitmap(const std::string& path) {
    RunCommand([&] { return ExportBitmapCommand(path); });
}

CommandResult CMarlo_UtilityDlg::OpenLayoutCommand(const std::string& path) {
    return ApplyOpenedLayout(OpenLayoutFile(path, ViewScale, Keyboard), path, Keys, Keyboard);
}

CommandResult CMarlo_UtilityDlg::SaveLayoutCommand(const std::string& path) {
    return SaveCommandResult(SaveLayoutFile(path, Keys, Keyboard), path);
}

CommandResult CMarlo_UtilityDlg::ExportBitmapCommand(const std::string& path) {
    // The exported sheet shows no handles, and neither does the screen afterwards.
    HideSelectionMarks(Keys);
    // A palette screen (8 bits or less) has no bitmap form here: the export refuses it.
    const int bits = BitmapBitsForDisplayDepth(DisplayBitsPerPixel()).value_or(0);
    return ExportCommandResult(
        ExportLegendSheet(Renderer, path, Keys, Keyboard, ViewScale, bits, WriteExportFile));
}

}  // namespace marlo
