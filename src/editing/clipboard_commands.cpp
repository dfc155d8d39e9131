#include "editing/clipboard_commands.h"

#include <string>

#include "editing/add_key.h"
#include "editing/key_clipboard.h"
#include "editing/key_commands.h"
#include "editing/key_copy.h"
#include "editing/selection.h"
#include "model/user_text.h"

namespace marlo {

namespace {

// The copy is selected: the key grid shows it, as after placing a key.
CommandResult PlacedCopy(const KeyTable& table, int slot, const std::string& verb) {
    return {.Redraw = true,
            .BuildKeyGrid = true,
            .RefreshKeyGrid = true,
            .LayoutChanged = true,
            .StepName = Tr(verb, StepKeyName(table, slot)),
            .StepKeys = KeySelection::Only(slot)};
}

}  // namespace

CommandResult DuplicateKeyCommand(KeyTable& table, const Scale& scale) {
    const int slot = table.Selection.Primary();
    if (PrimaryKeyInUse(table) == nullptr)
        return {};
    const std::optional<int> copy = DuplicateKey(table, slot, scale);
    if (!copy)
        return {.Message = Tr(kKeyIsFullMessage)};
    return PlacedCopy(table, *copy, TrNoop("Duplicate %1"));
}

CommandResult PasteKeyCommand(KeyTable& table, std::string_view clipboardText, const Scale& scale) {
    const PasteResult pasted = PasteKey(table, clipboardText, scale);
    switch (pasted.Outcome) {
        case PasteOutcome::Pasted:
            return PlacedCopy(table, pasted.Slot, TrNoop("Paste %1"));
        case PasteOutcome::KeyIsFull:
            return {.Message = Tr(kKeyIsFullMessage)};
        case PasteOutcome::NotAKey:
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
