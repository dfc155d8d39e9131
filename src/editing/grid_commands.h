#pragma once

#include <string>

#include "editing/command_result.h"
#include "model/key_table.h"
#include "properties/property_edit.h"

namespace marlo {

// A committed grid row as a command: the row's corrected text and the other rows' new values, a
// redraw when the edit was applied, and an undo step named for the row ("Edit Key3 Width", "Edit
// Touch delay"). keyRow: the row is one of the key grid's; dataId: the row's data id. A refused
// value is logged with the key and the row ("Key3 Key code: no key is named \"F13\""); a label
// with characters no installed font draws is logged as a warning.
CommandResult GridEditCommandResult(const PropertyEditResult& edit, bool keyRow,
                                    const std::string& rowName, const KeyTable& keys, int dataId);

}  // namespace marlo
