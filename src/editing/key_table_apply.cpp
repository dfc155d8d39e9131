/*
 * Applies rows read from a key table, one row per slot with a cell per column, to the layout.
 * ApplyKeyTable works on a copy of the table and swaps it in only when every row applied, so one
 * refused cell leaves the layout unchanged and reports a single Problem. Each row goes through
 * RowApplier, which applies its cells in kValueOrder and then the rectangle axis by axis. Each
 * cell passes through ApplyKeyCellText, which turns its text into a typed property edit and
 * applies it to the key. A free slot gets a new key only when X, Y, Width and Height are all
 * given.
 */
#include "editing/key_table_apply.h"

#include <array>

#include "editing/mouse_editing.h"
#include "model/key_value.h"
#include "model/leading_number.h"
#include "model/user_text.h"
#include "properties/grid_data_ids.h"
#include "properties/property_edit.h"
#include "properties/typed_key_edit.h"

namespace marlo {
namespace {

// A Modify value with any bit outside this mask is refused.
constexpr uint8_t kAllModifierBits = kModCtrl | kModShift | kModAlt | kModWin;

// The order a row's cells are applied in (Modify and Keycode go together in KeyValue's place;
// the rectangle comes last, ordered per axis).
constexpr std::array<TableColumn, 8> kValueOrder = {
    TableColumn::Image,     TableColumn::Label,       TableColumn::LabelAlign,
    TableColumn::FillColor, TableColumn::FontColor,   TableColumn::KeyValue,
    TableColumn::BeepPitch, TableColumn::BeepDuration};

// Only spaces and tabs are trimmed; an all-blank text becomes empty.
std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const KeyTableCell* FindCell(const KeyTableRow& row, TableColumn column) {
    for (const KeyTableCell& cell : row.Cells) {
        if (cell.Column == column)
            return &cell;
    }
    return nullptr;
}

bool IsGiven(const KeyTableCell* cell) {
    return cell != nullptr && !TrimBlanks(cell->Text).empty();
}

// A byte written in decimal or with 0x in hexadecimal.
std::optional<int> ParseByte(std::string_view text) {
    text = TrimBlanks(text);
    int base = 10;
    // "0x" counts as hexadecimal only with at least one digit after it; "0x" alone stays decimal
    // and fails on the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // At most three digits: "0x1FF" and "999" pass this check but fail the 0xFF bound below, while
    // "0100" is refused here.
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
    }
    return value <= 0xFF ? std::optional<int>(value) : std::nullopt;
}

class RowApplier {
public:
    RowApplier(KeyTable& table, const Scale& scale, const KeyTableRow& row,
               TableApplyResult& result)
        : key_(table[row.Slot]), scale_(scale), row_(row), result_(result) {}

    bool Apply() {
        for (const TableColumn column : kValueOrder) {
            // When a Modify cell exists, the numeric pair takes KeyValue's turn in the order and
            // the KeyValue cell's own text is not applied.
            if (column == TableColumn::KeyValue && FindCell(row_, TableColumn::Modify) != nullptr) {
                if (!ApplyKeyBytes())
                    return false;
                continue;
            }
            if (!ApplyCell(FindCell(row_, column)))
                return false;
        }
        return ApplyAxis(TableColumn::X, TableColumn::Width, key_.Width) &&
               ApplyAxis(TableColumn::Y, TableColumn::Height, key_.Height);
    }

private:
    // Records the row, column number, column name and reason; it returns false so callers can
    // chain steps with &&.
    bool Refuse(const KeyTableCell& cell, std::string reason) {
        result_.Problem = {row_.Row, cell.ColumnNumber, std::string(TableColumnName(cell.Column)),
                           std::move(reason)};
        return false;
    }

    bool ApplyCell(const KeyTableCell* cell) {
        if (cell == nullptr)
            return true;
        return ApplyText(*cell, cell->Text);
    }

