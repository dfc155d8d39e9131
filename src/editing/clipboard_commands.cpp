/*
 * Implements the Edit menu's Duplicate, Paste and Delete as commands. Duplicate and Paste leave
 * the new copies selected and share PlacedCopies to build the result; its step name and step keys
 * come from that new selection. Delete passes the work to the key command that the Delete key
 * runs.
 */
#include "editing/clipboard_commands.h"

#include <string>

#include "editing/add_key.h"
#include "editing/key_clipboard.h"
#include "editing/key_commands.h"
#include "editing/key_group.h"
#include "editing/selection.h"
#include "model/user_text.h"

namespace marlo {

namespace {

// The copies are selected: the key grid shows the primary one, as after placing a key.
CommandResult PlacedCopies(const KeyTable& table, const char* verb) {
    return {.Redraw = true,
            .BuildKeyGrid = true,
            .RefreshKeyGrid = true,
            .LayoutChanged = true,
            .StepName = Tr(verb, StepKeysName(table, table.Selection)),
            .StepKeys = table.Selection};
}

}  // namespace

CommandResult DuplicateKeyCommand(KeyTable& table, const Scale& scale) {
    // The sources are copied out before PlaceKeyCopies changes the table. When placing fails, only
    // the message is returned, with no undo step.
    if (PrimaryKeyInUse(table) == nullptr)
        return {};
    std::vector<KeyInfo> sources;
    for (int slot : SelectedKeySlots(table))
        sources.push_back(table[slot]);
    if (!PlaceKeyCopies(table, sources, scale))
        return {.Message = Tr(kKeyIsFullMessage)};
    return PlacedCopies(table, TrNoop("Duplicate %1"));
}

CommandResult PasteKeyCommand(KeyTable& table, std::string_view clipboardText, const Scale& scale) {
    const PasteResult pasted = PasteKey(table, clipboardText, scale);
    switch (pasted.Outcome) {
        case PasteOutcome::Pasted:
            return PlacedCopies(table, TrNoop("Paste %1"));
        case PasteOutcome::KeyIsFull:
            return {.Message = Tr(kKeyIsFullMessage)};
        case PasteOutcome::NotAKey:
            // Clipboard text that is not a key falls through to an empty result: no log line, no
            // message and no step.
            break;
    }
    return {};
}

CommandResult DeleteKeyCommand(KeyTable& table, const Scale& scale) {
    if (table.Selection.IsEmpty())
        return {};  // no step: the key hook never deletes without a selection either
    return RunKeyCommand({.Action = KeyAction::DeleteSelectedKey}, table, scale);
}

}  // namespace marlo
