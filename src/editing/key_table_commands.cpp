/*
 * Turns the key table window's actions into CommandResults. A typed cell and each cell of a pasted
 * block go one by one through ApplyKeyCellText. An imported file goes whole through ReadKeyTable
 * and ApplyKeyTable, which change all or nothing. NoteCell makes refusals, corrections and font
 * warnings into log lines, and a result that changed keys sets Redraw, RefreshKeyGrid,
 * LayoutChanged and a step name. KeyTableRowSlots gives the view's row order, and
 * SelectKeysFromTableCommand maps chosen rows back onto the selection.
 */
#include "editing/key_table_commands.h"

#include <algorithm>
#include <charconv>

#include "editing/key_table_apply.h"
#include "files/file_io.h"
#include "model/key_clashes.h"
#include "model/user_text.h"
#include "render/font_coverage.h"

namespace marlo {
namespace {

// Columns whose cells sort by numeric value; every other column sorts as text.
bool IsNumberColumn(TableColumn column) {
    switch (column) {
        case TableColumn::BeepPitch:
        case TableColumn::BeepDuration:
        case TableColumn::X:
        case TableColumn::Y:
        case TableColumn::Width:
        case TableColumn::Height:
        case TableColumn::Modify:
        case TableColumn::Keycode:
            return true;
        default:
            return false;
    }
}

// from_chars leaves 0 when the text starts with no digit or minus sign, or when it overflows, so
// empty cells sort as 0 and "12mm" reads as 12.
long long NumberOf(const std::string& text) {
    long long number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// Only ASCII letters fold; other bytes, such as those of non-ASCII characters, compare by their
// value.
std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string CellPlace(int slot, TableColumn column) {
    return SlotKeyName(slot) + " " + std::string(TableColumnName(column));
}

// The outcome of one cell as log lines: a refusal or a correction, and a label entered with
// characters no installed font draws.
void NoteCell(const CellEditResult& edit, const KeyInfo& key, int slot, TableColumn column,
              std::string_view text, std::vector<std::string>& lines) {
    // A refusal wins over a correction, so at most one of the two is logged per cell.
    if (edit.Refusal)
        lines.push_back(CellPlace(slot, column) + ": " + *edit.Refusal + "\r\n");
    else if (edit.StoredText)
        lines.push_back(
            TrLine("%1: %2 was stored as %3", CellPlace(slot, column), text, *edit.StoredText));
    // Only a label that actually changed is checked, so entering the same label again gives no
    // warning.
    if (column == TableColumn::Label && edit.Changed) {
        if (auto warning = LabelFontWarning(SlotKeyName(slot), key.Label))
            lines.push_back(*warning + "\r\n");
    }
}

// Rows split on '\n' and cells on '\t', with one '\r' dropped before each break: "1\t2\r\n3\n"
// gives {{"1","2"},{"3"}}. A final break adds no row, but an empty inner line gives a row of one
// empty cell and a trailing tab a last empty cell.
std::vector<std::vector<std::string>> SplitBlock(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::vector<std::string> cells;
        for (size_t start = 0;;) {
            const size_t tab = line.find('\t', start);
            cells.emplace_back(
                line.substr(start, tab == std::string_view::npos ? tab : tab - start));
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

}  // namespace

// Used slots in ascending order: the result for no column or the Key column (reversed when
// descending), and the tie order for any other column.
std::vector<int> KeyTableRowSlots(const KeyTable& table, const KeyTableOrder& order) {
    std::vector<int> slots;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!IsFreeSlot(table, slot))
            slots.push_back(slot);
    }
    if (!order.Column || *order.Column == TableColumn::Key) {
        if (order.Column && order.Descending)
            std::reverse(slots.begin(), slots.end());
        return slots;
    }
    const TableColumn column = *order.Column;
    // Cell texts are built anew at each comparison; numbers compare through NumberOf, texts after
    // ASCII case folding.
    const auto less = [&](int a, int b) {
        const std::string ta = KeyTableCellText(a, table[a], column);
        const std::string tb = KeyTableCellText(b, table[b], column);
        if (IsNumberColumn(column))
            return NumberOf(ta) < NumberOf(tb);
        return LowerAscii(ta) < LowerAscii(tb);
    };
    // Descending swaps the arguments rather than reversing, so with stable_sort equal values stay
    // in ascending slot order either way.
    std::stable_sort(slots.begin(), slots.end(),
                     [&](int a, int b) { return order.Descending ? less(b, a) : less(a, b); });
    return slots;
}

std::vector<int> ClashingSlots(const KeyTable& table) {
    std::vector<int> slots;
    for (const KeyClash& clash : FindKeyClashes(table))
        slots.insert(slots.end(), clash.Slots.begin(), clash.Slots.end());
    std::sort(slots.begin(), slots.end());
    return slots;
}

CommandResult SelectKeysFromTableCommand(KeyTable& table, std::span<const int> slots, int primary) {
    // A slot counts only when it is in range, used and among the given slots; this also drops
    // previously selected keys that are no longer chosen.
    const auto chosen = [&](int slot) {
        return slot >= 0 && slot < kSlotCount && !IsFreeSlot(table, slot) &&
               std::find(slots.begin(), slots.end(), slot) != slots.end();
    };
    KeySelection selection;
    for (const int slot : table.Selection.Slots()) {
        if (chosen(slot))
            selection.Add(slot);
    }
    for (const int slot : slots) {
        if (chosen(slot) && !selection.Contains(slot))
            selection.Add(slot);
    }
    // Added again even when already present; a primary that is outside the given slots is ignored.
    if (chosen(primary))
        selection.Add(primary);
    // Order counts in this comparison, so the same keys in another order are a change.
    if (selection.Slots() == table.Selection.Slots())
        return {};
    const int primaryBefore = table.Selection.Primary();
    table.Selection = std::move(selection);
    if (table.Selection.IsEmpty())
        return {.Redraw = true, .ShowSettingsGrid = true};
    // The grid is rebuilt only when the primary key changed; otherwise it is only refreshed.
    return {.Redraw = true,
            .BuildKeyGrid = table.Selection.Primary() != primaryBefore,
            .RefreshKeyGrid = true};
}

CommandResult KeyTableCellCommand(KeyTable& table, const Scale& scale, int slot, TableColumn column,
                                  std::string_view text) {
    CommandResult result;
    // Out-of-range and free slots give an empty result with no log line.
    if (slot < 0 || slot >= kSlotCount || IsFreeSlot(table, slot))
        return result;
    const CellEditResult edit = ApplyKeyCellText(table[slot], slot, scale, column, text);
    NoteCell(edit, table[slot], slot, column, text, result.LogLines);
    if (edit.Changed) {
        result.Redraw = true;
        result.RefreshKeyGrid = true;
        result.LayoutChanged = true;
        result.StepName = Tr("Edit %1", CellPlace(slot, column));
        result.StepKeys = KeySelection::Only(slot);
    }
    return result;
}

CommandResult PasteIntoKeyTableCommand(KeyTable& table, const Scale& scale, const PastePlace& place,
                                       std::string_view text) {
    CommandResult result;
    const std::vector<std::vector<std::string>> block = SplitBlock(text);
    bool changed = false;
    size_t cellsLeftOut = 0;
    // Cells apply one by one, row by row and left to right. A refused cell does not stop the
    // others, and any change makes the whole paste one step. With FirstRow 3 and four RowSlots,
    // every cell of the block's second and later rows is left out.
    for (size_t r = 0; r < block.size(); ++r) {
        const size_t row = place.FirstRow + r;
        for (size_t c = 0; c < block[r].size(); ++c) {
            const size_t columnIndex = place.FirstColumn + c;
            if (row >= place.RowSlots.size() || columnIndex >= place.Columns.size()) {
                ++cellsLeftOut;
                continue;
            }
            const int slot = place.RowSlots[row];
            const TableColumn column = place.Columns[columnIndex];
            // The Key column is never written: the row's own slot name passes silently, and any
            // other text is logged.
            if (column == TableColumn::Key) {
                if (block[r][c] != SlotKeyName(slot))
                    result.LogLines.push_back(
                        TrLine("%1: a key's slot cannot be changed", CellPlace(slot, column)));
                continue;
            }
            const CellEditResult edit =
                ApplyKeyCellText(table[slot], slot, scale, column, block[r][c]);
            NoteCell(edit, table[slot], slot, column, block[r][c], result.LogLines);
            changed = changed || edit.Changed;
        }
    }
    if (cellsLeftOut > 0)
        result.LogLines.push_back(
            TrPlural("Paste: %1 cells beyond the table's last row or column were left out",
                     "Paste: %1 cells beyond the table's last row or column were left out",
                     cellsLeftOut, cellsLeftOut) +
            "\r\n");
    if (changed) {
        result.Redraw = true;
        result.RefreshKeyGrid = true;
        result.LayoutChanged = true;
        result.StepName = Tr("Paste into Key Table");
    }
    return result;
}

CommandResult ImportKeyTableCommand(KeyTable& table, const Scale& scale, std::string_view text,
                                    const std::string& fileName) {
    CommandResult result;
    // ApplyKeyTable changes all or nothing, so a failure leaves the table as it was and logs only
    // the first problem.
    const TableApplyResult applied = ApplyKeyTable(table, scale, ReadKeyTable(text));
    if (!applied.Ok) {
        result.LogLines.push_back(
            TrLine("%1: %2; nothing was imported", fileName, TableProblemText(applied.Problem)));
        return result;
    }
    for (const std::string& note : applied.Notes)
        result.LogLines.push_back(fileName + ": " + note + "\r\n");
    result.LogLines.push_back(
        TrLine("%1: %2 keys changed, %3 made", fileName, applied.KeysChanged, applied.KeysCreated));
    result.Redraw = true;
    // Rebuilt, not just refreshed, since the import may have made new keys.
    result.BuildKeyGrid = true;
    result.RefreshKeyGrid = true;
    result.LayoutChanged = true;
    result.StepName = Tr("Import Table");
    return result;
}

CommandResult ImportKeyTableFileCommand(KeyTable& table, const Scale& scale,
                                        const std::string& path) {
    if (path.empty())
        return {};
    const FileReadResult file = ReadWholeFile(path, kMaxKeyTableFileBytes);
    // A failed read is logged with its reason and leaves the table untouched.
    if (!file.Ok)
        return {.LogLines = {TrLine("%1; nothing was imported", file.Reason)}};
    // The full path, not just the file name, prefixes each of the import's log lines.
    return ImportKeyTableCommand(table, scale, file.bytes, path);
}

CommandResult ExportKeyTableCommand(const KeyTable& table, const std::string& path) {
    if (path.empty())
        return {};
    // The extension test ignores case: "keys.TSV" writes tabs, while shorter names or other
    // endings write commas.
    const bool tabs = path.size() >= 4 && LowerAscii(path.substr(path.size() - 4)) == ".tsv";
    const FileWriteResult saved = SaveFileAtomically(path, KeyTableText(table, tabs ? '\t' : ','));
    if (!saved.Ok)
        return {.LogLines = {TrLine("%1; the key table was not written", saved.Reason)}};
    return {.LogLines = {TrLine("Key table written to %1", path)}};
}

}  // namespace marlo
