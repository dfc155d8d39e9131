/*
 * Implements the legend font grid row, whose value is a wxFont, together with its read-only
 * text-and-button editor. The row text comes from ValueToString, and the button runs the legend
 * font chooser through DisplayEditorDialog. The editor's text control forwards double clicks and
 * the IsRowButtonKey keys to the button through PressSelectedRowButton.
 */
#include "properties/log_font_property.h"

#include <wx/propgrid/propgrid.h>

#include <string>

#include "model/user_text.h"
#include "properties/legend_font_dialog.h"
#include "properties/legend_font_size.h"
#include "properties/log_font_conversion.h"

namespace marlo {
namespace {

const wxPGEditor* TheLogFontEditor() {
    // The function-local static registers the editor with the grid once, on first use, and every
    // font row then shares it.
    static const wxPGEditor* editor = wxPropertyGrid::RegisterEditorClass(new LogFontEditor);
    return editor;
}

}  // namespace

LogFontProperty::LogFontProperty(const wxString& label, const LogFont& value)
    : wxEditorDialogProperty(label, wxPG_LABEL) {
    wxVariant variant;
    // The LogFont is converted on entry, so the row's value is a wxFont from here on.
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
    // "Tahoma, 9.8 pt, bold, italic"
    std::string text = font.GetFaceName().utf8_string();
    // The size the key will hold, so the row reads the same as when the key is selected again.
    const std::string size = LegendFontSizeText(LegendFontHeight(font.GetFractionalPointSize()));
    text += ", " + Tr("%1 pt", size);
    // wxFONTWEIGHT_BOLD is 700, so Semi bold, 600, is not described as bold.
    if (font.GetNumericWeight() >= wxFONTWEIGHT_BOLD)
        text += ", " + Tr("bold");
    if (font.GetStyle() != wxFONTSTYLE_NORMAL)
        text += ", " + Tr("italic");
    if (font.GetUnderlined())
        text += ", " + Tr("underline");
    if (font.GetStrikethrough())
        text += ", " + Tr("strike-out");
    return wxString::FromUTF8(text);
}

const wxPGEditor* LogFontProperty::DoGetEditorClass() const {
    return TheLogFontEditor();
}

bool LogFontProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) {
    wxFont font;
    font << value;
    const wxFont chosen = RunLegendFontDialog(grid, font);
    // Cancel leaves the row's value untouched.
    if (!chosen.IsOk())
        return false;
    value << chosen;
    return true;
}

wxString LogFontEditor::GetName() const {
    return "MarloLogFont";
}

wxPGWindowList LogFontEditor::CreateControls(wxPropertyGrid* grid, wxPGProperty* property,
                                             const wxPoint& pos, const wxSize& size) const {
    wxPGWindowList windows = wxPGTextCtrlAndButtonEditor::CreateControls(grid, property, pos, size);
    if (wxWindow* text = windows.GetPrimary()) {
        // A double click on the text acts as the button does.
        text->Bind(wxEVT_LEFT_DCLICK, [grid](wxMouseEvent&) { PressSelectedRowButton(*grid); });
        text->Bind(wxEVT_KEY_DOWN, [grid](wxKeyEvent& event) {
            // Keys that are not button keys, and button keys when there is no button, are skipped
            // on to normal handling.
            if (!IsRowButtonKey(event) || !PressSelectedRowButton(*grid))
                event.Skip();
        });
    }
    return windows;
}

bool IsRowButtonKey(const wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    // Enter, keypad Enter or F4 only without modifiers; Down only with Alt alone.
    return ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_F4) &&
            modifiers == wxMOD_NONE) ||
           (key == WXK_DOWN && modifiers == wxMOD_ALT);
}

bool PressSelectedRowButton(wxPropertyGrid& grid) {
    // The secondary editor control is the row's button; a row without one has none.
    wxWindow* button = grid.GetEditorControlSecondary();
    if (!button)
        return false;
    wxCommandEvent press(wxEVT_BUTTON, button->GetId());
    press.SetEventObject(button);
    // Processed at once, as a click would be, so the button's handler opens the chooser.
    button->ProcessWindowEvent(press);
    return true;
}

}  // namespace marlo
