/*
 * Copies the selected keys to the system clipboard in a private key format and, with the same
 * text, as plain text. Pasting reads whichever of the two is present. Reading gives an empty
 * string when the clipboard cannot be opened or holds neither format.
 */
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "app/main_window.h"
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

std::string ClipboardText() {
    std::string text;
    if (!wxTheClipboard->Open())
        return text;
    // The key format wins when both are offered, as they are for text this program copied.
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

void CMarlo_UtilityDlg::CopySelectedKey() {
    if (PrimaryKeyInUse(Keys) == nullptr || !wxTheClipboard->Open())
        return;
    const std::string text = SelectionClipboardText(Keys);
    auto* both = new wxDataObjectComposite;
    auto* key = new wxCustomDataObject(KeyFormat());
    key->SetData(text.size(), text.data());
    // Once added, the composite owns both objects, and the key format is its preferred one;
    // SetData then hands the composite to the clipboard.
    both->Add(key, true);
    both->Add(new wxTextDataObject(wxString::FromUTF8(text)));
    wxTheClipboard->SetData(both);
    wxTheClipboard->Close();
}

CommandResult CMarlo_UtilityDlg::PasteFromClipboard() {
    return PasteKeyCommand(Keys, ClipboardText(), ViewScale);
}

}  // namespace marlo
