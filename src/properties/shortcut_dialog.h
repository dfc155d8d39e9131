#pragma once

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

#include <array>

#include "properties/key_combination.h"

namespace marlo {

// The Key Combination dialog: four modifier boxes, the main-key list and a label showing the
// combination as it is composed into the given KeyCombination.
class ShortcutDialog : public wxDialog {
public:
    ShortcutDialog(wxWindow* parent, KeyCombination& combo);

    wxCheckBox* ModifierCheckBox(uint8_t bit) const;
    wxComboBox* KeyList() const { return keyList_; }
    wxStaticText* CombinationLabelText() const { return label_; }

private:
    void OnKeySelected(wxCommandEvent& event);
    void OnModifierClicked(wxCommandEvent& event, uint8_t bit);
    void ShowCombination();

    KeyCombination& combo_;
    std::array<wxCheckBox*, kModifierBoxes.size()> boxes_{};
    wxComboBox* keyList_ = nullptr;
    wxStaticText* label_ = nullptr;
};

// Starts the combination from Ctrl with "a", runs the dialog modally and returns true when the
// user pressed OK. The combination keeps its last values either way.
bool RunKeyCombinationDialog(wxWindow* parent, KeyCombination& combo);

}  // namespace marlo
