#pragma once

#include <wx/propgrid/editors.h>
#include <wx/propgrid/props.h>

#include "model/log_font.h"

namespace marlo {

// The legend font row: shows the font's description, cannot be typed into, and opens the legend
// font chooser from its "..." button, Enter, F4, Alt+Down and a double click. Its value is a
// wxFont.
class LogFontProperty : public wxEditorDialogProperty {
public:
    LogFontProperty(const wxString& label, const LogFont& value);

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    const wxPGEditor* DoGetEditorClass() const override;

protected:
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
};

// The font row's editor: read-only text with a button; Enter, F4, Alt+Down and a double click on
// the text do what the button does.
class LogFontEditor : public wxPGTextCtrlAndButtonEditor {
public:
    wxString GetName() const override;
    wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                  const wxSize& size) const override;
};

// Enter, F4 or Alt+Down: the keys that open the font row's chooser, wherever the focus is in the
// grid (the grid itself presses a button on F4 and Alt+Down only when it has the focus and the
// row's editor does not).
bool IsRowButtonKey(const wxKeyEvent& event);

// Opens the dialog of the grid's selected row as its button would; false when it has none.
bool PressSelectedRowButton(wxPropertyGrid& grid);

}  // namespace marlo
