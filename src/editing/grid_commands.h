#pragma once

#include <string>

#include "editing/command_result.h"
#include "model/key_table.h"
#include "model/scale.h"
#include "properties/property_edit.h"

namespace marlo {

// A committed grid row as a command: the row's corrected text and the other rows' new values, a
// redraw when the edit was applied, and an undo step named for the row ("Edit Key3 Width", "Edit
// Touch delay"). keyRow: the row is one of the key grid's; dataId: the row's data id. A refused
// value is logged with the key and the row ("Key3 Key code: no key is named \"F13\""); a label
// with characters no installed font draws is logged as a warning.
CommandResult GridEditCommandResult(const PropertyEditResult& edit, bool keyRow,
                                    const std::string& rowName, const KeyTable& keys, int dataId);

// A committed key row while several keys are selected: the edit goes through the same rules to
// every selected key that holds a key, the combination dialog asked once for all of them. One
// undo step ("Edit 12 keys Fill Color"); the key grid is refreshed, so each row shows the value
// the keys now agree on or stays empty. A refused value is logged once ("12 keys Key code: …").
CommandResult MultiKeyGridEditCommand(KeyTable& keys, const Scale& scale, const PropertyEdit& edit,
                                      const std::string& rowName,
                                      const CombinationPrompt& askCombination);

// Several keys are selected that hold a key: the key grid edits them together.
bool EditsSeveralKeys(const KeyTable& keys);

}  // namespace marlo
