#include <wx/filedlg.h>

#include "app/main_window.h"
#include "model/add_key.h"

namespace marlo {

namespace {

// A modal file dialog; an empty path when the user cancels.
std::string AskForPath(wxWindow* parent, const char* wildcard, const char* extension, long style) {
    wxFileDialog dialog(parent, wxEmptyString, wxEmptyString, wxEmptyString, wildcard, style);
    if (dialog.ShowModal() != wxID_OK)
        return {};
    std::string path = dialog.GetPath().utf8_string();
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if ((style & wxFD_SAVE) != 0 && !path.empty() && name.find('.') == std::string::npos)
        path += extension;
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
        AppendLog("Open File Fail!\r\n");
        return;
    }
    // Layout file reading is wired here once the reader lands.
    AppendLog("Open File Fail!\r\n");
    ShowSettingsGrid();
    RedrawCanvas();
}

void CMarlo_UtilityDlg::SaveLayout(const std::string& path) {
    if (path.empty())
        return;
    // Layout file writing is wired here once the writer lands.
}

void CMarlo_UtilityDlg::RenderExportBitmap(const std::string& path) {
    (void)path;
    // The export drawing leaves no handles behind; the bitmap writer is wired here once it lands.
    for (KeyInfo& key : Keys.Keys) {
        if (!key.AreaRect.IsEmpty())
            key.Selected = 0;
    }
    RedrawCanvas();
}

}  // namespace marlo
