#pragma once

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <optional>

#include "properties/key_combination.h"

namespace marlo {

// The main key of a combination for a key pressed on the keyboard (a wx key code): letters,
// digits and punctuation by their unshifted key, F1-F12, the editing and arrow keys, the keypad.
// Nothing for a modifier key or a key the list does not hold.
std::optional<uint8_t> ComboKeyCodeOfPress(int wxKeyCode);

// The modifier bits of the wx modifiers held with a key (the Meta modifier is the Win key).
uint8_t ModifiersOfPress(int wxModifiers);

// The Key Combination dialog: four modifier boxes, the main-key list and a label showing the
// combination as it is composed into the given KeyCombination. A name typed into the list's field
// is taken when the list holds it and marked as refused otherwise, with OK unavailable until the
// field names a key again. A combination pressed in the "Press the keys" field sets the boxes and
// the key at once.
class ShortcutDialog : public wxDialog {
public:
    ShortcutDialog(wxWindow* parent, KeyCombination& combo);

    wxCheckBox* ModifierCheckBox(uint8_t bit) const;
    wxComboBox* KeyList() const { return keyList_; }
    wxStaticText* CombinationLabelText() const { return label_; }
    wxTextCtrl* PressField() const { return pressField_; }
    // Shown while the key field holds a name the list does not.
    wxStaticText* RefusalMark() const { return refusal_; }

private:
    void OnKeySelected(wxCommandEvent& event);
    void OnKeyTyped(wxCommandEvent& event);
    void OnModifierClicked(wxCommandEvent& event, uint8_t bit);
    void OnKeyPressed(wxKeyEvent& event);
    void ShowModifiers();
    void ShowCombination();
    void ShowRefusal(const wxString& reason);  // empty: none

    KeyCombination& combo_;
    std::array<wxCheckBox*, kModifierBoxes.size()> boxes_{};
    wxComboBox* keyList_ = nullptr;
    wxStaticText* label_ = nullptr;
    wxTextCtrl* pressField_ = nullptr;
    wxStaticText* refusal_ = nullptr;
    wxRect refusalPlace_;  // as laid out; a longer refusal widens it to the left
};

// Starts the combination from Ctrl with "a", runs the dialog modally and returns true when the
// user pressed OK. The combination keeps its last values either way.
bool RunKeyCombinationDialog(wxWindow* parent, KeyCombination& combo);

}  // namespace marlo
