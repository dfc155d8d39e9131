/*
 * Builds the start-up recovery question and applies the answer: RecoveryTimeText formats when the
 * copy was written, RecoveryQuestion joins that time and the file names into translated text, and
 * RestoreRecoveredWork moves the recovered table and settings in and returns the undoable command
 * result.
 */
#include "editing/recovery_commands.h"
#include "model/user_text.h"

#include <cstdio>
#include <utility>

namespace marlo {
namespace {

// An empty sourceFile means the work never had a file, so the text says so instead of naming one.
std::string WorkDescription(const std::string& sourceFile) {
    return sourceFile.empty() ? Tr("not saved to any file") : Tr("changes to %1", sourceFile);
}

}  // namespace

std::string RecoveryTimeText(const std::tm& writtenAt, const std::tm& now) {
    char text[64];
    // Same day needs both year and day of year equal; tm_year counts from 1900 and tm_mon from 0,
    // hence the +1900 and +1 below.
    const bool sameDay = writtenAt.tm_year == now.tm_year && writtenAt.tm_yday == now.tm_yday;
    if (sameDay)
        std::snprintf(text, sizeof text, "%02d:%02d", writtenAt.tm_hour, writtenAt.tm_min);
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", writtenAt.tm_year + 1900,
                      writtenAt.tm_mon + 1, writtenAt.tm_mday, writtenAt.tm_hour, writtenAt.tm_min);
    return text;
}

std::string RecoveryQuestion(const std::string& sourceFile, const std::string& when,
                             const std::string& shownFile) {
    std::string question =
        Tr("A window that did not close properly left unsaved work from %1 (%2).", when,
           WorkDescription(sourceFile)) +
        "\n";
    // The replace sentence is added only when a file's layout is already on screen.
    if (!shownFile.empty())
        question += Tr("Restoring it replaces the layout of %1 on the screen; that file stays as "
                       "it is.",
                       shownFile) +
                    "\n";
    return question + Tr("Restore it?");
}

CommandResult RestoreRecoveredWork(LayoutReadResult recovered, const std::string& sourceFile,
                                   const std::string& when, KeyTable& keys,
                                   KeyboardSettings& settings) {
    // recovered is taken by value, so its table and settings are moved out of it into the
    // editor's.
    keys = std::move(recovered.table);
    settings = std::move(recovered.settings);
    return {.LogLines = {TrLine("Restored unsaved work from %1 (%2)", when,
                                WorkDescription(sourceFile))},
            .Redraw = true,
            .ShowSettingsGrid = true,
            .ResetEditing = EditingReset::All,
            .LayoutChanged = true,
            .StepName = Tr("Restore"),
            .SaveStartsAt = sourceFile};
}

}  // namespace marlo
