#include "properties/property_grid_binding.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>
#include <wx/valtext.h>

#include <cstdint>
#include <optional>

#include "model/colour.h"
#include "model/user_text.h"
#include "properties/grid_data_ids.h"
#include "properties/grid_rows.h"
#include "properties/log_font_conversion.h"
#include "properties/log_font_property.h"
#include "properties/palette_colour_property.h"
#include "properties/text_choice_property.h"
#include "properties/value_tooltip.h"

namespace marlo {
namespace {

wxColour ToWxColour(Colour colour) {
    return wxColour(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

Colour FromWxColour(const wxColour& colour) {
    if (!colour.IsOk())
        return 0;
    return MakeColour(colour.Red(), colour.Green(), colour.Blue());
}

wxString FromUtf8(const std::string& text) {
    return wxString::FromUTF8(text.data(), text.size());
}

// Translated texts of the row tables.
wxString TrWx(std::string_view text) {
    return FromUtf8(Tr(text));
}

wxString ImageWildcard() {
    return FromUtf8(Tr("image files(%1)", kImageFilePatterns) + "|" +
                    std::string(kImageFilePatterns));
}

wxPGProperty* CreateRow(const GridRowSpec& spec, const RowValue& value) {
    const wxString caption = TrWx(spec.Caption);
    wxPGProperty* row = nullptr;
    switch (spec.Kind) {
        case RowKind::Text:
            row = new wxStringProperty(caption, wxPG_LABEL, FromUtf8(value.Text));
            break;
        case RowKind::Choice:
            row = new TextChoiceProperty(caption, RowOptions(spec.DataId), FromUtf8(value.Text));
            break;
        case RowKind::Colour:
            row = new PaletteColourProperty(caption, ToWxColour(value.Color));
            break;
        case RowKind::File:
            row = new wxFileProperty(caption, wxPG_LABEL, FromUtf8(value.Text));
            row->SetAttribute(wxPG_FILE_WILDCARD, ImageWildcard());
            row->SetAttribute(wxPG_FILE_SHOW_FULL_PATH, true);
            break;
        case RowKind::Font:
            row = new LogFontProperty(caption, value.Font);
            break;
    }
    if (spec.Kind == RowKind::Text && !spec.AllowEdit)
        row->ChangeFlag(wxPG_PROP_READONLY, true);
    if (!spec.ValidChars.empty()) {
        wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST);
        validator.SetCharIncludes(
            wxString::FromUTF8(spec.ValidChars.data(), spec.ValidChars.size()));
        row->SetValidator(validator);
    }
    row->SetHelpString(TrWx(spec.Description));
    row->SetClientData(reinterpret_cast<void*>(static_cast<intptr_t>(spec.DataId)));
    return row;
}

template <typename ValueOf>
void FillGrid(wxPropertyGrid& grid, std::span<const GridRowSpec> rows, ValueOf valueOf) {
    grid.Freeze();
    grid.Clear();
    for (std::string_view group : GroupsOf(rows)) {
        wxPGProperty* category = grid.Append(new wxPropertyCategory(TrWx(group), wxPG_LABEL));
        for (const GridRowSpec& spec : rows) {
            if (spec.Group == group)
                grid.AppendIn(category, CreateRow(spec, valueOf(spec.DataId)));
        }
    }
    grid.Thaw();
    // Clearing the grid may reset the column split.
    grid.SetSplitterPosition(kNameColumnWidth);
}

wxVariant ColourVariant(Colour colour) {
    wxVariant variant;
    variant << ToWxColour(colour);
    return variant;
}

std::optional<Colour> RowColour(const wxPGProperty& row) {
    if (!row.GetValue().IsType("wxColour"))
        return std::nullopt;
    wxColour colour;
    colour << row.GetValue();
    return FromWxColour(colour);
}

// SetPropertyValue paints the row at once, which during a drag meant one synchronous repaint per
// row and step. This stores the value as SetPropertyValue does, keeps an open editor of the row
// current, and only marks the row for the next paint.
void WriteRowValueForNextPaint(wxPropertyGrid& grid, wxPGProperty* row, const wxVariant& value) {
    row->SetValuePlain(value);
    row->OnSetValue();
    if (grid.GetSelection() == row)
        grid.RefreshEditor();
    wxRect rect = grid.GetPropertyRect(row, row);
    rect.SetPosition(grid.CalcScrolledPosition(rect.GetPosition()));
    grid.RefreshRect(rect, false);
}

// Where a row's value text starts in its cell: after the picture some rows draw first.
int ValueTextStart(const wxPGProperty& row) {
    const bool hasPicture = row.OnMeasureImage().x != 0;
    return wxPG_XBEFORETEXT + (hasPicture ? wxPG_CUSTOM_IMAGE_WIDTH + wxPG_XBEFORETEXT : 0);
}

void SetTooltip(wxWindow& window, const std::string& tip) {
    if (tip.empty())
        window.UnsetToolTip();
    else if (window.GetToolTipText().utf8_string() != tip)
        window.SetToolTip(FromUtf8(tip));
}

void ShowValueTooltip(wxPropertyGrid& grid, const wxPoint& position) {
    const wxPropertyGridHitTestResult hit = grid.HitTest(grid.CalcUnscrolledPosition(position));
    const wxPGProperty* row = hit.GetProperty();
    std::string tip;
    if (row && !row->IsCategory() && hit.GetColumn() == 1) {
        const wxString text = row->GetValueAsString();
        tip = ValueTooltip(text.utf8_string(), grid.GetTextExtent(text).x, ValueTextStart(*row),
                           grid.GetClientSize().x - grid.GetSplitterPosition());
    }
    SetTooltip(grid, tip);
}

void ShowEditorTooltip(wxPropertyGrid& grid) {
    wxWindow* editor = grid.GetEditorControl();
    const wxPGProperty* row = grid.GetSelection();
    if (!editor || !row)
        return;
    const wxString text = row->GetValueAsString();
    SetTooltip(*editor, ValueTooltip(text.utf8_string(), editor->GetTextExtent(text).x,
                                     wxPG_XBEFORETEXT, editor->GetClientSize().x));
}

}  // namespace

wxPropertyGrid* CreatePropertyGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size) {
    auto* grid = new wxPropertyGrid(parent, id, pos, size, wxPG_DEFAULT_STYLE);
    PrepareGrid(*grid);
    return grid;
}

void PrepareGrid(wxPropertyGrid& grid) {
    // A plain wxPropertyGrid has neither a header row nor a description area; categories keep
    // their insertion order unless the grid is told to sort.
    grid.SetWindowStyleFlag(grid.GetWindowStyleFlag() &
                            ~(wxPG_AUTO_SORT | wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER));
    // The vertical bar always shows, so rows below the edge are never a surprise.
    grid.ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_ALWAYS);
    // A value the column cuts shows its full text as a tooltip, on the cell and in its editor.
    // (The grid's own wxPG_TOOLTIPS keeps a long value's tip over later short ones.)
    grid.Bind(wxEVT_MOTION, [&grid](wxMouseEvent& event) {
        event.Skip();
        ShowValueTooltip(grid, event.GetPosition());
    });
    grid.Bind(wxEVT_PG_SELECTED, [&grid](wxPropertyGridEvent& event) {
        event.Skip();
        ShowEditorTooltip(grid);
    });
    grid.SetCellBackgroundColour(*wxWHITE);
    grid.SetCellTextColour(*wxBLACK);
    grid.SetCaptionBackgroundColour(ToWxColour(0xFCF7F4));
    grid.SetMarginColour(ToWxColour(0xFCF7F4));
    grid.SetCaptionTextColour(*wxBLACK);
    grid.SetLineColour(ToWxColour(0xF0F0F0));
    grid.SetSplitterPosition(kNameColumnWidth);
    // A double click on the font row's name, or its keys while the grid itself has the focus,
    // open its chooser as they do on its value.
    grid.Bind(wxEVT_PG_DOUBLE_CLICK, [&grid](wxPropertyGridEvent& event) {
        event.Skip();
        if (RowDataId(event.GetProperty()) == kIdFont && grid.GetSelection() == event.GetProperty())
            PressSelectedRowButton(grid);
    });
    grid.Bind(wxEVT_KEY_DOWN, [&grid](wxKeyEvent& event) {
        if (IsRowButtonKey(event) && RowDataId(grid.GetSelection()) == kIdFont &&
            PressSelectedRowButton(grid))
            return;
        event.Skip();
    });
}

