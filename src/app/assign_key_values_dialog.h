#pragma once

#include <wx/dialog.h>

#include <optional>
#include <string>

class wxCheckBox;
class wxRadioBox;
class wxTextCtrl;

namespace marlo {

// What the Assign Key Values dialog asks for.
struct AssignKeyValuesRequest {
    std::string Start = "F1";        // the first value, as typed ("F1", "Ctrl+Alt+a")
    bool ThenWithModifiers = false;  // after the run, again with Shift, Ctrl and Ctrl+Shift
    bool AllKeys = true;             // every used key, or only the selected ones
};

// Arrange > Assign Key Values: the start value, the step pattern and the keys it goes over.
class AssignKeyValuesDialog : public wxDialog {
public:
    // selectedKeys: how many keys are selected; none leaves only "All keys" to choose.
    AssignKeyValuesDialog(wxWindow* parent, size_t selectedKeys);

    AssignKeyValuesRequest Request() const;
    wxTextCtrl* StartField() const { return start_; }
    wxCheckBox* ModifiersBox() const { return thenWithModifiers_; }
    wxRadioBox* KeysChoice() const { return keys_; }

private:
    wxTextCtrl* start_ = nullptr;
    wxCheckBox* thenWithModifiers_ = nullptr;
    wxRadioBox* keys_ = nullptr;
};

}  // namespace marlo
