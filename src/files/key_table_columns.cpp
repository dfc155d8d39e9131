/*
 * Maps table columns to their fixed file names and their translated titles, and turns slots into
 * "KeyN" names and back. It also writes and reads the key table as delimited text. Writing gives a
 * header of the written columns, then one record per used slot. Reading checks the header first:
 * known names, none twice, a Key column, and one way of giving the key value. It then checks each
 * non-blank row's cell count and slot, and hands the cells on unjudged. Name matching ignores
 * ASCII case and the blanks around the text.
 */
#include "files/key_table_columns.h"

#include <algorithm>
#include <array>

#include "model/colour_text.h"
#include "model/key_value.h"
#include "model/user_text.h"

namespace marlo {
namespace {

struct ColumnName {
    TableColumn Column;
    std::string_view Name;
};
// Both lookups scan this array in order, and the unknown-column message lists the names in this
// order. Each of the 15 enumerators has one entry; without one, TableColumnName would return an
// empty name.
constexpr std::array<ColumnName, 15> kColumnNames = {{
    {TableColumn::Key, "Key"},
    {TableColumn::Label, "Label"},
    {TableColumn::KeyValue, "KeyValue"},
    {TableColumn::BeepPitch, "BeepPitch"},
    {TableColumn::BeepDuration, "BeepDuration"},
    {TableColumn::X, "X"},
    {TableColumn::Y, "Y"},
    {TableColumn::Width, "Width"},
    {TableColumn::Height, "Height"},
    {TableColumn::FillColor, "FillColor"},
    {TableColumn::FontColor, "FontColor"},
    {TableColumn::LabelAlign, "LabelAlign"},
    {TableColumn::Image, "Image"},
    {TableColumn::Modify, "Modify"},
    {TableColumn::Keycode, "Keycode"},
}};

// Modify and Keycode are left out, so written tables give the key value only as KeyValue.
constexpr std::array<TableColumn, 13> kWrittenColumns = {
    TableColumn::Key,       TableColumn::Label,        TableColumn::KeyValue,
    TableColumn::BeepPitch, TableColumn::BeepDuration, TableColumn::X,
    TableColumn::Y,         TableColumn::Width,        TableColumn::Height,
    TableColumn::FillColor, TableColumn::FontColor,    TableColumn::LabelAlign,
    TableColumn::Image};

constexpr std::string_view kKeyPrefix = "Key";

// Only ASCII letters fold, so matching never depends on the locale.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

// Only spaces and tabs count as blanks; text made of nothing but blanks becomes empty.
std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Also true for an empty vector, so a record with no cells is skipped like a blank one.
bool AllEmpty(const std::vector<std::string>& cells) {
    return std::all_of(cells.begin(), cells.end(),
                       [](const std::string& cell) { return TrimBlanks(cell).empty(); });
}

bool Has(const std::vector<TableColumn>& columns, TableColumn column) {
    return std::find(columns.begin(), columns.end(), column) != columns.end();
}

// Ok stays false and no columns or rows are filled. Column 0 is passed where no single cell is at
// fault.
KeyTableReadResult Refuse(int row, int column, std::string_view columnName, std::string reason) {
    KeyTableReadResult result;
    result.Problem = {row, column, std::string(columnName), std::move(reason)};
    return result;
}

}  // namespace

std::span<const TableColumn> WrittenTableColumns() {
    return kWrittenColumns;
}

// Returns an empty view for a value that has no entry in kColumnNames.
std::string_view TableColumnName(TableColumn column) {
    for (const ColumnName& entry : kColumnNames) {
        if (entry.Column == column)
            return entry.Name;
    }
    return {};
}

// X, Y, Modify and Keycode have no translated title and show their file name instead.
std::string TableColumnTitle(TableColumn column) {
    switch (column) {
        case TableColumn::Key:
            // Translators: the key table's first column, which names each key ("Key12").
            return Tr("Key");
        case TableColumn::Label:
            // Translators: the key table's column of the text drawn on each key.
            return Tr("Label");
        case TableColumn::KeyValue:
            return Tr("Key value");
        case TableColumn::BeepPitch:
            return Tr("Beep pitch");
        case TableColumn::BeepDuration:
            return Tr("Beep duration");
        case TableColumn::Width:
            return Tr("Width");
        case TableColumn::Height:
            return Tr("Height");
        case TableColumn::FillColor:
            return Tr("Fill");
        case TableColumn::FontColor:
            return Tr("Font colour");
        case TableColumn::LabelAlign:
            return Tr("Align");
        case TableColumn::Image:
            return Tr("Picture");
        case TableColumn::X:
        case TableColumn::Y:
        case TableColumn::Modify:
        case TableColumn::Keycode:
            break;
    }
    return std::string(TableColumnName(column));
}

std::optional<TableColumn> FindTableColumn(std::string_view name) {
    name = TrimBlanks(name);
    for (const ColumnName& entry : kColumnNames) {
        if (EqualIgnoringCase(entry.Name, name))
            return entry.Column;
    }
    return std::nullopt;
}

std::string SlotKeyName(int slot) {
    return std::string(kKeyPrefix) + std::to_string(slot + 1);
}

std::optional<int> SlotOfKeyName(std::string_view name) {
    name = TrimBlanks(name);
    // Only one or two characters may follow the prefix, so "Key" and "Key123" fail on length
    // before any digit is read.
    if (name.size() <= kKeyPrefix.size() || name.size() > kKeyPrefix.size() + 2 ||
        !EqualIgnoringCase(name.substr(0, kKeyPrefix.size()), kKeyPrefix))
        return std::nullopt;
    int number = 0;
    for (const char c : name.substr(kKeyPrefix.size())) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    // A leading zero is refused, so "Key07" fails while "Key7" gives slot 6. "Key0" and numbers
    // past kSlotCount fail too.
    if (number < 1 || number > kSlotCount || name[kKeyPrefix.size()] == '0')
        return std::nullopt;
    return number - 1;
}

std::string KeyTableCellText(int slot, const KeyInfo& key, TableColumn column) {
    switch (column) {
        case TableColumn::Key:
            return SlotKeyName(slot);
        case TableColumn::Label:
            return key.Label;
        case TableColumn::KeyValue:
            return key.KeycodeName;
        case TableColumn::BeepPitch:
            return std::to_string(key.BeepPitch);
        case TableColumn::BeepDuration:
            return std::to_string(key.BeepDuration);
        case TableColumn::X:
            return std::to_string(key.X);
        case TableColumn::Y:
            return std::to_string(key.Y);
        case TableColumn::Width:
            return std::to_string(key.Width);
        case TableColumn::Height:
            return std::to_string(key.Height);
        case TableColumn::FillColor:
            return ColourHexText(key.FillColor);
        case TableColumn::FontColor:
            return ColourHexText(key.FontColor);
        case TableColumn::LabelAlign:
            return key.LabelAlign;
        case TableColumn::Image:
            return key.Image;
        case TableColumn::Modify:
            return std::to_string(key.Modify);
        case TableColumn::Keycode:
            return std::to_string(key.Keycode);
    }
    // Reached only for a value outside the enumerators.
    return {};
}

// Free slots are skipped, so a table with no used keys is just the header row.
std::string KeyTableText(const KeyTable& table, char delimiter) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> header;
    for (const TableColumn column : kWrittenColumns)
        header.emplace_back(TableColumnName(column));
    records.push_back(std::move(header));
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (IsFreeSlot(table, slot))
            continue;
        std::vector<std::string> record;
        for (const TableColumn column : kWrittenColumns)
            record.push_back(KeyTableCellText(slot, table[slot], column));
        records.push_back(std::move(record));
    }
    return WriteDelimitedTable(records, delimiter);
}

