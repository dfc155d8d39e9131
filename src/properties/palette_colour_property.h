#pragma once

#include <wx/propgrid/advprops.h>

namespace marlo {

// A colour row offering a small palette and a last entry, "more color", that opens the full
// colour dialog. Its value is a wxColour.
class PaletteColourProperty : public wxSystemColourProperty {
public:
    PaletteColourProperty(const wxString& label, const wxColour& value);

    wxColour GetColour(int index) const override;

protected:
    wxVariant DoTranslateVal(wxColourPropertyValue& v) const override;
};

}  // namespace marlo
