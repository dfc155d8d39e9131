#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/textentry.h>

#include "app/main_window.h"
#include "app/window_ids.h"
#include "editing/clipboard_commands.h"
#include "editing/key_clipboard.h"
#include "editing/selection.h"

namespace marlo {

namespace {

// The clipboard format of a key; the same text goes along as plain text.
const wxDataFormat& KeyFormat() {
    static const wxDataFormat format("application/x-marlo-key");
    return format;
}

// The text editor holding the focus (a grid's in-place editor, the log), if any: copy and paste
// there are its own, on text.
wxTextEntry* FocusedTextEditor() {
    return dynamic_cast<wxTextEntry*>(wxWindow::FindFocus());
}

std::string ClipboardText() {
    std::string text;
    if (!wxTheClipboard->Open())
        return text;
    if (wxTheClipboard->IsSupported(KeyFormat())) {
        wxCustomDataObject key(KeyFormat());
        if (wxTheClipboard->GetData(key))
            text.assign(static_cast<const char*>(key.GetData()), key.GetSize());
    } else if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
        wxTextDataObject plain;
        if (wxTheClipboard->GetData(plain))
            text = plain.GetText().utf8_string();
    }
    wxTheClipboard->Close();
    return text;
}

}  // namespace

// No shortcut on Delete: the Delete key keeps its own rule in the key hook (it acts only while a
// focus window has the focus), which a menu shortcut would override everywhere.
void CMarlo_UtilityDlg::AppendKeyEditItems(wxMenu* edit) {
    edit->AppendSeparator();
    edit->Append(kIdDuplicateKey, "Duplicate\tCtrl+D");
    edit->Append(wxID_COPY, "Copy\tCtrl+C");
    edit->Append(wxID_PASTE, "Paste\tCtrl+V");
    edit->Append(wxID_DELETE, "Delete");
    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnDuplicateKey, this, kIdDuplicateKey);
    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnCopyKey, this, wxID_COPY);
    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnPasteKey, this, wxID_PASTE);
    Bind(wxEVT_MENU, &CMarlo_UtilityDlg::OnDeleteKey, this, wxID_DELETE);
}

void CMarlo_UtilityDlg::OnDuplicateKey(wxCommandEvent&) {
    RunCommand([this] { return DuplicateKeyCommand(Keys, ViewScale); });
}

void CMarlo_UtilityDlg::OnCopyKey(wxCommandEvent&) {
    if (wxTextEntry* editor = FocusedTextEditor()) {
        editor->Copy();
        return;
    }
    if (PrimaryKeyInUse(Keys) == nullptr || !wxTheClipboard->Open())
        return;
    const std::string text = KeyClipboardText(Keys, Keys.Selection.Primary());
    auto* both = new wxDataObjectComposite;
    auto* key = new wxCustomDataObject(KeyFormat());
    key->SetData(text.size(), text.data());
    both->Add(key, true);
    both->Add(new wxTextDataObject(wxString::FromUTF8(text)));
    wxTheClipboard->SetData(both);
    wxTheClipboard->Close();
}

void CMarlo_UtilityDlg::OnPasteKey(wxCommandEvent&) {
    if (wxTextEntry* editor = FocusedTextEditor()) {
        editor->Paste();
        return;
    }
    RunCommand([this] { return PasteKeyCommand(Keys, ClipboardText(), ViewScale); });
}

void CMarlo_UtilityDlg::OnDeleteKey(wxCommandEvent&) {
    RunCommand([this] { return DeleteKeyCommand(Keys, ViewScale); });
}

}  // namespace marlo