KeyTableReadResult ReadKeyTable(std::string_view text) {
    DelimitedReadResult read = ReadDelimitedTable(text);
    // A parse error from the delimited reader is passed on unchanged, with Ok false.
    if (!read.Ok) {
        KeyTableReadResult failed;
        failed.Problem = read.Problem;
        return failed;
    }
    std::vector<DelimitedRecord>& records = read.Table.Records;
    // Reported against row 1 whether the text has no records or its first record is blank.
    if (records.empty() || AllEmpty(records.front().Cells))
        return Refuse(1, 0, {}, Tr("the table has no header row naming its columns"));

    KeyTableReadResult result;
    const DelimitedRecord& header = records.front();
    int keyColumn = -1;
    // Header cells are checked left to right, and the first fault ends the read. Column numbers
    // count from 1.
    for (size_t i = 0; i < header.Cells.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::optional<TableColumn> column = FindTableColumn(header.Cells[i]);
        if (!column) {
            std::string known;
            for (const ColumnName& entry : kColumnNames)
                known += (known.empty() ? "" : ", ") + std::string(entry.Name);
            return Refuse(header.Row, number, {},
                          Tr("unknown column \"%1\" (known: %2)", header.Cells[i], known));
        }
        // Compared as columns, not as text, so "Key" and " key " clash.
        if (Has(result.Columns, *column))
            return Refuse(header.Row, number, TableColumnName(*column),
                          Tr("the column is given twice"));
        if (*column == TableColumn::Key)
            keyColumn = static_cast<int>(i);
        result.Columns.push_back(*column);
    }
    if (keyColumn < 0)
        return Refuse(header.Row, 0, {},
                      Tr("no Key column: each row must name its key (Key1 to Key60)"));
    const bool hasModify = Has(result.Columns, TableColumn::Modify);
    const bool hasKeycode = Has(result.Columns, TableColumn::Keycode);
    // Modify and Keycode together make up the key value, so one without the other is refused. With
    // both present, KeyValue would give the value twice.
    if (hasModify != hasKeycode) {
        return Refuse(header.Row, 0,
                      TableColumnName(hasModify ? TableColumn::Modify : TableColumn::Keycode),
                      Tr("Modify and Keycode are given together or not at all"));
    }
    if (hasModify && Has(result.Columns, TableColumn::KeyValue)) {
        return Refuse(header.Row, 0, TableColumnName(TableColumn::KeyValue),
                      Tr("give the key value either as KeyValue or as Modify and Keycode"));
    }

    // Holds the row that first named each slot. 0 marks a slot not yet seen, which relies on row
    // numbers being above 0.
    std::array<int, kSlotCount> rowOfSlot{};
    for (size_t r = 1; r < records.size(); ++r) {
        const DelimitedRecord& record = records[r];
        // Blank rows may appear anywhere and are skipped.
        if (AllEmpty(record.Cells))
            continue;
        // Short rows are refused. Longer rows pass only when every extra cell is blank, as after a
        // trailing delimiter.
        if (record.Cells.size() < header.Cells.size()) {
            return Refuse(record.Row, 0, {},
                          Tr("%1 cells where the header has %2 columns", record.Cells.size(),
                             header.Cells.size()));
        }
        for (size_t i = header.Cells.size(); i < record.Cells.size(); ++i) {
            if (!TrimBlanks(record.Cells[i]).empty())
                return Refuse(record.Row, static_cast<int>(i) + 1, {},
                              Tr("a cell beyond the columns the header names"));
        }
        const std::string& keyCell = record.Cells[static_cast<size_t>(keyColumn)];
        const std::optional<int> slot = SlotOfKeyName(keyCell);
        if (!slot) {
            return Refuse(record.Row, keyColumn + 1, TableColumnName(TableColumn::Key),
                          Tr("\"%1\" is not a key: write Key1 to Key60", keyCell));
        }
        // Example: Key5 in rows 3 and 7 refuses row 7 and names row 3.
        int& firstRow = rowOfSlot[static_cast<size_t>(*slot)];
        if (firstRow != 0) {
            return Refuse(record.Row, keyColumn + 1, TableColumnName(TableColumn::Key),
                          Tr("%1 is already given in row %2", SlotKeyName(*slot), firstRow));
        }
        firstRow = record.Row;
        KeyTableRow row{record.Row, *slot, {}};
        // Key is left out because the row keeps the slot. Each cell keeps its header column
        // number, counted from 1.
        for (size_t i = 0; i < header.Cells.size(); ++i) {
            if (static_cast<int>(i) != keyColumn)
                row.Cells.push_back({result.Columns[i], static_cast<int>(i) + 1, record.Cells[i]});
        }
        result.Rows.push_back(std::move(row));
    }
    result.Ok = true;
    return result;
}

}  // namespace marlo
