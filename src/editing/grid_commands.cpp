#include "editing/grid_commands.h"

#include "editing/key_commands.h"
#include "model/user_text.h"
#include "properties/grid_data_ids.h"
#include "render/font_coverage.h"

namespace marlo {

CommandResult GridEditCommandResult(const PropertyEditResult& edit, bool keyRow,
                                    const std::string& rowName, const KeyTable& keys, int dataId) {
    CommandResult result{.Redraw = edit.Applied,
                         .RowText = edit.CorrectedText,
                         .OtherRows = edit.OtherRows,
                         .LayoutChanged = true};
    if (edit.Refusal) {
        const std::string where = keyRow ? StepKeyName(keys, keys.Selection.Primary()) + " " : "";
        result.LogLines.push_back(where + rowName + ": " + *edit.Refusal + "\r\n");
    }
    const int slot = keys.Selection.Primary();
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

}  // namespace marlo
