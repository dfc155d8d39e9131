/*
 * Lays out the Assign Key Values dialog from top to bottom: the start text, the modifiers box, the
 * choice of keys and OK/Cancel. Request reads the three controls back into an
 * AssignKeyValuesRequest.
 */
#include "app/assign_key_values_dialog.h"
#include "properties/wx_user_text.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace marlo {

AssignKeyValuesDialog::AssignKeyValuesDialog(wxWindow* parent, size_t selectedKeys)
    : wxDialog(parent, wxID_ANY, TrWx("Assign Key Values")) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* startRow = new wxBoxSizer(wxHORIZONTAL);
    startRow->Add(new wxStaticText(this, wxID_ANY, TrWx("Start with:")), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(8));
    // The field starts from a default-built request's Start, so the dialog and the struct share
    // one default value.
    start_ = new wxTextCtrl(this, wxID_ANY, AssignKeyValuesRequest{}.Start);
    start_->SetToolTip(
        TrWx("A key value such as F1, Ctrl+a, Alt+1 or (1): the keys get it and the ones "
             "after it in its run (F1 to F12, a to z, 1 to 0, (1) to (0))"));
    startRow->Add(start_, 1, wxEXPAND);
    column->Add(startRow, 0, wxEXPAND | wxALL, FromDIP(10));

    thenWithModifiers_ = new wxCheckBox(
        this, wxID_ANY, TrWx("After the last, the same again with Shift, Ctrl, Ctrl+Shift"));
    column->Add(thenWithModifiers_, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));

    // The second label gives the count only when more than one key is selected, and the singular
    // wording otherwise.
    const wxString choices[] = {TrWx("All keys"), selectedKeys > 1
                                                      ? TrWx("The %1 selected keys", selectedKeys)
                                                      : TrWx("The selected key")};
    keys_ = new wxRadioBox(this, wxID_ANY, TrWx("Keys, in reading order"), wxDefaultPosition,
                           wxDefaultSize, 2, choices, 1);
    // With no keys selected only "All keys" can be picked. The radio box starts on choice 0.
    keys_->Enable(1, selectedKeys > 0);
    column->Add(keys_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));

    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(10));
    SetSizerAndFit(column);
    start_->SetFocus();
    // Selecting all the text lets the first keystroke replace the default value.
    start_->SelectAll();
}

AssignKeyValuesRequest AssignKeyValuesDialog::Request() const {
    // AllKeys is true exactly when choice 0 is picked. The typed text is converted to UTF-8.
    return {.Start = start_->GetValue().utf8_string(),
            .ThenWithModifiers = thenWithModifiers_->GetValue(),
            .AllKeys = keys_->GetSelection() == 0};
}

}  // namespace marlo
