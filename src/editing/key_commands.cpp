#include "editing/key_commands.h"

#include "editing/add_key.h"
#include "editing/mouse_editing.h"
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
    if (context.AltDown)
        return command;
    const bool acts = context.KeySelected && context.FocusWindowHasFocus;
    switch (key) {
        case KeyStroke::Escape:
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
        case KeyStroke::Other:
            break;
    }
    return command;
}

CommandResult RunKeyCommand(const KeyCommand& command, KeyTable& table, const Scale& scale) {
    const KeySelection acted = table.Selection;
    const int32_t slot = acted.Primary();
    switch (command.Action) {
        case KeyAction::MoveSelectedKey:
            MoveSelectedKey(table, scale, command.Direction);
            return {.Redraw = true,
                    .RefreshKeyGrid = true,
                    .LayoutChanged = true,
                    .StepName = Tr("Move %1", StepKeyName(table, slot)),
                    .StepKeys = acted,
                    .Merges = true};
        case KeyAction::DeleteSelectedKey: {
            const std::string name = Tr("Delete %1", StepKeyName(table, slot));
            DeleteSelectedKey(table, scale);
            return {.Redraw = true,
                    .ShowSettingsGrid = true,
                    .LayoutChanged = true,
                    .StepName = name,
                    .StepKeys = acted};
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
    if (!IsValidSlot(slot))
        return "Key";
    return DefaultKeyLabel(table[slot].Index);
}

void MoveSelectedKey(KeyTable& table, const Scale& scale, MoveDirection direction) {
    const int slot = table.Selection.Primary();
    if (slot < 0)
        return;
    KeyInfo& key = table[slot];
    int32_t x = key.X;
    int32_t y = key.Y;
    // Compared in 64 bits: a layout file may hold extreme widths and heights.
    switch (direction) {
        case MoveDirection::Up:
            if (y > 0)
                --y;
            break;
        case MoveDirection::Down:
            if (int64_t{y} < int64_t{kSurfaceHeightMm} - key.Height)
                ++y;
            break;
        case MoveDirection::Left:
            if (x > 0)
                --x;
            break;
        case MoveDirection::Right:
            if (int64_t{x} < int64_t{kSurfaceWidthMm} - key.Width)
                ++x;
            break;
    }
    SetKeyRect(key, scale, x, y, key.Width, key.Height);
}

void DeleteSelectedKey(KeyTable& table, const Scale& scale) {
    const int slot = table.Selection.Primary();
    if (slot < 0)
        return;
    ClearKey(table, slot, scale);
    table.Selection.Remove(slot);
}

}  // namespace marlo
