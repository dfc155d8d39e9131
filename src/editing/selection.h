#pragma once

#include "model/key_selection.h"
#include "model/key_table.h"

namespace marlo {

// The rules that tie the selection to the keys it names. The selection itself (model/
// key_selection.h) lives in the key table, so drawing, undo steps and file results all carry one.

// The primary key when its slot holds a key: the key the handles resize and the mouse moves, that
// Duplicate and Copy take. Nothing when no key is selected, or when its slot is free: Delete or a
// read from the keyboard may clear the slot in the middle of a drag, and a rectangle edit can
// leave the selected key empty; a free slot is never sized, moved, resized or copied.
KeyInfo* PrimaryKeyInUse(KeyTable& table);
const KeyInfo* PrimaryKeyInUse(const KeyTable& table);

// The selected keys whose slots hold a key, in the same order, marked: what undo and redo select
// again of the keys a step acted on.
KeySelection KeysInUse(const KeySelection& selection, const KeyTable& table);

}  // namespace marlo
