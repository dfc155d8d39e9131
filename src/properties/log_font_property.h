#pragma once

#include <wx/propgrid/props.h>

#include "model/log_font.h"

namespace marlo {

// The legend font row: shows the font's face and size, cannot be typed into, and opens the font
// chooser (with effects) from its button. Its value is a wxFont.
class LogFontProperty : public wxEditorDialogProperty {
public:
    LogFontProperty(const wxString& label, const LogFont& value);

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;

protected:
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
};

}  // namespace marlo
