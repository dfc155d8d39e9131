#include "properties/log_font_property.h"

#include <wx/fontdata.h>
#include <wx/fontdlg.h>
#include <wx/propgrid/propgrid.h>

#include "properties/log_font_conversion.h"

namespace marlo {

LogFontProperty::LogFontProperty(const wxString& label, const LogFont& value)
    : wxEditorDialogProperty(label, wxPG_LABEL) {
    wxVariant variant;
    variant << WxFontFromLogFont(value);
    SetValue(variant);
    // Read-only text, but the button still opens the chooser.
    SetFlag(wxPG_PROP_READONLY);
    SetFlag(wxPG_PROP_ACTIVE_BTN);
}

wxString LogFontProperty::ValueToString(wxVariant& value, int /*argFlags*/) const {
    wxFont font;
    font << value;
    if (!font.IsOk())
        return wxString();
    wxString text = font.GetFaceName();
    text << ", " << wxString::FromDouble(font.GetFractionalPointSize(), 1) << " pt";
    if (font.GetNumericWeight() >= wxFONTWEIGHT_BOLD)
        text << ", bold";
    if (font.GetStyle() != wxFONTSTYLE_NORMAL)
        text << ", italic";
    return text;
}

bool LogFontProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) {
    wxFont font;
    font << value;
    wxFontData data;
    data.EnableEffects(true);
    if (font.IsOk())
        data.SetInitialFont(font);
    wxFontDialog dialog(grid, data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    if (!chosen.IsOk())
        return false;
    value << chosen;
    return true;
}

}  // namespace marlo
