/*
 * Builds the commands for committed rows of the key grid and the settings grid.
 * GridEditCommandResult wraps one edit already applied to one key or setting.
 * MultiKeyGridEditCommand applies an edit itself to every selected key that holds a key.
 * EditsSeveralKeys reports whether more than one selected key holds a key.
 */
#include "editing/grid_commands.h"

#include "editing/key_commands.h"
#include "editing/selection.h"
#include "model/user_text.h"
#include "properties/grid_data_ids.h"
#include "render/font_coverage.h"

namespace marlo {

CommandResult GridEditCommandResult(const PropertyEditResult& edit, bool keyRow,
                                    const std::string& rowName, const KeyTable& keys, int dataId) {
    // LayoutChanged is set even for a refused edit; the window records a step only when the layout
    // really differs.
    CommandResult result{.Redraw = edit.Applied,
                         .RowText = edit.CorrectedText,
                         .OtherRows = edit.OtherRows,
                         .LayoutChanged = true};
    if (edit.Refusal) {
        // Only key-grid rows get the key-name prefix; a settings row is logged by its row name
        // alone.
        const std::string where = keyRow ? StepKeyName(keys, keys.Selection.Primary()) + " " : "";
        result.LogLines.push_back(where + rowName + ": " + *edit.Refusal + "\r\n");
    }
    const int slot = keys.Selection.Primary();
    // The label font check runs only for the label row of the key grid, and is skipped when the
    // selection gives no primary slot.
    if (keyRow && dataId == kIdKeyLabel && slot >= 0) {
        const KeyInfo& key = keys[slot];
        if (auto warning = LabelFontWarning(StepKeyName(keys, slot), key.Label))
            result.LogLines.push_back(*warning + "\r\n");
    }
    if (keyRow) {
        result.StepKeys = keys.Selection;
        result.StepName = Tr("Edit %1 %2", StepKeyName(keys, keys.Selection.Primary()), rowName);
    } else {
        result.StepName = Tr("Edit %1", rowName);
    }
    return result;
}

bool EditsSeveralKeys(const KeyTable& keys) {
    return KeysInUse(keys.Selection, keys).Count() > 1;
}

CommandResult MultiKeyGridEditCommand(KeyTable& keys, const Scale& scale, const PropertyEdit& edit,
                                      const std::string& rowName,
                                      const CombinationPrompt& askCombination) {
    const KeySelection acted = KeysInUse(keys.Selection, keys);
    if (acted.IsEmpty() || !IsEditableKeyRow(edit.DataId))
        return {};
    // One answer of the combination dialog serves every key.
    bool asked = false;
    std::optional<KeyCombination> answer;
    // The prompt is wrapped so the dialog is shown at most once, however many keys need it. The
    // first answer, even no answer, is reused for every key. A missing askCombination counts as no
    // answer.
    const CombinationPrompt askOnce = [&]() {
        if (!asked) {
            answer = askCombination ? askCombination() : std::nullopt;
            asked = true;
        }
        return answer;
    };
    const std::string keysName = Tr("%1 keys", acted.Count());
    CommandResult result{.Redraw = true,
                         .RefreshKeyGrid = true,
                         .LayoutChanged = true,
                         .StepName = Tr("Edit %1 %2", keysName, rowName),
                         .StepKeys = acted};
    std::optional<std::string> refusal;
    // Every key is edited even after one refuses the value; only the first refusal text is kept,
    // so the log gets a single line.
    for (int slot : acted.Slots()) {
        const PropertyEditResult applied = ApplyKeyPropertyEdit(keys[slot], scale, edit, askOnce);
        if (applied.Refusal && !refusal)
            refusal = applied.Refusal;
    }
    if (refusal)
        result.LogLines.push_back(keysName + " " + rowName + ": " + *refusal + "\r\n");
    // The warning checks the edit's typed text rather than any one key's label.
    if (edit.DataId == kIdKeyLabel) {
        if (auto warning = LabelFontWarning(keysName, edit.Text))
            result.LogLines.push_back(*warning + "\r\n");
    }
    return result;
}

}  // namespace marlo
