#pragma once

// The keys as a table: one row per used key, one column per value, as `marlo table` writes it and
// as the key table window shows it. Column names are the layout's JSON field names, plus Key
// ("Key1" to "Key60", the slot) and KeyValue (the key value as text, "Shift+Ctrl+F1").

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/delimited_table.h"
#include "model/key_table.h"

namespace marlo {

// A key table is a few kilobytes; a bigger file is not one.
inline constexpr size_t kMaxKeyTableFileBytes = 1024 * 1024;

enum class TableColumn {
    Key,
    Label,
    KeyValue,
    BeepPitch,
    BeepDuration,
    X,
    Y,
    Width,
    Height,
    FillColor,
    FontColor,
    LabelAlign,
    Image,
    // Read only: the key value as its two bytes instead of KeyValue.
    Modify,
    Keycode,
};

// The columns a table is written with, in order.
std::span<const TableColumn> WrittenTableColumns();

// The name files, the clipboard and `marlo table` use for the column; never translated, since
// scripts and spreadsheets read it back.
std::string_view TableColumnName(TableColumn column);

// The column's title as the key table window shows it, in the user's language.
std::string TableColumnTitle(TableColumn column);

// The column a header cell names, in any case, blanks around it ignored.
std::optional<TableColumn> FindTableColumn(std::string_view name);

// "Key12" for slot 11.
std::string SlotKeyName(int slot);

// The slot a Key cell names ("Key12", any case): 0 to 59, or nothing.
std::optional<int> SlotOfKeyName(std::string_view name);

// A key's value in a column as the table writes it: numbers in decimal, colours as "#RRGGBB",
// the key value as its name. Modify and Keycode in decimal.
std::string KeyTableCellText(int slot, const KeyInfo& key, TableColumn column);

// The header and a row per used key in slot order, written with the delimiter.
std::string KeyTableText(const KeyTable& table, char delimiter);

// One row of a table read for applying: the slot it names and its cells by column, in header
// order, Key left out.
struct KeyTableCell {
    TableColumn Column;
    int ColumnNumber = 0;  // from 1, as the header has it
    std::string Text;
};
struct KeyTableRow {
    int Row = 0;  // as the table numbers it
    int Slot = 0;
    std::vector<KeyTableCell> Cells;
};

struct KeyTableReadResult {
    bool Ok = false;
    std::vector<TableColumn> Columns;  // in header order, Key included
    std::vector<KeyTableRow> Rows;     // in table order; rows with every cell empty are left out
    TableProblem Problem;
};

// Reads a delimited table's header and rows: every header cell must name a column, none twice,
// Key among them, the key value given either as KeyValue or as both Modify and Keycode; every
// row has as many cells as the header and names a slot no other row names. Values are not
// judged here.
KeyTableReadResult ReadKeyTable(std::string_view text);

}  // namespace marlo
