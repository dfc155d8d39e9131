#pragma once

#include "editing/command_result.h"
#include "editing/mouse_editing_state.h"
#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// The keys the main window's key hook looks at; everything else is Other.
enum class KeyStroke { Escape, Left, Up, Right, Down, Delete, Other };

enum class MoveDirection { Up, Down, Left, Right };

enum class KeyAction { None, MoveSelectedKey, DeleteSelectedKey };

struct KeyCommand {
    KeyAction Action = KeyAction::None;
    MoveDirection Direction = MoveDirection::Up;  // meaningful for MoveSelectedKey only
    bool Consumed = false;  // true: the focused control never sees the key-down
};

// The state a key-down is judged in.
struct KeyContext {
    bool AltDown = false;  // Alt combinations belong to the menu: passed on, never acted on
    bool KeySelected = false;
    // The log, either grid or "Add Key" itself holds the keyboard focus (a window inside a grid,
    // such as its in-place editor, does not count).
    bool FocusWindowHasFocus = false;
};

// What a key-down does.
KeyCommand DecideKeyCommand(KeyStroke key, const KeyContext& context);

// Carries out a decided command on the table: a move refreshes the key grid and redraws, a delete
// redraws and shows the settings grid; both are undo steps.
CommandResult RunKeyCommand(const KeyCommand& command, KeyTable& table, const Scale& scale);

// "Add Key": arms the placement, or says the table is full.
CommandResult AddKeyCommand(const KeyTable& table, MouseEditingState& mouse);

// "Key3" for the key in the slot: how undo steps name it.
std::string StepKeyName(const KeyTable& table, int32_t slot);

// Moves the primary key one millimetre, staying on the touch surface; the rectangle is stored
// through SetKeyRect even when the key cannot move. No-op without a selection.
void MoveSelectedKey(KeyTable& table, const Scale& scale, MoveDirection direction);

// Frees the primary key's slot, which leaves the selection. No-op without a selection.
void DeleteSelectedKey(KeyTable& table, const Scale& scale);

}  // namespace marlo
