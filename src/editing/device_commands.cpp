#include "editing/device_commands.h"

namespace marlo {

CommandResult ReadCommandResult(const TransferResult& transfer) {
    CommandResult result{.LogLines = transfer.LogLines};
    if (transfer.LayoutReplaced) {
        result.ResetEditing = EditingReset::AfterRead;
        result.ShowSettingsGrid = true;
        result.Redraw = true;
        result.LayoutChanged = true;
        result.StepName = "Read From Keyboard";
    }
    return result;
}

CommandResult WriteCommandResult(const TransferResult& transfer) {
    return CommandResult{.LogLines = transfer.LogLines};
}

}  // namespace marlo
