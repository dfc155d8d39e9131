#pragma once

#include "editing/command_result.h"
#include "editing/mouse_editing_state.h"
#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// The keys the main window's key hook looks at; everything else is Other.
enum class KeyStroke { Escape, Left, Up, Right, Down, Delete, Tab, Other };

enum class MoveDirection { Up, Down, Left, Right };

enum class KeyAction { None, MoveSelectedKey, DeleteSelectedKey, SelectNextKey, SelectPreviousKey };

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
    // The canvas itself holds the keyboard focus: Tab walks the keys there.
    bool CanvasHasFocus = false;
    bool ShiftDown = false;
    bool AnyKeyUsed = false;
};

// What a key-down does.
KeyCommand DecideKeyCommand(KeyStroke key, const KeyContext& context);

// Carries out a decided command on the table: a move refreshes the key grid and redraws, a delete
// redraws and shows the settings grid (both undo steps); Tab selects another key and fills the key
// grid with it.
CommandResult RunKeyCommand(const KeyCommand& command, KeyTable& table, const Scale& scale);

// "Add Key": arms the placement, or says the table is full.
CommandResult AddKeyCommand(const KeyTable& table, MouseEditingState& mouse);

// "Key3" for the key in the slot: how undo steps name it.
std::string StepKeyName(const KeyTable& table, int32_t slot);
// "Key3" for a selection of one key, "12 keys" for several.
std::string StepKeysName(const KeyTable& table, const KeySelection& selection);

// Moves the selected keys one millimetre together, when all of them can stay on the touch surface
// (keys a layout file left partly off it may still move back); the rectangles are stored through
// SetKeyRect even when the keys cannot move. No-op without a selection.
void MoveSelectedKey(KeyTable& table, const Scale& scale, MoveDirection direction);

// Frees the selected keys' slots; nothing is selected afterwards. No-op without a selection.
void DeleteSelectedKey(KeyTable& table, const Scale& scale);

}  // namespace marlo
