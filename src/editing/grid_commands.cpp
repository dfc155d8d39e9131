#include "editing/grid_commands.h"

#include "editing/key_commands.h"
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
        const std::string where = keyRow ? StepKeyName(keys, keys.SelectedKey) + " " : "";
        result.LogLines.push_back(where + rowName + ": " + *edit.Refusal + "\r\n");
    }
    if (keyRow && dataId == kIdKeyLabel && keys.SelectedKey >= 0 && keys.SelectedKey < kSlotCount) {
        const KeyInfo& key = keys[keys.SelectedKey];
        if (auto warning = LabelFontWarning(StepKeyName(keys, keys.SelectedKey), key.Label))
            result.LogLines.push_back(*warning + "\r\n");
    }
    if (keyRow) {
        result.StepKey = keys.SelectedKey;
        result.StepName = "Edit " + StepKeyName(keys, keys.SelectedKey) + " " + rowName;
    } else {
        result.StepName = "Edit " + rowName;
    }
    return result;
}

}  // namespace marlo