    bool ApplyText(const KeyTableCell& cell, std::string_view text) {
        const CellEditResult edit = ApplyKeyCellText(key_, row_.Slot, scale_, cell.Column, text);
        if (edit.Refusal)
            return Refuse(cell, *edit.Refusal);
        // When the stored text differs from the typed one, a note records both forms;
        // ApplyKeyTable drops the notes if a later cell is refused.
        if (edit.StoredText) {
            result_.Notes.push_back(TableProblemText(
                {row_.Row, cell.ColumnNumber, std::string(TableColumnName(cell.Column)),
                 Tr("%1 was stored as %2", TrimBlanks(text), *edit.StoredText)}));
        }
        return true;
    }

    // Position and size along one axis: the size first when it shrinks, so the position is
    // judged against the size the key ends with.
    bool ApplyAxis(TableColumn position, TableColumn size, int32_t currentSize) {
        const KeyTableCell* positionCell = FindCell(row_, position);
        const KeyTableCell* sizeCell = FindCell(row_, size);
        // The leading integer only decides the order. Shrinking Width from 30 to 20 while moving X
        // applies Width first, so the new X is judged against 20 mm, not 30.
        const bool sizeFirst =
            IsGiven(sizeCell) && ParseLeadingInteger(sizeCell->Text) < currentSize;
        if (sizeFirst)
            return ApplyCell(sizeCell) && ApplyCell(positionCell);
        return ApplyCell(positionCell) && ApplyCell(sizeCell);
    }

    // Modify and Keycode as numbers: the same key value as the name they stand for.
    bool ApplyKeyBytes() {
        const KeyTableCell& modifyCell = *FindCell(row_, TableColumn::Modify);
        const KeyTableCell& keycodeCell = *FindCell(row_, TableColumn::Keycode);
        // With both cells blank, the key value is left as it is.
        if (!IsGiven(&modifyCell) && !IsGiven(&keycodeCell))
            return true;
        const std::optional<int> modify = ParseByte(modifyCell.Text);
        if (!modify || (*modify & ~kAllModifierBits) != 0) {
            return Refuse(modifyCell,
                          Tr("\"%1\" is not a set of modifier bits (1 Ctrl, 2 Shift, 4 Alt, 8 "
                             "Win, added up)",
                             modifyCell.Text));
        }
        const std::optional<int> keycode = ParseByte(keycodeCell.Text);
        if (!keycode)
            return Refuse(keycodeCell, Tr("\"%1\" is not a key code (0 to 255)", keycodeCell.Text));
        const KeyValue value{static_cast<uint8_t>(*modify), static_cast<uint8_t>(*keycode)};
        // The bytes are turned into a name and the name is parsed back; only a name that yields
        // the same bytes is accepted, so a pair with no key name is refused.
        const std::string text = KeyValueText(value);
        const KeyValueParse named = ParseKeyValueText(text);
        if (!named.Value || *named.Value != value) {
            return Refuse(keycodeCell,
                          Tr("no key value has Modify %1 with Keycode %2", *modify, *keycode));
        }
        // Equal in both value and name: nothing is applied and no note is made.
        if (KeyValueOf(key_) == value && key_.KeycodeName == text)
            return true;
        // The name goes through the usual KeyValue path; its reports keep the Keycode cell's
        // column number.
        KeyTableCell asName = keycodeCell;
        asName.Column = TableColumn::KeyValue;
        return ApplyText(asName, text);
    }

    KeyInfo& key_;
    const Scale& scale_;
    const KeyTableRow& row_;
    TableApplyResult& result_;
};

// Whether the row may make a key in its free slot; else the problem, or nothing to do.
enum class NewKeyCheck { Make, PassOver, Refused };

NewKeyCheck CheckNewKeyRow(const KeyTableRow& row, TableApplyResult& result) {
    bool anyGiven = false;
    // A free slot whose row has only blank cells is skipped, not refused.
    for (const KeyTableCell& cell : row.Cells)
        anyGiven = anyGiven || IsGiven(&cell);
    if (!anyGiven)
        return NewKeyCheck::PassOver;
    for (const TableColumn column :
         {TableColumn::X, TableColumn::Y, TableColumn::Width, TableColumn::Height}) {
        const KeyTableCell* cell = FindCell(row, column);
        if (!IsGiven(cell)) {
            // When the column is absent from the table, the problem reports column number 0.
            result.Problem = {row.Row, cell != nullptr ? cell->ColumnNumber : 0,
                              std::string(TableColumnName(column)),
                              Tr("%1 is not on the layout: give X, Y, Width and Height to make it",
                                 SlotKeyName(row.Slot))};
            return NewKeyCheck::Refused;
        }
    }
    return NewKeyCheck::Make;
}

}  // namespace

