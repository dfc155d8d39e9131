#pragma once

#include "editing/command_result.h"
#include "model/key_table.h"
#include "model/scale.h"

namespace marlo {

// The Arrange menu's rules over the selected keys. Align and Make Same take the primary key as
// their measure; Distribute keeps the outermost keys where they are and makes the gaps between
// neighbouring edges equal.
enum class ArrangeAction {
    AlignLeft,
    AlignRight,
    AlignTop,
    AlignBottom,
    AlignCentresHorizontally,  // the same horizontal centre: the keys line up in a column
    AlignCentresVertically,    // the same vertical centre: the keys line up in a row
    DistributeHorizontally,
    DistributeVertically,
    MakeSameWidth,
    MakeSameHeight,
    MakeSameSize,
};

// The menu text, which also names the undo step ("Align Left").
const char* ArrangeActionName(ArrangeAction action);

// Whether the action has keys to act on: two selected keys that hold a key, three to distribute.
bool CanArrange(ArrangeAction action, const KeyTable& table);

// Applies the action to the selected keys. Every key stays on the touch surface: a key whose
// result would leave it stops at the edge and is named in the log. One undo step, named for the
// action; nothing changes when CanArrange is false.
CommandResult ArrangeCommand(ArrangeAction action, KeyTable& table, const Scale& scale);

}  // namespace marlo
