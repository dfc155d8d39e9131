#include "properties/property_grid_binding.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/colour.h"
#include "model/user_text.h"
#include "properties/fitted_windows.h"
#include "properties/grid_data_ids.h"
#include "properties/grid_rows.h"
#include "properties/log_font_conversion.h"
#include "properties/log_font_property.h"
#include "properties/palette_colour_property.h"
#include "properties/shared_key_rows.h"
#include "properties/text_choice_property.h"
#include "properties/value_tooltip.h"
#include "properties/wx_user_text.h"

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
            row = new TextChoiceProperty(caption, RowOptions(spec.DataId), FromUtf8(value.Text),
                                         spec.AllowEdit);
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
    grid.SetSplitterPosition(NameColumnWidth(grid));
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

// Writes a text, file, choice or colour row's value when the row shows another; true when written.
bool ShowRowValue(wxPropertyGrid& grid, wxPGProperty* row, const RowValue& value) {
    const GridRowSpec* spec = FindRow(RowDataId(row));
    if (spec == nullptr || spec->Kind == RowKind::Font)
        return false;
    wxVariant shown;
    if (spec->Kind == RowKind::Colour) {
        if (RowColour(*row) == value.Color)
            return false;
        shown = ColourVariant(value.Color);
    } else {
        shown = FromUtf8(value.Text);
        if (row->GetValue().GetType() == shown.GetType() && row->GetValue() == shown)
            return false;
    }
    WriteRowValueForNextPaint(grid, row, shown);
    return true;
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

enum class RowStep { None, Next, Previous };

// The row a key typed into a row's editor moves to, as property editors do: Tab and Enter enter
// the value and go on, Shift+Tab goes back, Down and Up step between rows. Enter on the font row
// opens its chooser instead.
RowStep EditorKeyStep(const wxPropertyGrid& grid, const wxKeyEvent& event) {
    if (event.ControlDown() || event.AltDown() || event.MetaDown())
        return RowStep::None;
    switch (event.GetKeyCode()) {
        case WXK_TAB:
            return event.ShiftDown() ? RowStep::Previous : RowStep::Next;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            if (IsRowButtonKey(event) && RowDataId(grid.GetSelection()) == kIdFont)
                return RowStep::None;
            return RowStep::Next;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            return RowStep::Next;
        case WXK_UP:
        case WXK_NUMPAD_UP:
            return RowStep::Previous;
        default:
            return RowStep::None;
    }
}

// The visible value row before or after the row, across groups; nullptr past either end.
wxPGProperty* NeighbourRow(wxPropertyGrid& grid, const wxPGProperty* row, RowStep step) {
    std::vector<wxPGProperty*> rows;
    for (wxPropertyGridIterator it = grid.GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it) {
        if (!(*it)->IsCategory())
            rows.push_back(*it);
    }
    const auto at = std::find(rows.begin(), rows.end(), row);
    if (at == rows.end())
        return nullptr;
    if (step == RowStep::Next)
        return at + 1 == rows.end() ? nullptr : *(at + 1);
    return at == rows.begin() ? nullptr : *(at - 1);
}

// A key typed into the selected row's editor that moves to another row: the value is entered
// through the grid's change event first, then the neighbour's editor opens with its text
// selected, so typing replaces it. Tab past the last row (Shift+Tab before the first) leaves the
// grid for the next control. True when the key was used.
bool MoveFromEditor(wxPropertyGrid& grid, const wxKeyEvent& event) {
    const wxWindow* focus = wxWindow::FindFocus();
    if (focus == nullptr || focus == &grid || !grid.IsDescendant(const_cast<wxWindow*>(focus)) ||
        grid.GetSelection() == nullptr)
        return false;
    const RowStep step = EditorKeyStep(grid, event);
    if (step == RowStep::None)
        return false;
    if (!grid.CommitChangesFromEditor())
        return true;
    // The change event may have written rows; the selection is looked up again.
    wxPGProperty* neighbour = NeighbourRow(grid, grid.GetSelection(), step);
    if (neighbour != nullptr) {
        grid.EnsureVisible(neighbour);
        grid.SelectProperty(neighbour, true);
    } else if (event.GetKeyCode() == WXK_TAB)
        grid.Navigate(step == RowStep::Next ? wxNavigationKeyEvent::IsForward
                                            : wxNavigationKeyEvent::IsBackward);
    return true;
}

}  // namespace

int NameColumnWidth(wxPropertyGrid& grid) {
    if (!TextsTranslated())
        return kNameColumnWidth;
    const int shown = grid.GetSplitterPosition();
    grid.SetSplitterLeft();
    const int needed = grid.GetSplitterPosition();
    grid.SetSplitterPosition(shown);
    return std::max(kNameColumnWidth, needed);
}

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
    // Seen before the editor and the window's own key handling.
    grid.Bind(wxEVT_CHAR_HOOK, [&grid](wxKeyEvent& event) {
        if (!MoveFromEditor(grid, event))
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
        if (ShowRowValue(grid, row, KeyRowRefreshedValue(key, position.DataId)))
            ++written;
    }
    return written;
}

void RefreshSharedKeyGridValues(wxPropertyGrid& grid, const KeyTable& table,
                                const std::vector<int>& slots) {
    for (const GridRowSpec& spec : KeyGridRows()) {
        wxPGProperty* row = FindRowById(grid, spec.DataId);
        if (row == nullptr)
            continue;
        const std::optional<RowValue> shared = SharedKeyRowValue(table, slots, spec.DataId);
        if (shared) {
            // The font row keeps the font it was built or edited with: the one the keys share.
            if (spec.Kind != RowKind::Font || !row->IsValueUnspecified())
                ShowRowValue(grid, row, *shared);
        } else if (!row->IsValueUnspecified()) {
            WriteRowValueForNextPaint(grid, row, wxVariant());
        }
    }
}

void ShowRowValues(wxPropertyGrid& grid, const std::vector<RowUpdate>& rows) {
    for (const RowUpdate& update : rows) {
        if (wxPGProperty* row = FindRowById(grid, update.DataId))
            ShowRowValue(grid, row, update.Value);
    }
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
