#pragma once

// The key table window's commands: a cell typed, a block pasted from a spreadsheet, a table file
// imported, and the order its rows are shown in. Values go through the key grid's edit rules.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editing/command_result.h"
#include "files/key_table_columns.h"
#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// How the rows are ordered: by slot, or by a column's values (numbers as numbers, texts without
// regard to case), equal values by slot. Only the view is sorted; slots never change.
struct KeyTableOrder {
    std::optional<TableColumn> Column;  // nothing: slot order
    bool Descending = false;
};

// The slots of the used keys in the order the table shows them.
std::vector<int> KeyTableRowSlots(const KeyTable& table, const KeyTableOrder& order);

// The slots whose key value another used key sends too.
std::vector<int> ClashingSlots(const KeyTable& table);

// The rows chosen in the table select their keys: the slots given, the primary one (the row
// of the table's cursor) the primary key, as a click on it makes it. Keys selected before keep
// their order, rows newly chosen follow in the order given; free slots and numbers outside
// 0..59 are left out. No rows chosen: nothing is selected and the settings grid shows. A choice
// the selection already is changes nothing.
CommandResult SelectKeysFromTableCommand(KeyTable& table, std::span<const int> slots, int primary);

// A cell's text committed: one undo step ("Edit Key3 Width") when the key changed; a refusal is
// logged with the key and the column and changes nothing; a corrected value is logged too.
CommandResult KeyTableCellCommand(KeyTable& table, const Scale& scale, int slot, TableColumn column,
                                  std::string_view text);

// Where a pasted block starts: the rows as the table shows them and the cell at its top left.
struct PastePlace {
    std::vector<int> RowSlots;
    std::span<const TableColumn> Columns;
    size_t FirstRow = 0;
    size_t FirstColumn = 0;
};

// A block of tab-separated lines (as spreadsheets put cells on the clipboard) pasted from the
// place down and right, as one undo step. A cell the rules refuse, or one on the Key column,
// keeps its value and is logged with its key and column; cells beyond the last row or column
// are left out with a log line.
CommandResult PasteIntoKeyTableCommand(KeyTable& table, const Scale& scale, const PastePlace& place,
                                       std::string_view text);

// A table file's text applied to the layout as `marlo table --apply` applies it, as one undo
// step; any problem is logged with its row and column and changes nothing.
CommandResult ImportKeyTableCommand(KeyTable& table, const Scale& scale, std::string_view text,
                                    const std::string& fileName);

// File > Import Table: the file read (a table is at most kMaxKeyTableFileBytes) and imported.
CommandResult ImportKeyTableFileCommand(KeyTable& table, const Scale& scale,
                                        const std::string& path);

// File > Export Table: the table as `marlo table` writes it, tab-separated for a ".tsv" name,
// comma-separated otherwise; the log says where it went or why it could not.
CommandResult ExportKeyTableCommand(const KeyTable& table, const std::string& path);

}  // namespace marlo