void FillSettingsGrid(wxPropertyGrid& grid, const KeyboardSettings& settings) {
    FillGrid(grid, SettingsGridRows(),
             [&](int dataId) { return SettingsRowValue(settings, dataId); });
}

void FillKeyGrid(wxPropertyGrid& grid, const KeyTable& table) {
    FillGrid(grid, KeyGridRows(), [&](int dataId) { return KeyRowBuiltValue(table, dataId); });
}

int RefreshKeyGridValues(wxPropertyGrid& grid, const KeyInfo& key) {
    int written = 0;
    wxPGProperty* root = grid.GetRoot();
    for (const RowPosition& position : KeyGridRefreshOrder()) {
        if (static_cast<unsigned>(position.Group) >= root->GetChildCount())
            continue;
        wxPGProperty* group = root->Item(static_cast<unsigned>(position.Group));
        if (static_cast<unsigned>(position.Row) >= group->GetChildCount())
            continue;
        wxPGProperty* row = group->Item(static_cast<unsigned>(position.Row));
        if (RowDataId(row) != position.DataId)
            continue;
        const RowValue value = KeyRowRefreshedValue(key, position.DataId);
        wxVariant shown;
        if (FindRow(position.DataId)->Kind == RowKind::Colour) {
            if (RowColour(*row) == value.Color)
                continue;
            shown = ColourVariant(value.Color);
        } else {
            shown = FromUtf8(value.Text);
            if (row->GetValue().GetType() == shown.GetType() && row->GetValue() == shown)
                continue;
        }
        WriteRowValueForNextPaint(grid, row, shown);
        ++written;
    }
    return written;
}

