#pragma once

#include <wx/propgrid/editors.h>
#include <wx/propgrid/props.h>

#include <string>
#include <vector>

namespace marlo {

// A row whose text is picked from a fixed option list, yet may hold and show a text that is not
// an option (a key combination such as "Shift+Ctrl+F5", or nothing). The stock enumeration row
// can only hold one of its options, so this one keeps a plain text value. A typable row also
// takes a text typed into its value; the edit rules judge it.
class TextChoiceProperty : public wxStringProperty {
public:
    TextChoiceProperty(const wxString& label, const std::vector<std::string>& options,
                       const wxString& value, bool typable = false);

    int GetChoiceSelection() const override;
    bool IntToValue(wxVariant& variant, int number, int argFlags = 0) const override;
    const wxPGEditor* DoGetEditorClass() const override;

private:
    bool typable_;
};

// The drop-down editor of TextChoiceProperty: it shows the row's text also when that text is
// not one of the options.
class TextChoiceEditor : public wxPGChoiceEditor {
public:
    wxString GetName() const override;
    wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                  const wxSize& size) const override;
    void UpdateControl(wxPGProperty* property, wxWindow* control) const override;
};

// The editor of a typable TextChoiceProperty: the option list with a text field.
class TypableTextChoiceEditor : public wxPGComboBoxEditor {
public:
    wxString GetName() const override;
};

}  // namespace marlo
