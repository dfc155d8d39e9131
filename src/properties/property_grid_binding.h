#pragma once

#include <wx/propgrid/propgrid.h>

#include <string>
#include <vector>

#include "model/key_info.h"
#include "model/key_table.h"
#include "model/keyboard_settings.h"
#include "properties/property_edit.h"

namespace marlo {

// A property grid with the look both of the window's grids share: no header, no description
// area, categories in insertion order, a 150-pixel name column and the program's colours.
wxPropertyGrid* CreatePropertyGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size);

// Applies the shared look to an existing grid.
void PrepareGrid(wxPropertyGrid& grid);

inline constexpr int kNameColumnWidth = 150;

// The name column's width: 150 pixels, or in another language as wide as the longest row name
// needs where that is more.
int NameColumnWidth(wxPropertyGrid& grid);

// Removes every row and builds the keyboard settings rows from the settings.
void FillSettingsGrid(wxPropertyGrid& grid, const KeyboardSettings& settings);

// Removes every row and builds the key rows with their placeholder values.
void FillKeyGrid(wxPropertyGrid& grid, const KeyTable& table);

// Writes the key's values into the key rows in place (never the font row). A row is written only
// when the row at its position carries the expected data id and its value differs from the
// key's; written rows are repainted with the grid's next paint. Sends no change events. Returns
// the number of rows written.
int RefreshKeyGridValues(wxPropertyGrid& grid, const KeyInfo& key);

// The same for several keys at once: a row shows the value the keys agree on and is empty where
// they differ; the font row too is emptied where their fonts differ. Sends no change events.
void RefreshSharedKeyGridValues(wxPropertyGrid& grid, const KeyTable& table,
                                const std::vector<int>& slots);

// Shows each value in the grid's row with its data id, as the refresh writes rows (the font row
// is never written). Sends no change events.
void ShowRowValues(wxPropertyGrid& grid, const std::vector<RowUpdate>& rows);

// The data id a row carries (0 for groups and foreign rows).
int RowDataId(const wxPGProperty* row);

// The committed value of a row as an edit. The font row's record is completed from fontBase,
// the font the key has now.
PropertyEdit ReadPropertyEdit(const wxPGProperty& row, const LogFont& fontBase);

// Replaces a row's text without sending a change event.
void WriteRowText(wxPropertyGrid& grid, wxPGProperty* row, const std::string& text);

// The row with the data id, or nullptr.
wxPGProperty* FindRowById(wxPropertyGrid& grid, int dataId);

}  // namespace marlo
