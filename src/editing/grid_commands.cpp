#include "editing/grid_commands.h"

#include "editing/key_commands.h"

namespace marlo {

CommandResult GridEditCommandResult(const PropertyEditResult& edit, bool keyRow,
                                    const std::string& rowName, const KeyTable& keys) {
    CommandResult result{.Redraw = edit.Applied,
                         .RowText = edit.CorrectedText,
                         .OtherRows = edit.OtherRows,
                         .LayoutChanged = true};
    if (edit.Refusal) {
        const std::string where = keyRow ? StepKeyName(keys, keys.Selection.Primary()) + " " : "";
        result.LogLines.push_back(where + rowName + ": " + *edit.Refusal + "\r\n");
    }
    if (keyRow) {
        result.StepKeys = keys.Selection;
        result.StepName = "Edit " + StepKeyName(keys, keys.Selection.Primary()) + " " + rowName;
    } else {
        result.StepName = "Edit " + rowName;
    }
    return result;
}

}  // namespace marlo
