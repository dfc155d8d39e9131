#pragma once

// Values typed into the key table (a cell of the window's key table, a pasted block, an imported
// spreadsheet) applied to keys through the key grid's own edit rules.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/key_table_columns.h"
#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// The key grid's row a column edits; 0 for Key, Modify and Keycode, which have no row.
int DataIdOfColumn(TableColumn column);

struct CellEditResult {
    bool Changed = false;                   // the key is not what it was
    std::optional<std::string> Refusal;     // the text was refused; the key is unchanged
    std::optional<std::string> StoredText;  // what the rules stored instead ("20" stored as 11)
};

// The text applied to the key in the slot as the key grid applies a committed row: numbers held
// in range, the rectangle on the surface, a picture emptying the label. A text equal to what the
// column shows changes nothing, as an unchanged grid row sends no edit.
CellEditResult ApplyKeyCellText(KeyInfo& key, int slot, const Scale& scale, TableColumn column,
                                std::string_view text);

struct TableApplyResult {
    bool Ok = false;
    TableProblem Problem;            // the first problem; the layout is then unchanged
    std::vector<std::string> Notes;  // values the rules corrected: "row 5, column Width: ..."
    int KeysCreated = 0;
    int KeysChanged = 0;
};

// Applies every row of a read table, or nothing when any value is refused. Each row's cells go in
// a fixed order whatever the column order: picture before label (a picture empties the label),
// then alignment, colours, key value, beep, and the rectangle, each size before its position when
// it shrinks so that a rectangle on the surface arrives unchanged. A row for a free slot makes a
// key there, as placing one does, when X, Y, Width and Height are all given; a row with only its
// Key is passed over.
TableApplyResult ApplyKeyTable(KeyTable& table, const Scale& scale, const KeyTableReadResult& read);

}  // namespace marlo
