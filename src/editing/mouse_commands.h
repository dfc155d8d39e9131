#pragma once

#include "editing/command_result.h"
#include "editing/mouse_editing_state.h"
#include "model/key_table.h"

namespace marlo {

// What a press on the canvas has started and a release (or a move without the button) ends.
enum class MouseGesture { None, Place, Move, Resize };

MouseGesture CurrentGesture(const MouseEditingState& state);

// A mouse step as a command: a selected key is drawn and its grid built and filled, a changed key
// drawn and its grid refreshed, a cleared selection drawn with the settings grid shown. A whole
// gesture is one undo step ("Move Key3", "Move 12 keys"), made when the gesture ends. A moved or
// ended rubber band is drawn.
CommandResult MouseCommandResult(const MouseStep& step, MouseGesture before, MouseGesture after,
                                 const KeyTable& table);

}  // namespace marlo