// A column without a data id returns 0, which ApplyKeyCellText refuses as not editable.
int DataIdOfColumn(TableColumn column) {
    switch (column) {
        case TableColumn::Label:
            return kIdKeyLabel;
        case TableColumn::KeyValue:
            return kIdKeyCode;
        case TableColumn::BeepPitch:
            return kIdBeepPitch;
        case TableColumn::BeepDuration:
            return kIdBeepDuration;
        case TableColumn::X:
            return kIdX;
        case TableColumn::Y:
            return kIdY;
        case TableColumn::Width:
            return kIdWidth;
        case TableColumn::Height:
            return kIdHeight;
        case TableColumn::FillColor:
            return kIdFillColor;
        case TableColumn::FontColor:
            return kIdFontColor;
        case TableColumn::LabelAlign:
            return kIdKeyLabelAlign;
        case TableColumn::Image:
            return kIdImage;
        case TableColumn::Key:
        case TableColumn::Modify:
        case TableColumn::Keycode:
            break;
    }
    return 0;
}

CellEditResult ApplyKeyCellText(KeyInfo& key, int slot, const Scale& scale, TableColumn column,
                                std::string_view text) {
    CellEditResult result;
    const int dataId = DataIdOfColumn(column);
    if (dataId == 0) {
        result.Refusal = Tr("the %1 column cannot be edited", TableColumnName(column));
        return result;
    }
    // Text equal to what the cell already shows is not applied again, so an untouched cell changes
    // nothing and adds no note.
    if (text == KeyTableCellText(slot, key, column))
        return result;
    const TypedKeyEdit typed = KeyEditFromText(dataId, text);
    if (typed.Refusal) {
        result.Refusal = typed.Refusal;
        return result;
    }
    if (!typed.Edit)
        return result;
    const KeyInfo before = key;
    // The copy taken just before lets a refused edit leave the key exactly as it was before the
    // call.
    const PropertyEditResult applied = ApplyKeyPropertyEdit(key, scale, *typed.Edit, nullptr);
    if (applied.Refusal) {
        key = before;
        result.Refusal = applied.Refusal;
        return result;
    }
    // The whole key is compared, so any property change counts.
    result.Changed = !(key == before);
    // A key value written in another form ("ctrl+f1") is the same value, not a correction.
    if (applied.CorrectedText && column != TableColumn::KeyValue &&
        *applied.CorrectedText != typed.Edit->Text)
        result.StoredText = applied.CorrectedText;
    return result;
}

TableApplyResult ApplyKeyTable(KeyTable& table, const Scale& scale,
                               const KeyTableReadResult& read) {
    TableApplyResult result;
    if (!read.Ok) {
        result.Problem = read.Problem;
        return result;
    }
    // All rows are applied to this copy; the caller's table is replaced only at the end.
    KeyTable applied = table;
    for (const KeyTableRow& row : read.Rows) {
        const bool created = IsFreeSlot(applied, row.Slot);
        if (created) {
            const NewKeyCheck check = CheckNewKeyRow(row, result);
            if (check == NewKeyCheck::Refused)
                return result;
            if (check == NewKeyCheck::PassOver)
                continue;
            // The new key is placed with 0, 0 as its first values; RowApplier then applies the
            // row's given rectangle cells to it.
            PlaceKeyInSlot(applied, scale, row.Slot, 0, 0);
        }
        const KeyInfo before = applied[row.Slot];
        if (!RowApplier(applied, scale, row, result).Apply()) {
            // The notes are dropped together with the refusal, since none of the rows is kept.
            result.Notes.clear();
            return result;
        }
        // A created key is counted as created whether or not its cells changed it further.
        if (created)
            ++result.KeysCreated;
        else if (!(applied[row.Slot] == before))
            ++result.KeysChanged;
    }
    // Reached only when every row applied.
    table = std::move(applied);
    result.Ok = true;
    return result;
}

}  // namespace marlo
