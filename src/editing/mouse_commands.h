#pragma once

#include "editing/command_result.h"
#include "editing/mouse_editing_state.h"
#include "model/key_table.h"

namespace marlo {

// What a press on the canvas has started and a release (or a move without the button) ends.
enum class MouseGesture { None, Place, Move, Resize };

MouseGesture CurrentGesture(const MouseEditingState& state);

// A mouse step as a command. A whole gesture is one undo step ("Move Key3"), made when the
// gesture ends; the steps in between only redraw and refresh.
CommandResult MouseCommandResult(const MouseEditingResult& step, MouseGesture before,
                                 MouseGesture after, const KeyTable& table);

}  // namespace marlo
