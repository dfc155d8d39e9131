#pragma once

#include <string_view>

#include "editing/command_result.h"
#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// Edit > Duplicate: a copy of the selected key in the first free slot, selected, shown in the key
// grid; "Key is full!" when no slot is free. Nothing without a selected key.
CommandResult DuplicateKeyCommand(KeyTable& table, const Scale& scale);

// Edit > Paste with the clipboard's text: a key in marlo's form goes into the first free slot as a
// duplicate does ("Key is full!" when none is free); any other text does nothing.
CommandResult PasteKeyCommand(KeyTable& table, std::string_view clipboardText, const Scale& scale);

// Edit > Delete: what the Delete key does with the focus on a focus window.
CommandResult DeleteKeyCommand(KeyTable& table, const Scale& scale);

}  // namespace marlo
