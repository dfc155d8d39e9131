#pragma once

#include "editing/command_result.h"
#include "model/key_table.h"

namespace marlo {

// Edit > Select All Keys: every used key selected, the first in reading order the primary key,
// shown in the key grid. Nothing without keys. Selecting is not an undo step.
CommandResult SelectAllKeysCommand(KeyTable& table);

}  // namespace marlo
