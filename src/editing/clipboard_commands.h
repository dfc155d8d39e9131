#pragma once

#include <string_view>

#include "editing/command_result.h"
#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// Edit > Duplicate: copies of the selected keys in the first free slots, keeping their places
// relative to one another, selected, the primary copy shown in the key grid; "Key is full!" and
// nothing copied when too few slots are free. Nothing without a selected key.
CommandResult DuplicateKeyCommand(KeyTable& table, const Scale& scale);

// Edit > Paste with the clipboard's text: keys in marlo's form go into the first free slots as
// duplicates do ("Key is full!" and nothing pasted when too few are free); any other text does
// nothing.
CommandResult PasteKeyCommand(KeyTable& table, std::string_view clipboardText, const Scale& scale);

// Edit > Delete: what the Delete key does with the focus on a focus window.
CommandResult DeleteKeyCommand(KeyTable& table, const Scale& scale);

}  // namespace marlo
