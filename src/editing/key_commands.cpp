/*
 * Maps a key-down in the main window to an editing action and carries it out on the key table.
 * DecideKeyCommand only classifies the stroke from the focus and modifier state, without touching
 * the table. RunKeyCommand then moves, deletes or reselects keys. It returns a CommandResult that
 * tells the window what to redraw and how to name and record the undo step.
 */
#include "editing/key_commands.h"

#include "editing/add_key.h"
#include "editing/key_group.h"
#include "editing/mouse_editing.h"
#include "editing/selection_set.h"
#include "model/design_units.h"
#include "model/geometry.h"
#include "model/user_text.h"

namespace marlo {

namespace {

bool IsValidSlot(int32_t slot) {
    return slot >= 0 && slot < kSlotCount;
}

}  // namespace

KeyCommand DecideKeyCommand(KeyStroke key, const KeyContext& context) {
    KeyCommand command;
    // The default command has Action None and Consumed false, so an Alt combination passes on to
    // the menu untouched.
    if (context.AltDown)
        return command;
    const bool acts = context.KeySelected && context.FocusWindowHasFocus;
    switch (key) {
        case KeyStroke::Escape:
            // Escape is swallowed here but starts no action.
            command.Consumed = true;
            break;
        case KeyStroke::Up:
        case KeyStroke::Down:
        case KeyStroke::Left:
        case KeyStroke::Right:
            if (acts) {
                command.Action = KeyAction::MoveSelectedKey;
                command.Direction = key == KeyStroke::Up     ? MoveDirection::Up
                                    : key == KeyStroke::Down ? MoveDirection::Down
                                    : key == KeyStroke::Left ? MoveDirection::Left
                                                             : MoveDirection::Right;
                command.Consumed = true;
            }
            break;
        case KeyStroke::Delete:
            // Delete also reaches the focused control, so the log keeps its own behaviour.
            if (acts)
                command.Action = KeyAction::DeleteSelectedKey;
            break;
        case KeyStroke::Tab:
            // Tab is consumed only when it can select a key; otherwise it goes on moving focus
            // between controls.
            if (context.CanvasHasFocus && context.AnyKeyUsed) {
                command.Action =
                    context.ShiftDown ? KeyAction::SelectPreviousKey : KeyAction::SelectNextKey;
                command.Consumed = true;
            }
            break;
        case KeyStroke::Other:
            break;
    }
    return command;
}

CommandResult RunKeyCommand(const KeyCommand& command, KeyTable& table, const Scale& scale) {
    // Copied before acting, because a delete clears table.Selection and the step must still name
    // and record the keys it acted on.
    const KeySelection acted = table.Selection;
    switch (command.Action) {
        case KeyAction::MoveSelectedKey:
            MoveSelectedKey(table, scale, command.Direction);
            return {.Redraw = true,
                    .RefreshKeyGrid = true,
                    .LayoutChanged = true,
                    .StepName = Tr("Move %1", StepKeysName(table, acted)),
                    .StepKeys = acted,
                    .Merges = true};
        case KeyAction::DeleteSelectedKey: {
            // The name is built before the delete, while the slots still hold the keys being
            // removed.
            const std::string name = Tr("Delete %1", StepKeysName(table, acted));
            DeleteSelectedKey(table, scale);
            return {.Redraw = true,
                    .ShowSettingsGrid = true,
                    .LayoutChanged = true,
                    .StepName = name,
                    .StepKeys = acted};
        }
        case KeyAction::SelectNextKey:
        case KeyAction::SelectPreviousKey: {
            const int next =
                NeighbourInReadingOrder(table, command.Action == KeyAction::SelectPreviousKey);
            // A negative neighbour means none was found; the empty result asks for no redraw.
            if (next < 0)
                break;
            table.Selection = KeySelection::Only(next);
            return {.Redraw = true, .BuildKeyGrid = true, .RefreshKeyGrid = true};
        }
        case KeyAction::None:
            break;
    }
    return {};
}

CommandResult AddKeyCommand(const KeyTable& table, MouseEditingState& mouse) {
    switch (OnAddKey(table)) {
        case AddKeyDecision::KeyIsFull:
            return {.Message = Tr(kKeyIsFullMessage)};
        case AddKeyDecision::ArmPlacement:
            ArmKeyPlacement(mouse);
            break;
    }
    return {};
}

std::string StepKeyName(const KeyTable& table, int32_t slot) {
    // An out-of-range slot gives the generic "Key" instead of indexing the table.
    if (!IsValidSlot(slot))
        return "Key";
    return DefaultKeyLabel(table[slot].Index);
}

std::string StepKeysName(const KeyTable& table, const KeySelection& selection) {
    // The count is passed twice: once to choose the singular or plural form, once to fill %1,
    // giving e.g. "12 keys".
    if (selection.Count() > 1)
        return TrPlural("%1 key", "%1 keys", static_cast<unsigned long>(selection.Count()),
                        selection.Count());
    return StepKeyName(table, selection.Primary());
}

void MoveSelectedKey(KeyTable& table, const Scale& scale, MoveDirection direction) {
    const int primary = table.Selection.Primary();
    if (primary < 0)
        return;
    std::vector<int> slots = SelectedKeySlots(table);
    // When no selected slot holds a key, the primary slot is still moved, so its stored rectangle
    // changes too.
    if (slots.empty())
        slots.push_back(primary);  // a free slot is stored as it is, as for a used key
    const KeyBounds bounds = BoundsOf(table, slots);
    int32_t dx = 0;
    int32_t dy = 0;
    switch (direction) {
        case MoveDirection::Up:
            // Only the edge the group moves towards is checked against the surface. With bounds
            // Left 0, a Left move keeps dx 0. A group starting at Left -3 can still move right,
            // back towards the surface.
            if (bounds.Top > 0)
                dy = -1;
            break;
        case MoveDirection::Down:
            if (bounds.Bottom < kSurfaceHeightMm)
                dy = 1;
            break;
        case MoveDirection::Left:
            if (bounds.Left > 0)
                dx = -1;
            break;
        case MoveDirection::Right:
            if (bounds.Right < kSurfaceWidthMm)
                dx = 1;
            break;
    }
    for (int slot : slots) {
        KeyInfo& key = table[slot];
        // Runs even when dx and dy are both 0, so every key's rectangle goes through SetKeyRect on
        // each stroke.
        SetKeyRect(key, scale, key.X + dx, key.Y + dy, key.Width, key.Height);
    }
}

void DeleteSelectedKey(KeyTable& table, const Scale& scale) {
    if (table.Selection.IsEmpty())
        return;
    // ClearKey runs on every selected slot, whether it holds a key or not.
    for (int slot : table.Selection.Slots())
        ClearKey(table, slot, scale);
    table.Selection.Clear();
}

}  // namespace marlo
