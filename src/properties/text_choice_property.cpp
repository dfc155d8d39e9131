/*
 * Provides a string row with a fixed option list whose value may still be any text, along with the
 * two drop-down editors it uses. The row picks the typable or the read-only editor by its flag,
 * and each editor is registered with the grid once. The read-only editor writes the row's text
 * into its combo whenever that text matches no option.
 */
#include "properties/text_choice_property.h"

#include <wx/odcombo.h>
#include <wx/propgrid/propgrid.h>

namespace marlo {
namespace {

const wxPGEditor* TheTextChoiceEditor() {
    // The function-local static registers the editor class on first use only, so every row shares
    // one instance.
    static const wxPGEditor* editor = wxPropertyGrid::RegisterEditorClass(new TextChoiceEditor);
    return editor;
}

const wxPGEditor* TheTypableTextChoiceEditor() {
    static const wxPGEditor* editor =
        wxPropertyGrid::RegisterEditorClass(new TypableTextChoiceEditor);
    return editor;
}

// The read-only combo shows nothing without a selection; give it the row's text instead.
void ShowTextOutsideOptions(wxPGProperty* property, wxWindow* control) {
    auto* combo = wxDynamicCast(control, wxOwnerDrawnComboBox);
    // Only owner-drawn combos are touched; any other control gives a null cast and is left alone.
    if (combo && property->GetChoiceSelection() == wxNOT_FOUND)
        combo->SetText(property->GetValueAsString());
}

}  // namespace

TextChoiceProperty::TextChoiceProperty(const wxString& label,
                                       const std::vector<std::string>& options,
                                       const wxString& value, bool typable)
    : wxStringProperty(label, wxPG_LABEL, value), typable_(typable) {
    for (const std::string& option : options)
        m_choices.Add(wxString::FromUTF8(option));
}

int TextChoiceProperty::GetChoiceSelection() const {
    // The value text is matched against the options, so a text that is no option gives
    // wxNOT_FOUND.
    return m_choices.Index(GetValueAsString());
}

bool TextChoiceProperty::IntToValue(wxVariant& variant, int number, int /*argFlags*/) const {
    // Out-of-range numbers, negative or past the last option, leave the variant unchanged and
    // report failure.
    if (number < 0 || static_cast<unsigned>(number) >= m_choices.GetCount())
        return false;
    variant = m_choices.GetLabel(static_cast<unsigned>(number));
    return true;
}

const wxPGEditor* TextChoiceProperty::DoGetEditorClass() const {
    return typable_ ? TheTypableTextChoiceEditor() : TheTextChoiceEditor();
}

wxString TextChoiceEditor::GetName() const {
    return "MarloTextChoice";
}

wxPGWindowList TextChoiceEditor::CreateControls(wxPropertyGrid* grid, wxPGProperty* property,
                                                const wxPoint& pos, const wxSize& size) const {
    wxPGWindowList windows = wxPGChoiceEditor::CreateControls(grid, property, pos, size);
    ShowTextOutsideOptions(property, windows.GetPrimary());
    return windows;
}

void TextChoiceEditor::UpdateControl(wxPGProperty* property, wxWindow* control) const {
    wxPGChoiceEditor::UpdateControl(property, control);
    ShowTextOutsideOptions(property, control);
}

wxString TypableTextChoiceEditor::GetName() const {
    return "MarloTypableTextChoice";
}

}  // namespace marlo
