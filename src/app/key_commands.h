#pragma once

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

// What a key-down does. focusWindowHasFocus is true while the log, either grid or "Add Key"
// itself holds the keyboard focus (a window inside a grid, such as its in-place editor, does not
// count).
KeyCommand DecideKeyCommand(KeyStroke key, bool keySelected, bool focusWindowHasFocus);

// Moves the selected key one millimetre, staying on the touch surface; the rectangle is stored
// through SetKeyRect even when the key cannot move. No-op without a valid selection.
void MoveSelectedKey(KeyTable& table, const Scale& scale, MoveDirection direction);

// Frees the selected slot and clears the selection. No-op without a valid selection.
void DeleteSelectedKey(KeyTable& table, const Scale& scale);

}  // namespace marlo