int RowDataId(const wxPGProperty* row) {
    if (!row || row->IsCategory())
        return 0;
    return static_cast<int>(reinterpret_cast<intptr_t>(row->GetClientData()));
}

PropertyEdit ReadPropertyEdit(const wxPGProperty& row, const LogFont& fontBase) {
    PropertyEdit edit;
    edit.DataId = RowDataId(&row);
    const wxVariant value = row.GetValue();
    const GridRowSpec* spec = FindRow(edit.DataId);
    const RowKind kind = spec ? spec->Kind : RowKind::Text;
    if (kind == RowKind::Colour) {
        wxColour colour;
        colour << value;
        edit.Color = FromWxColour(colour);
    } else if (kind == RowKind::Font) {
        wxFont font;
        font << value;
        edit.Font = LogFontFromWxFont(font, fontBase);
    }
    edit.Text = row.GetValueAsString().utf8_string();
    return edit;
}

void WriteRowText(wxPropertyGrid& grid, wxPGProperty* row, const std::string& text) {
    if (row)
        grid.SetPropertyValue(row, FromUtf8(text));
}

wxPGProperty* FindRowById(wxPropertyGrid& grid, int dataId) {
    for (wxPropertyGridIterator it = grid.GetIterator(wxPG_ITERATE_PROPERTIES); !it.AtEnd(); ++it) {
        if (RowDataId(*it) == dataId)
            return *it;
    }
    return nullptr;
}

}  // namespace marlo
