/*
 * Maps a mouse step's outcome to redraw and grid flags. It also turns the end of a gesture into
 * one undo step: a gesture that was running in `before` and differs in `after` has ended, and it
 * becomes a step named and keyed from the selection as it stands after the event.
 */
#include "editing/mouse_commands.h"

#include "editing/key_commands.h"
#include "model/user_text.h"

namespace marlo {

MouseGesture CurrentGesture(const MouseEditingState& state) {
    // Placement counts only once a press has placed the key and sizing began; armed placement
    // without a press is no gesture.
    if (state.AddKeyMode && state.AddKeySizing)
        return MouseGesture::Place;
    if (state.MovingKey)
        return MouseGesture::Move;
    if (state.ResizingKey)
        return MouseGesture::Resize;
    return MouseGesture::None;
}

CommandResult MouseCommandResult(const MouseStep& step, MouseGesture before, MouseGesture after,
                                 const KeyTable& table) {
    CommandResult result{.Cursor = step.Cursor};
    switch (step.Outcome) {
        case MouseOutcome::None:
            break;
        case MouseOutcome::KeySelected:
            result.Redraw = true;
            result.BuildKeyGrid = true;
            result.RefreshKeyGrid = true;
            break;
        case MouseOutcome::KeyChanged:
            result.Redraw = true;
            result.RefreshKeyGrid = true;
            break;
        case MouseOutcome::SelectionCleared:
            result.Redraw = true;
            result.ShowSettingsGrid = true;
            break;
        case MouseOutcome::BandMoved:
            result.Redraw = true;
            break;
    }
    if (before != MouseGesture::None && after != before) {
        const char* verb = before == MouseGesture::Place  ? TrNoop("Add %1")
                           : before == MouseGesture::Move ? TrNoop("Move %1")
                                                          : TrNoop("Resize %1");
        result.LayoutChanged = true;
        result.StepKeys = table.Selection;
        // Only a move takes the whole selection along; a key is placed or resized alone.
        result.StepName =
            Tr(verb, before == MouseGesture::Move ? StepKeysName(table, table.Selection)
                                                  : StepKeyName(table, table.Selection.Primary()));
    }
    return result;
}

}  // namespace marlo
