/*
 * Implements Undo, Redo and New as commands, builds the menu texts that name the next undo and
 * redo steps, and decides what happens when unsaved work would be lost. Undo and Redo share
 * Restore, which copies the snapshot the history hands back into keys and settings.
 */
#include "editing/history_commands.h"
#include "model/user_text.h"

namespace marlo {

namespace {

CommandResult Restore(const std::optional<LayoutSnapshot>& restored, KeyTable& keys,
                      KeyboardSettings& settings) {
    // No snapshot means there is nothing to undo or redo, and the result does nothing.
    if (!restored)
        return {};
    keys = restored->Keys;
    settings = restored->Settings;
    // LayoutChanged stays false, so restoring a snapshot never records a step of its own.
    CommandResult result{.Redraw = true, .ResetEditing = EditingReset::All};
    // A restored selection brings back the key grid; without one, the settings grid is shown.
    if (!keys.Selection.IsEmpty()) {
        result.BuildKeyGrid = true;
        result.RefreshKeyGrid = true;
    } else {
        result.ShowSettingsGrid = true;
    }
    return result;
}

}  // namespace

CommandResult UndoCommand(LayoutHistory& history, KeyTable& keys, KeyboardSettings& settings) {
    return Restore(history.Undo(), keys, settings);
}

CommandResult RedoCommand(LayoutHistory& history, KeyTable& keys, KeyboardSettings& settings) {
    return Restore(history.Redo(), keys, settings);
}

std::string UndoItemText(const LayoutHistory& history) {
    return history.CanUndo() ? Tr("Undo %1", history.UndoName()) : Tr("Undo");
}

std::string RedoItemText(const LayoutHistory& history) {
    return history.CanRedo() ? Tr("Redo %1", history.RedoName()) : Tr("Redo");
}

CommandResult NewLayoutCommand(KeyTable& keys, KeyboardSettings& settings, const Scale& scale) {
    settings = KeyboardSettings{};
    ResetKeyTable(keys, scale);
    keys.Selection.Clear();
    return {.Redraw = true,
            .ShowSettingsGrid = true,
            .ResetEditing = EditingReset::All,
            .LayoutChanged = true,
            .StepName = Tr("New"),
            .LayoutFile = std::string()};
}

GuardDecision DecideUnsavedWork(bool unsaved, std::optional<UnsavedAnswer> answer) {
    if (!unsaved)
        return GuardDecision::Proceed;
    // No answer counts as Cancel, so closing the question stops the action.
    switch (answer.value_or(UnsavedAnswer::Cancel)) {
        case UnsavedAnswer::Save:
            return GuardDecision::SaveFirst;
        case UnsavedAnswer::DontSave:
            return GuardDecision::Proceed;
        case UnsavedAnswer::Cancel:
            break;
    }
    return GuardDecision::Stop;
}

std::string UnsavedWorkQuestion(const std::string& action) {
    // Translators: %1 is what waits: "closing", "opening another layout", "starting a new layout".
    return Tr("Save changes to the layout before %1?", Tr(action));
}

}  // namespace marlo
