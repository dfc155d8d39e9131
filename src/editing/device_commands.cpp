/*
 * Turns the results of keyboard transfers and connection checks into commands. Only a read that
 * replaced the keys changes the layout, so only such a read resets editing, redraws and records an
 * undo step. Writes and link events just pass on their log lines.
 */
#include "editing/device_commands.h"
#include "model/user_text.h"

namespace marlo {

CommandResult ReadCommandResult(const ReadResult& read) {
    CommandResult result{.LogLines = read.LogLines};
    if (read.Outcome == ReadOutcome::Replaced) {
        result.ResetEditing = EditingReset::AfterRead;
        result.ShowSettingsGrid = true;
        result.Redraw = true;
        result.LayoutChanged = true;
        result.StepName = Tr("Read From Keyboard");
    }
    return result;
}

CommandResult WriteCommandResult(const CheckedWriteResult& written) {
    return CommandResult{.LogLines = written.LogLines};
}

CommandResult LinkCommandResult(const LinkResult& link) {
    return CommandResult{.LogLines = link.LogLines};
}

}  // namespace marlo
