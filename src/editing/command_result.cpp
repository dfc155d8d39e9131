/*
 * Clears the canvas editing state as a command's EditingReset asks: AfterRead clears three flags
 * and sets the arrow cursor, while All puts back a default-constructed state.
 */
#include "editing/command_result.h"

namespace marlo {

void ApplyEditingReset(MouseEditingState& state, EditingReset reset) {
    switch (reset) {
        case EditingReset::None:
            break;
        case EditingReset::AfterRead:
            state.AddKeyMode = false;
            state.CursorKind = MouseCursor::Arrow;
            state.AddKeySizing = false;
            state.MovingKey = false;
            break;
        case EditingReset::All:
            state = MouseEditingState{};
            break;
    }
}

}  // namespace marlo
